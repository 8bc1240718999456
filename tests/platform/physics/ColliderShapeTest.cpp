// Collider shapes as the world builds them: round capsule ends, direction, scale,
// turns, and sizes changed at run time.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/PhysicsFixture.h"

namespace tempest {
namespace {

using testing::PhysicsTest;

TEST_F(PhysicsTest, ShapesCoverWhatTheirSizesSay) {
  using Make = std::function<void(GameObject&)>;
  const Make tallCapsule = [](GameObject& o) {
    o.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {4, 12}});
  };
  const Make wideCapsule = [](GameObject& o) {
    o.addComponent<CapsuleCollider2D>(
        CapsuleCollider2DDef{.size = {12, 4}, .direction = CapsuleDirection2D::horizontal});
  };
  const Make squatCapsule = [](GameObject& o) {
    o.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {6, 4}});
  };
  const Make box = [](GameObject& o) { o.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {4, 4}}); };
  const Make circle = [](GameObject& o) {
    o.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 2, .offset = {1, 0}});
  };
  struct Case {
    const char* name;
    Make make;
    Vec3 scale;
    float turnDegrees;
    Vec2 probe;
    bool overlaps;
  };
  const Case cases[] = {
      {"capsule: top round end", tallCapsule, {1, 1, 1}, 0, {0, 5.9f}, true},
      {"capsule: above it", tallCapsule, {1, 1, 1}, 0, {0, 6.3f}, false},
      {"capsule: side of the middle", tallCapsule, {1, 1, 1}, 0, {1.9f, 3.9f}, true},
      {"capsule: beside the round end, where a box would be", tallCapsule, {1, 1, 1}, 0, {1.9f, 5.5f}, false},
      {"capsule: just past its side", tallCapsule, {1, 1, 1}, 0, {-2.3f, 0}, false},
      {"horizontal capsule: right end", wideCapsule, {1, 1, 1}, 0, {5.9f, 0}, true},
      {"horizontal capsule: beside its end", wideCapsule, {1, 1, 1}, 0, {5.5f, 1.9f}, false},
      {"capsule no taller than wide: a circle", squatCapsule, {1, 1, 1}, 0, {0, 2.9f}, true},
      {"capsule no taller than wide: not a box", squatCapsule, {1, 1, 1}, 0, {2.5f, 2.0f}, false},
      {"capsule scaled in x: wider", tallCapsule, {2, 1, 1}, 0, {3.9f, 0}, true},
      {"capsule scaled in x: rounder ends", tallCapsule, {2, 1, 1}, 0, {3.5f, 5}, false},
      {"box turned 45°: corner on the axis", box, {1, 1, 1}, 45, {2.6f, 0}, true},
      {"box turned 45°: no corner on the diagonal", box, {1, 1, 1}, 45, {1.9f, 1.9f}, false},
      {"box: corner", box, {1, 1, 1}, 0, {1.9f, 1.9f}, true},
      {"circle with offset", circle, {1, 1, 1}, 0, {2.9f, 0}, true},
      {"circle with offset: not around the origin", circle, {1, 1, 1}, 0, {-1.5f, 0}, false},
      {"circle radius follows the larger scale", circle, {1, 3, 1}, 0, {0, 5.9f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& shape = object("shape", {0, 0});
    shape.transform().setLocalScale(c.scale);
    shape.transform().setEulerAngles({0, 0, c.turnDegrees});
    c.make(shape);
    GameObject& probe = object("probe", c.probe);
    probe.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.1f, .isTrigger = true});
    const auto lines = run();
    EXPECT_EQ(!lines.empty(), c.overlaps);
    destroy(shape);
    destroy(probe);
    run();
  }
}

TEST_F(PhysicsTest, SizeChangedAtRunTimeIsBuiltAtTheNextStep) {
  GameObject& zone = object("zone", {0, 0});
  auto& capsule = zone.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {4, 12}, .isTrigger = true});
  GameObject& fighter = object("fighter", {0, 10});
  body(fighter);
  fighter.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1});
  EXPECT_TRUE(run().empty());
  capsule.setSize({4, 20});
  EXPECT_EQ(run().size(), 2u);
  capsule.setOffset({0, -10});
  EXPECT_EQ(run().size(), 2u);  // ended
}

}  // namespace
}  // namespace tempest
