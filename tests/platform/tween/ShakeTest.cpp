// The position shake: its path, its timing, and its return to the start position.
#include <cmath>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/os/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {
namespace {

// Direction in the xy plane in degrees; z plays no part.
float angleOf(Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

// Difference of two angles in (-180, 180].
float angleBetween(float from, float to) {
  // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
  // is enough. From 350 to 10 gives -340, then 20; exactly -180 becomes 180.
  float d = std::fmod(to - from, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

TEST(ShakePath, CountLengthsDurationsAndDirections) {
  struct Case {
    double duration;
    ShakeSettings settings;
    int expectedCount;
  };
  // The count is duration times vibrato: 0.5 * 10 = 5 and 1.0 * 7 = 7. For 0.1 * 10 = 1 the
  // minimum of 2 applies.
  const Case cases[] = {
      {0.5, {.strength = 1, .vibrato = 10, .randomness = 90, .snapping = false, .fadeOut = true}, 5},
      {0.5, {.strength = 2, .vibrato = 10, .randomness = 90, .snapping = false, .fadeOut = false}, 5},
      {0.3, {.strength = 1, .vibrato = 10, .randomness = 30, .snapping = false, .fadeOut = true}, 3},
      {0.1, {.strength = 1, .vibrato = 10, .randomness = 90, .snapping = false, .fadeOut = true}, 2},  // at least 2
      {1.0, {.strength = 3, .vibrato = 7, .randomness = 0, .snapping = false, .fadeOut = true}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "D " << c.duration << " v " << c.settings.vibrato << " fade "
                                      << c.settings.fadeOut);
    // A new generator with a fixed seed for each case keeps a case's path the same whatever cases
    // run before it.
    Random random(42);
    const std::vector<ShakeWaypoint> path = makeShakePath(c.duration, c.settings, random);
    const int n = c.expectedCount;
    ASSERT_EQ(static_cast<int>(path.size()), n);
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
      const ShakeWaypoint& w = path[static_cast<std::size_t>(i)];
      total += w.duration;
      if (c.settings.fadeOut) {
        // With fade-out the segments last longer and longer, in the ratio 1 : 2 : ... : n, and n(n
        // + 1) / 2 such parts make up the duration. For 0.5 s and n = 5 the first takes 1/30 s and
        // the last 1/6 s.
        EXPECT_NEAR(w.duration, 2.0 * c.duration * (i + 1) / (n * (n + 1.0)), 1e-12);
        if (i < n - 1) {
          // The reach shrinks by strength / n per segment: 1, 0.8, 0.6 and 0.4 for n = 5. The last
          // waypoint is left out because it is the return to zero.
          EXPECT_NEAR(glm::length(w.offset), c.settings.strength * (1.0f - float(i) / float(n)), 1e-5f);
        }
      } else {
        EXPECT_NEAR(w.duration, c.duration / n, 1e-12);
        if (i < n - 1) {
          EXPECT_NEAR(glm::length(w.offset), c.settings.strength, 1e-5f);
        }
      }
      EXPECT_EQ(w.offset.z, 0.0f);
      // The first waypoint has no predecessor and the last has zero length, hence no direction to
      // compare.
      if (i >= 1 && i < n - 1) {
        // Each direction is the previous one turned by 180 ± randomness.
        const float turn =
            angleBetween(angleOf(path[static_cast<std::size_t>(i - 1)].offset) + 180.0f, angleOf(w.offset));
        EXPECT_LE(std::abs(turn), c.settings.randomness + 1e-3f);
      }
    }
    // Compared exactly: any remainder here would leave the shaken object displaced for good.
    EXPECT_EQ(path.back().offset, Vec3(0.0f));
    EXPECT_NEAR(total, c.duration, 1e-12);
  }
}

class ShakeTest : public testing::EngineTest {
 protected:
  // The tween system must be in the engine before a test body makes its first shake.
  ShakeTest() { installTweens(engine()); }
};

TEST_F(ShakeTest, VisitsItsOffsetsFromWhereItStartedAndEndsExactlyThere) {
  // The camera's shake: 0.5 s, strength 1, vibrato 10, randomness 90, fading out.
  // Five segments of 2, 4, 6, 8 and 10 frames.
  GameObject& camera = scene().createObject("camera");
  camera.transform().setPosition(Vec3(0, 0, -10));
  // A second generator with the same seed predicts the path. This holds only while nothing else
  // draws from the engine's source before the shake does.
  Random sameSeed(engine().config().seed);  // the shake draws from the engine's source
  const std::vector<ShakeWaypoint> path = makeShakePath(0.5, {}, sameSeed);
  bool done = false;
  shakePosition(camera.transform(), 0.5).onComplete([&] { done = true; });
  const Vec3 start(12.5f, -3.25f, -10.0f);
  camera.transform().setPosition(start);  // the shake adds to the position at its first update

  // Running sums of the segment lengths in frames: 2, 2 + 4, 6 + 6, 12 + 8. The fifth segment ends
  // at frame 30 and is checked apart, below.
  const int segmentEnds[] = {2, 6, 12, 20};
  int frame = 0;
  for (int s = 0; s < 4; ++s) {
    while (frame < segmentEnds[s]) {
      engine().step();
      ++frame;
    }
    const Vec3 expected = start + path[static_cast<std::size_t>(s)].offset;
    EXPECT_NEAR(camera.transform().position().x, expected.x, 1e-4f) << "segment " << s;
    EXPECT_NEAR(camera.transform().position().y, expected.y, 1e-4f) << "segment " << s;
  }
  // Frame 29, one short of the end: the object is still on its way back and no completion has been
  // reported.
  engine().stepFrames(9);
  EXPECT_FALSE(done);
  EXPECT_NE(camera.transform().position(), start);
  engine().step();
  EXPECT_TRUE(done);
  EXPECT_EQ(camera.transform().position(), start);
}

TEST_F(ShakeTest, SnappingKeepsWholeOffsetsAndStillEndsAtTheStart) {
  GameObject& o = scene().createObject("o");
  // The start is deliberately not a whole number, so rounding the position instead of the offset
  // would fail the checks below.
  const Vec3 start(0.3f, 0.7f, 0.0f);
  o.transform().setLocalPosition(start);
  shakePosition(o.transform(), 1.0, {.strength = 5, .vibrato = 8, .randomness = 45, .snapping = true});
  bool moved = false;
  for (int i = 0; i < 60; ++i) {
    engine().step();
    const Vec3 offset = o.transform().localPosition() - start;
    EXPECT_NEAR(offset.x, std::round(offset.x), 1e-5f);
    EXPECT_NEAR(offset.y, std::round(offset.y), 1e-5f);
    // Without this flag a shake that never moved would pass, since an offset of zero is whole too.
    moved = moved || glm::length(offset) > 0.5f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(o.transform().localPosition(), start);
}

}  // namespace
}  // namespace tempest
