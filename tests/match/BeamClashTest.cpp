// Beam clashes end to end on the real HUD, and the other camera moments a player
// sees: the ultimate close-up and the shake of a charge press.
#include <gtest/gtest.h>

#include "ai/Autopilot.h"
#include "common/KiFixture.h"
#include "match/CameraController.h"
#include "match/HudFixture.h"
#include "platform/render/Camera.h"

namespace tempest {
namespace {

using testing::HeadOf;
using testing::LiveRootsNamed;

// Starts each test in a battle on the HUD with both fighters at their spawns. Clash() then brings
// the beams together; mine and theirs are empty until it has run.
class BeamClashTest : public testing::HudTest {
 protected:
  void SetUp() override {
    Begin();
    PlaceAtSpawns();
  }
  CameraController& Cam() { return *CameraController::Instance(); }

  // Both fighters release their beams together; returns once the heads have met.
  void Clash() {
    // The beams come back in the order of the fighters passed in, so the first is the player's.
    const std::vector<Beam*> beams = testing::UltimateBeams(engine(), {&Me(), &Them()});
    ASSERT_EQ(beams.size(), 2u);
    mine = beams[0];
    theirs = beams[1];
    // Both heads must report the push, not just the first to notice. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(StepUntil([&] { return HeadOf(*mine).isPushing && HeadOf(*theirs).isPushing; }, 60));
  }
  // Each Ref turns false once its beam is destroyed, which is how the tests see that a beam has
  // ended.
  Ref<Beam> mine, theirs;
};

TEST_F(BeamClashTest, BothHeadsStopThePushButtonShowsAndTheCameraFollowsTheHead) {
  Clash();
  EXPECT_FLOAT_EQ(mine->speed, 0.0f);
  EXPECT_FLOAT_EQ(theirs->speed, 0.0f);
  EXPECT_TRUE(Shown("btnPush"));
  EXPECT_FALSE(Shown("bottomL"));
  EXPECT_EQ(hud->btnPush->onClick.listenerCount(), 1u) << "both heads report; one push action";
  EXPECT_TRUE(Cam().isLookPushUltimate);
  EXPECT_EQ(Cam().beamPush.get(), mine->head.get());
  EXPECT_EQ(LiveRootsNamed(engine().scenes().activeScene(), "BeamClash"), 1) << "sparks where the heads meet";
  // Taken after the meeting and compared exactly half a second later, so even a slight drift of
  // the head fails.
  const Vec3 heads = mine->head->transform().position();
  engine().stepSeconds(0.5);
  EXPECT_EQ(mine->head->transform().position(), heads) << "stopped: no time limit while clashing";
  // Each fighter starts with 500, so a sum of 1000 means the beams do no damage while they are
  // locked.
  EXPECT_FLOAT_EQ(Me().hitpoint + Them().hitpoint, 1000.0f);
  EXPECT_TRUE(mine && theirs);
}

TEST_F(BeamClashTest, TappingWinsTheClashAndTheWinningBeamRunsOnAtHundred) {
  Clash();
  int taps = 0;
  // A tap every half second keeps the enemy from pushing; each moves both heads on.
  while (theirs && taps < 40) {
    ASSERT_TRUE(In().click("btnPush"));
    ++taps;
    // Thirty frames are half a second at 60 a second. theirs is tested in every loop because any
    // step may end the clash.
    for (int f = 0; f < 30 && theirs; ++f) {
      engine().step();
      ASSERT_FALSE(hud->isEnemyPush);
      // The third step after the click leaves time for the tap to act. Each tap adds 1 to the
      // player's speed and the enemy's mirrors it, so after three taps they stand at 3 and -3.
      if (theirs && f == 2) {
        EXPECT_FLOAT_EQ(mine->speed, static_cast<float>(taps));
        EXPECT_FLOAT_EQ(theirs->speed, -static_cast<float>(taps));
      }
    }
  }
  ASSERT_FALSE(theirs) << "pushed back into its owner";
  EXPECT_GT(taps, 3);
  EXPECT_FALSE(Them().animationController.isUltimate) << "the loser's ultimate is over";
  ASSERT_TRUE(mine);
  EXPECT_FLOAT_EQ(mine->speed, 100.0f);
  EXPECT_FALSE(Shown("btnPush"));
  EXPECT_TRUE(Shown("bottomL"));
  EXPECT_FALSE(Cam().isLookPushUltimate);
  // The sparks are looked for one step later than the button and the camera.
  engine().step();
  EXPECT_EQ(LiveRootsNamed(engine().scenes().activeScene(), "BeamClash"), 0);
  ASSERT_TRUE(StepUntil([&] { return Them().hitpoint < 500.0f; }, 60)) << "the winner runs on into the loser";
  ASSERT_TRUE(StepUntil([&] { return !mine; }, 120));
  // At 10 a frame, a loss of 50 means the beam hit for at least five frames.
  EXPECT_LE(Them().hitpoint, 500.0f - 50.0f) << "10 a frame";
  EXPECT_FALSE(Me().animationController.isUltimate);
}

TEST_F(BeamClashTest, WithoutTapsTheEnemyGainsOneAFrameAndWins) {
  Clash();
  // Waits slightly past the pause without a tap, after which the enemy may push.
  engine().stepSeconds(GamePlay::kPushPauseTime + 0.05);
  ASSERT_TRUE(hud->isEnemyPush);
  // The enemy may have pushed for a few frames already, so the test measures the change from here:
  // from -3, ten frames lead to -13, and the other beam goes from 3 to 13.
  const float before = mine->speed;
  engine().stepFrames(10);
  EXPECT_FLOAT_EQ(mine->speed, before - 10.0f);
  EXPECT_FLOAT_EQ(theirs->speed, -before + 10.0f);
  ASSERT_TRUE(StepUntil([&] { return !mine; }, 300)) << "the player's beam is pushed back into the player";
  EXPECT_FALSE(Me().animationController.isUltimate);
  ASSERT_TRUE(theirs);
  // The same outcome as a win by the player: the winning beam is let go at 100, whoever owns it.
  EXPECT_FLOAT_EQ(theirs->speed, 100.0f);
  EXPECT_FALSE(hud->isEnemyPush);
  ASSERT_TRUE(StepUntil([&] { return Me().hitpoint < 500.0f; }, 60));
  ASSERT_TRUE(StepUntil([&] { return !theirs; }, 120));
  EXPECT_FALSE(Them().animationController.isUltimate);
}

// The autopilot stands in for the player's thumb in a clash: counts its taps and
// the frames the enemy pushed over 3 s (or until a beam is gone).
struct PilotClash {
  int taps = 0;
  int enemyPushFrames = 0;
};

class AutopilotClashTest : public BeamClashTest {
 protected:
  // Plays one clash with the pilot at the given difficulty and reports what happened.
  PilotClash Run(Difficulty difficulty) {
    PilotClash r;
    auto& pilot = engine().scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
    pilot.difficulty = difficulty;
    engine().step();
    // Emptied after the pilot's first step, so anything that step puts into the lists goes too.
    pilot.easys = pilot.mediums = pilot.hards = pilot.hells = {};  // nothing but the taps
    Clash();
    for (int f = 0; f < 60 * 3 && mine && theirs; ++f) {
      const float speed = mine->speed;
      engine().step();
      // Taps are seen by their effect, a rise in the beam's speed during one step; the enemy's
      // push lowers it and is not counted. mine is tested again because the step may have
      // destroyed it.
      if (mine && mine->speed > speed) ++r.taps;
      r.enemyPushFrames += hud->isEnemyPush;
    }
    return r;
  }
};

TEST_F(AutopilotClashTest, AtHellItTapsSoOftenTheEnemyNeverPushes) {
  const PilotClash r = Run(Difficulty::hell);
  // Five taps a second would make about 15 in 3 s; the lower limit allows for a clash that is won
  // sooner.
  EXPECT_GE(r.taps, 8) << "about five taps a second";
  EXPECT_EQ(r.enemyPushFrames, 0);
}

TEST_F(AutopilotClashTest, AtEasyItTapsTooSeldomAndTheEnemyPushes) {
  const PilotClash r = Run(Difficulty::easy);
  EXPECT_LE(r.taps, 6);
  EXPECT_GT(r.enemyPushFrames, 0) << "a second without a tap lets the enemy push";
}

TEST_F(BeamClashTest, AClashWhoseOtherBeamVanishesIsClosed) {
  Clash();
  // Only the enemy's beam goes, not its fighter, so the clash has to notice by itself that one
  // side is missing.
  destroy(theirs->gameObject());  // its fighter was replaced, say
  engine().stepFrames(2);
  EXPECT_FALSE(Shown("btnPush"));
  // The beam left over is treated as the winner and runs on at 100.
  EXPECT_FLOAT_EQ(mine->speed, 100.0f);
  EXPECT_FALSE(HeadOf(*mine).isPushing);
  ASSERT_TRUE(StepUntil([&] { return !mine; }, 240)) << "it ends on the enemy or by its lifetime";
  EXPECT_FALSE(Me().animationController.isUltimate);
}

TEST_F(BeamClashTest, TheUltimateCloseUpZoomsWhileTheHudIsHiddenThenTheCameraShakes) {
  Me().OnChargeMobile(true);
  engine().stepFrames(2);
  // Fills the power directly while the charge is held, so that the ki press below sets off the
  // ultimate at once.
  Me().controller.mPower->current = 100;
  // Read after the charge press, which shakes the camera by itself, so the one extra shake below
  // belongs to the end of the close-up.
  const int shakes = Cam().shakes;
  Me().OnKiMobile(true);
  ASSERT_TRUE(Me().mCamUlti);
  Camera& closeUp = *Me().mCamUlti;
  EXPECT_FLOAT_EQ(closeUp.orthographicSize, 25.0f);
  EXPECT_TRUE(closeUp.gameObject().activeInHierarchy());
  EXPECT_FALSE(Shown("topBar"));
  EXPECT_FALSE(closeUp.targetTexture) << "drawn on the screen";
  EXPECT_GT(closeUp.depth, Cam().mCam->depth) << "over the whole battle view";
  engine().stepSeconds(0.5);
  // The zoom runs from 25 down to 15 in about a second: at 0.5 s it must be strictly between the
  // two, and at 1.02 s finished.
  EXPECT_LT(closeUp.orthographicSize, 25.0f);
  EXPECT_GT(closeUp.orthographicSize, 15.0f);
  EXPECT_FALSE(Shown("bottomR"));
  engine().stepSeconds(0.52);
  EXPECT_FALSE(closeUp.gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(closeUp.orthographicSize, 15.0f);
  EXPECT_TRUE(Shown("topBar"));
  EXPECT_EQ(Cam().shakes, shakes + 1) << "the battle camera shakes as the close-up ends";
}

TEST_F(BeamClashTest, EachChargePressShakesTheCameraOnce) {
  const int shakes = Cam().shakes;
  In().pressKey(Key::u);
  engine().stepSeconds(1.0);
  EXPECT_EQ(Cam().shakes, shakes + 1) << "held for a second: one shake";
  In().releaseKey(Key::u);
  // This step lets the release be noticed; without it the next tap might count as the same press.
  engine().step();
  Tap(Key::u);
  EXPECT_EQ(Cam().shakes, shakes + 2);
  In().pressKey(Key::k);  // blocking
  // Gives the block time to take hold before the charge key is tapped, so the unchanged count is
  // due to blocking.
  engine().stepFrames(3);
  Tap(Key::u);
  EXPECT_EQ(Cam().shakes, shakes + 2) << "not while blocking";
}

}  // namespace
}  // namespace tempest
