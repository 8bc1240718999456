// The battle camera: zoom, glide target and the camera box, the shakes, the enemy
// view after a survival arrival.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "match/CameraController.h"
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
    EXPECT_FLOAT_EQ(Cam().mCam->orthographicSize, c.size);
    const Vec3 aim = c.towardPlayer ? me : (me + them) * 0.5f;
    // Each frame it goes 0.3 × frame time of the way.
    EXPECT_NEAR(CamAt().x, aim.x * 0.3f / 60.0f, 1e-4f);
    engine().stepSeconds(20.0);
    EXPECT_NEAR(CamAt().x, aim.x, 0.1f);
    EXPECT_NEAR(CamAt().y, aim.y, 0.1f);
    EXPECT_FLOAT_EQ(CamAt().z, -10.0f);
  }
}

TEST_F(CameraControllerTest, TheCameraBoxHoldsHoweverFarTheFightersGo) {
  struct Case {
    const char* name;
    float apart;
    float size;
    float minX, minY, maxX, maxY;
  };
  const Case cases[] = {
      {"size 35", 20, 35, -65, -95, 65, -15},
      {"size 45", 100, 45, -47, -85, 47, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At the left arena limit, on the ground.
    Stand({-121.0f, -105.0f, 0.0f}, {-121.0f + c.apart, -105.0f, 0.0f});
    Cam().transform().setPosition(Vec3(-300.0f, -300.0f, 0.0f));
    engine().step();
    EXPECT_FLOAT_EQ(Cam().mCam->orthographicSize, c.size);
    EXPECT_FLOAT_EQ(CamAt().x, c.minX);
    EXPECT_FLOAT_EQ(CamAt().y, c.minY);
    engine().stepSeconds(10.0);
    EXPECT_FLOAT_EQ(CamAt().x, c.minX) << "never further left";
    // And the other corner.
    Stand({121.0f - c.apart, 10.0f, 0.0f}, {121.0f, 10.0f, 0.0f});
    Cam().transform().setPosition(Vec3(300.0f, 300.0f, 0.0f));
    engine().step();
    EXPECT_FLOAT_EQ(CamAt().x, c.maxX);
    EXPECT_FLOAT_EQ(CamAt().y, c.maxY);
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
  engine().step();
  Cam().ShakeCamera();
  EXPECT_EQ(Cam().shakes, 1);
  float furthest = 0.0f;
  for (int i = 0; i < 29; ++i) {
    engine().step();
    furthest = std::max(furthest, glm::length(Vec2(CamAt()) - Vec2(0.0f, -55.0f)));
  }
  EXPECT_GT(furthest, 0.3f);
  EXPECT_LE(furthest, 1.0f + 1e-3f) << "strength 1";
  engine().stepFrames(2);
  EXPECT_NEAR(CamAt().x, 0.0f, 1e-3f);
  EXPECT_NEAR(CamAt().y, -55.0f, 1e-3f);
}

}  // namespace
}  // namespace tempest
