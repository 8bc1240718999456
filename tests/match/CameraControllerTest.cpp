// The battle camera: zoom, glide target and the camera box, the fighters held in
// the fight window, the shakes, the enemy view after a survival arrival.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/FightFixture.h"
#include "match/CameraController.h"
#include "match/ScreenZones.h"
#include "platform/render/Camera.h"

namespace tempest {
namespace {

class CameraControllerTest : public testing::FightTest {
 protected:
  void SetUp() override { Begin(); }
  CameraController& Cam() { return *CameraController::Instance(); }
  Vec3 CamAt() { return Cam().transform().position(); }
  void Stand(Vec3 me, Vec3 them) {
    Place(Me(), me);
    Place(Them(), them);
    engine().step();
    Place(Me(), me);
    Place(Them(), them);
  }
  // Where the camera may stand for both fighters' figures to lie inside the fight
  // window at the current size (16:9): x and y ranges.
  struct Range {
    float lo, hi;
    float clamp(float v) const { return std::clamp(v, lo, hi); }
  };
  std::pair<Range, Range> FitRanges() {
    const auto& e = CameraController::kFighterExtent;
    const Vec3 a = Me().transform().position(), b = Them().transform().position();
    const float size = Cam().mCam->orthographicSize, aspect = Cam().mCam->aspect();
    const zones::Window w = zones::FightWindow(aspect);
    const float loX = std::min(a.x, b.x) - e.halfWidth, hiX = std::max(a.x, b.x) + e.halfWidth;
    const float loY = std::max(std::min(a.y, b.y) - e.below, Game().limitCharacterY[0] - e.belowGround);
    const float hiY = std::max(a.y, b.y) + e.above;
    return {{hiX - (w.right - 0.5f) * 2 * size * aspect, loX + (0.5f - w.left) * 2 * size * aspect},
            {hiY - (0.5f - w.top) * 2 * size, loY + (w.bottom - 0.5f) * 2 * size}};
  }
};

TEST_F(CameraControllerTest, ZoomFollowsTheDistanceAndTheGlideItsTarget) {
  struct Case {
    const char* name;
    float apart;
    float size;
    bool towardPlayer;  // aims at the player's fighter, else at the midpoint
  };
  const Case cases[] = {
      {"20 apart", 20, 35, false},
      {"40 apart", 40, 40, false},
      {"100 apart", 100, 45, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // High in the arena, so the camera box leaves the aim alone.
    const Vec3 me{-c.apart * 0.5f + 10.0f, -55.0f, 0.0f};
    const Vec3 them{c.apart * 0.5f + 10.0f, -55.0f, 0.0f};
    Stand(me, them);
    Cam().transform().setPosition(Vec3(0.0f, -55.0f, -10.0f));
    engine().step();
    ASSERT_TRUE(Cam().mCam);
    // The distance's size, unless both figures need more to fit the fight window.
    EXPECT_FLOAT_EQ(Cam().mCam->orthographicSize, std::max(c.size, Cam().FittingSize()));
    EXPECT_LE(Cam().FittingSize(), c.size + 1.0f) << "the distance's size all but does";
    const Vec3 aim = c.towardPlayer ? me : (me + them) * 0.5f;
    // Each frame it goes 0.3 × frame time of the way, as far as the fight window lets it.
    EXPECT_NEAR(CamAt().x, FitRanges().first.clamp(aim.x * 0.3f / 60.0f), 1e-4f);
    engine().stepSeconds(20.0);
    // It comes to rest at the aim, or as near it as both fighters stay in the
    // fight window: a player's fighter 100 away from the enemy is not followed so
    // far that the enemy leaves the picture, and the figures stand above their feet.
    const auto [fitX, fitY] = FitRanges();
    EXPECT_NEAR(CamAt().x, fitX.clamp(aim.x), 0.1f);
    EXPECT_NEAR(CamAt().y, fitY.clamp(aim.y), 0.1f);
    EXPECT_FLOAT_EQ(CamAt().z, -10.0f);
  }
}

// Where a pair of fighters `apart` wide stands for the box's limit `limit` (x) to
// lie inside the camera's fit range: the middle of the places that allow it (16:9).
float PlaceForBoxX(float limit, float apart, float size) {
  const auto& e = CameraController::kFighterExtent;
  const float half = (0.5f - zones::FightWindow(16.0f / 9.0f).left) * 2 * size * 16.0f / 9.0f;
  return ((limit + e.halfWidth - half) + (limit - apart - e.halfWidth + half)) * 0.5f;
}
// The same for the box's limit in y (fighters above the ground).
float PlaceForBoxY(float limit, float size) {
  const auto& e = CameraController::kFighterExtent;
  const zones::Window w = zones::FightWindow(16.0f / 9.0f);
  return ((limit - e.above + (0.5f - w.top) * 2 * size) + (limit + e.below - (w.bottom - 0.5f) * 2 * size)) * 0.5f;
}

TEST_F(CameraControllerTest, TheCameraBoxHoldsWhileBothFightersFitInsideIt) {
  struct Case {
    const char* name;
    float apart;
    float size;
    bool checkY;  // at size 35 the figures fill the window's height: the box's y never binds
    float minX, minY, maxX, maxY;
  };
  const Case cases[] = {
      {"size 35", 20, 35, false, -65, -95, 65, -15},
      {"size 45", 60, 45, true, -47, -85, 47, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float leftX = PlaceForBoxX(c.minX, c.apart, c.size);
    const float lowY = c.checkY ? PlaceForBoxY(c.minY, c.size) : -60.0f;
    const float highY = c.checkY ? PlaceForBoxY(c.maxY, c.size) : -60.0f;
    // Toward the left arena limit, low.
    Stand({leftX, lowY, 0.0f}, {leftX + c.apart, lowY, 0.0f});
    Cam().transform().setPosition(Vec3(-300.0f, -300.0f, 0.0f));
    engine().step();
    EXPECT_FLOAT_EQ(Cam().mCam->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(CamAt().x, c.minX);
    if (c.checkY) {
      EXPECT_FLOAT_EQ(CamAt().y, c.minY);
    }
    engine().stepSeconds(10.0);
    EXPECT_FLOAT_EQ(CamAt().x, c.minX) << "never further left";
    // And the other corner, high.
    Stand({-leftX - c.apart, highY, 0.0f}, {-leftX, highY, 0.0f});
    Cam().transform().setPosition(Vec3(300.0f, 300.0f, 0.0f));
    engine().step();
    EXPECT_FLOAT_EQ(CamAt().x, c.maxX);
    if (c.checkY) {
      EXPECT_FLOAT_EQ(CamAt().y, c.maxY);
    }
  }
}

// At the arena's limits the box would cut a fighter off (half of it beyond the
// screen's edge, or under the top bar): there the camera goes just as far past the
// box as the fighters need, and zooms out when they are too far apart to fit.
TEST_F(CameraControllerTest, AtTheArenaLimitsTheFightersWinOverTheBox) {
  struct Case {
    const char* name;
    Vec3 me, them;
  };
  const Case cases[] = {
      {"both at the left wall, on the ground", {-121, -105, 0}, {-101, -105, 0}},
      {"both at the right wall, at the ceiling", {101, 10, 0}, {121, 10, 0}},
      {"one at each wall", {-121, -105, 0}, {121, -105, 0}},
      {"one on the ground, one at the ceiling", {-20, -105, 0}, {20, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stand(c.me, c.them);
    Cam().transform().setPosition(Vec3(0.0f, -70.0f, -10.0f));
    engine().step();
    const float size = Cam().mCam->orthographicSize;
    EXPECT_GE(size, Cam().FittingSize() - 1e-3f);
    const auto [fitX, fitY] = FitRanges();
    EXPECT_GE(CamAt().x, fitX.lo - 1e-3f);
    EXPECT_LE(CamAt().x, fitX.hi + 1e-3f);
    EXPECT_GE(CamAt().y, fitY.lo - 1e-3f);
    EXPECT_LE(CamAt().y, fitY.hi + 1e-3f);
    engine().stepSeconds(3.0);
    const auto [laterX, laterY] = FitRanges();
    EXPECT_GE(CamAt().x, laterX.lo - 1e-3f);
    EXPECT_LE(CamAt().x, laterX.hi + 1e-3f);
    EXPECT_GE(CamAt().y, laterY.lo - 1e-3f);
    EXPECT_LE(CamAt().y, laterY.hi + 1e-3f);
  }
}

TEST_F(CameraControllerTest, TheEnemyViewLastsTwoSecondsOfGameTime) {
  Stand({-50.0f, -55.0f, 0.0f}, {50.0f, -55.0f, 0.0f});
  Cam().ShowCamEnemy();
  EXPECT_TRUE(Cam().isLookEnemy);
  engine().stepSeconds(1.0);
  EXPECT_GT(CamAt().x, 0.0f) << "gliding toward the enemy, 100 away";
  Time::setTimeScale(0.0);
  engine().stepSeconds(5.0);
  EXPECT_TRUE(Cam().isLookEnemy) << "the pause holds it";
  Time::setTimeScale(1.0);
  engine().stepSeconds(0.9);
  EXPECT_TRUE(Cam().isLookEnemy);
  engine().stepSeconds(0.2);
  EXPECT_FALSE(Cam().isLookEnemy);
}

TEST_F(CameraControllerTest, AShakeMovesTheCameraHalfASecondAndReturnsIt) {
  Stand({-10.0f, -55.0f, 0.0f}, {10.0f, -55.0f, 0.0f});
  Cam().transform().setPosition(Vec3(0.0f, -55.0f, -10.0f));
  engine().stepSeconds(1.0);
  const Vec2 rest(CamAt());  // held still by the fight window (the figures stand above their feet)
  engine().step();
  ASSERT_NEAR(glm::length(Vec2(CamAt()) - rest), 0.0f, 1e-4f);
  Cam().ShakeCamera();
  EXPECT_EQ(Cam().shakes, 1);
  float furthest = 0.0f;
  for (int i = 0; i < 29; ++i) {
    engine().step();
    furthest = std::max(furthest, glm::length(Vec2(CamAt()) - rest));
  }
  EXPECT_GT(furthest, 0.3f);
  EXPECT_LE(furthest, 1.0f + 1e-3f) << "strength 1";
  engine().stepFrames(2);
  EXPECT_NEAR(CamAt().x, rest.x, 1e-3f);
  EXPECT_NEAR(CamAt().y, rest.y, 1e-3f);
}

}  // namespace
}  // namespace tempest
