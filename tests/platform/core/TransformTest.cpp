/*
 * Checks the rotation maths and the transform hierarchy against values worked out by hand. The
 * maths cases pin the Euler order, the facing signs and the pitch range. The transform cases build
 * small scenes that do not run and compare world and local values as parents move, turn, scale or
 * change.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/math/Math.h"

namespace tempest {
namespace {

// The tolerance applies to each component on its own, not to the distance. Euler round trips pass
// a wider one because their values are degrees.
void expectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

TEST(Math, EulerComposesZThenXThenYAndReadsBackInRange) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  // Angles read back between 0 and 360, so -90 returns as 270 and -20 as 340.
  for (const Case c : {Case{{0, 180, 0}, {0, 180, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                       Case{{30, 45, 60}, {30, 45, 60}}, Case{{-20, 0, 0}, {340, 0, 0}},
                       Case{{0, 180, 30}, {0, 180, 30}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
    expectNear(eulerFromQuat(quatFromEuler(c.in)), c.out, 1e-3f);
  }
  // z first, then x, then y: rotating +x by (0, 90, 90) gives +y turned about y → +y.
  expectNear(quatFromEuler({0, 90, 90}) * Vec3(1, 0, 0), {0, 1, 0});
  // The x turn takes +z to -y, which the y turn then leaves alone. With y first, +z would go to +x
  // and stay there, so this case tells the two orders apart.
  expectNear(quatFromEuler({90, 90, 0}) * Vec3(0, 0, 1), {0, -1, 0});
}

TEST(Math, FacingConventions) {
  // Turned about y by 180°: the local right axis is world −x.
  expectNear(quatFromEuler({0, 180, 0}) * Vec3(1, 0, 0), {-1, 0, 0});
  // With (0, 180, t) the local −x axis is (cos t, −sin t, 0).
  for (float t : {0.0f, 30.0f, -45.0f}) {
    // For t = 30 this gives about (0.866, -0.5, 0).
    const Vec3 minusX = quatFromEuler({0, 180, t}) * Vec3(-1, 0, 0);
    expectNear(minusX, {std::cos(t * kDeg2Rad), -std::sin(t * kDeg2Rad), 0});
  }
}

TEST(Math, LookRotationAndSafeNormalize) {
  // Target below: positive x; above: 360 − θ.
  EXPECT_NEAR(eulerFromQuat(lookRotation({0, -1, 1})).x, 45.0f, 1e-3f);
  EXPECT_NEAR(eulerFromQuat(lookRotation({0, 1, 1})).x, 315.0f, 1e-3f);
  EXPECT_NEAR(eulerFromQuat(lookRotation({1, 0, 0})).y, 90.0f, 1e-3f);
  // A zero direction has no facing, so the result is the identity rotation. Normalizing zero
  // likewise gives zero, where a plain division by the length would give NaN.
  const Quat none = lookRotation({0, 0, 0});
  EXPECT_EQ(none, Quat(1, 0, 0, 0));
  EXPECT_EQ(normalizeSafe(Vec3(0)), Vec3(0));
  EXPECT_EQ(normalizeSafe(Vec2(0)), Vec2(0));
  expectNear(normalizeSafe(Vec3(3, 4, 0)), {0.6f, 0.8f, 0});
}

TEST(Math, LookPitchIsTheLookAtXAngle) {
  struct Case {
    Vec3 direction;
    float pitch;
  };
  for (const Case c : {Case{{1, 0, 0}, 0}, Case{{-1, 0, 0}, 0}, Case{{1, -1, 0}, 45}, Case{{-1, 1, 0}, 315},
                       Case{{0, 1, 0}, 270}, Case{{0, -1, 0}, 90}, Case{{0, 0, 0}, 0}, Case{{3, -4, 0}, 53.1301f}}) {
    SCOPED_TRACE(::testing::Message() << c.direction.x << ", " << c.direction.y);
    EXPECT_NEAR(lookPitch(c.direction), c.pitch, 1e-3f);
    // Straight up and straight down are left out, because near a pitch of 90° the Euler angles of
    // a rotation are not unique. The direction (3, -4, 0) has |y| / length = 0.8 and is compared.
    if (c.direction != Vec3(0) && std::abs(c.direction.y) < 0.99f * glm::length(c.direction)) {
      EXPECT_NEAR(eulerFromQuat(lookRotation(c.direction)).x, c.pitch, 1e-3f) << "the look-at rotation's x";
    }
  }
}

TEST(Transform, ParentingKeepsWorldOrLocalValues) {
  Scene scene(-1, "s", false);
  GameObject& parent = scene.createObject("p");
  GameObject& child = scene.createObject("c");
  parent.transform().setPosition({10, 0, 0});
  parent.transform().setEulerAngles({0, 180, 0});
  child.transform().setPosition({12, 1, 0});

  // With true the world pose is kept and the local one is recomputed: 12 - 10 = 2 along x, which
  // the parent's half turn makes -2.
  child.setParent(&parent, true);
  expectNear(child.transform().position(), {12, 1, 0});
  expectNear(child.transform().localPosition(), {-2, 1, 0});  // mirrored by the parent's turn
  expectNear(child.transform().right(), {1, 0, 0});  // world rotation kept
  expectNear(child.transform().localEulerAngles(), {0, 180, 0});

  // The move is along the world axes: the child goes from 12 to 17, while a move along the turned
  // parent's own x axis would take it to 7.
  parent.transform().translate({5, 0, 0});
  expectNear(child.transform().position(), {17, 1, 0});

  // With false the local values are kept instead, so (-2, 1, 0) becomes the world position and the
  // object jumps.
  child.setParent(nullptr, false);
  expectNear(child.transform().position(), {-2, 1, 0});
}

TEST(Transform, AnObjectCannotBecomeAChildOfItsOwnTree) {
  Scene scene(-1, "s", false);
  GameObject& root = scene.createObject("root");
  GameObject& child = scene.createObject("child", &root);
  GameObject& grandchild = scene.createObject("grandchild", &child);
  testing::LogCapture log;
  // Either call would close a loop in the tree. Both are refused with one log line each, and the
  // tree stays as it was.
  root.setParent(&grandchild);
  root.setParent(&root);
  EXPECT_EQ(root.parent(), nullptr);
  EXPECT_EQ(grandchild.path(), "root/child/grandchild");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("src/platform/core/Transform.cpp:"));
  EXPECT_TRUE(log.contains("'root' cannot become a child of itself or of its own descendant"));
  child.setParent(&root);  // already its parent: nothing to do, nothing to say
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Transform, VersionChangesWithAncestors) {
  Scene scene(-1, "s", false);
  GameObject& parent = scene.createObject("p");
  GameObject& child = scene.createObject("c", &parent);
  // Versions are compared just for being different. The child's must change when its parent moves
  // or is replaced, although its own local values were not set.
  const auto v0 = child.transform().version();
  parent.transform().setPosition({1, 2, 3});
  const auto v1 = child.transform().version();
  EXPECT_NE(v0, v1);
  child.setParent(nullptr);
  EXPECT_NE(child.transform().version(), v1);
}

TEST(Transform, ScaleAndPointConversions) {
  Scene scene(-1, "s", false);
  GameObject& parent = scene.createObject("p");
  parent.transform().setLocalScale({2, 2, 1});
  parent.transform().setPosition({1, 1, 0});
  GameObject& child = scene.createObject("c", &parent);
  child.transform().setLocalPosition({3, 0, 0});
  // The parent's scale applies before its position: 3 * 2 + 1 = 7. The inverse below undoes that:
  // (7 - 1) / 2 = 3.
  expectNear(child.transform().position(), {7, 1, 0});
  expectNear(parent.transform().inverseTransformPoint({7, 1, 0}), {3, 0, 0});
  expectNear(child.transform().lossyScale(), {2, 2, 1});
}

}  // namespace
}  // namespace tempest
