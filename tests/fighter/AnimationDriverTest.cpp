// The animation driver: how the action flags become animator parameters and states,
// and what the state behaviours do back.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "fighter/Beam.h"
#include "foundation/AnimationKeys.h"

namespace tempest {
namespace {

namespace K = AnimationKeys;

// Each test here starts from a running fight with both fighters at their spawns. It sets flags or
// presses controls, steps the engine so the driver can act, and then reads the animator, the Ki
// and the HUD.
class AnimationDriverTest : public testing::FightTest {
 protected:
  void SetUp() override {
    Begin();
    PlaceAtSpawns();
  }
  // Charges, then asks for the ultimate with `ki` Ki.
  void RequestUltimate(int ki = 100) {
    // Charging has to come first, because the Ki button asks for an ultimate only while the
    // fighter charges with at least 50 Ki. Ki is set after the two charging frames, so whatever
    // charging did to it is overwritten and the caller starts from exactly `ki`.
    Me().OnChargeMobile(true);
    engine().stepFrames(2);
    KiOf(Me()).current = ki;
    Me().OnKiMobile(true);
    ASSERT_TRUE(Me().animationController.isUltimate);
  }
};

TEST_F(AnimationDriverTest, FullUltimateCostsFiftyAndEndsWithItsBeam) {
  RequestUltimate(100);
  engine().step();
  EXPECT_EQ(StateOf(Me()), "ultimate_charge");
  EXPECT_FALSE(hud->gamePlayUIShown) << "the close-up hides the HUD";
  EXPECT_TRUE(Me().objBeamCamera->activeSelf());
  EXPECT_EQ(SkillOf(Me()).playCount("charge_ultimate"), 1);
  // The beam object appears with the change from charge to release, so waiting for it stops the
  // test on the frame where the cost and the sound can be checked.
  EXPECT_TRUE(StepUntil([&] { return Me().mBeamObj.get() != nullptr; }, 120));
  EXPECT_EQ(StateOf(Me()), "ultimate_release");
  EXPECT_EQ(KiOf(Me()).current, 50);
  EXPECT_FLOAT_EQ(Me().mBeamObj->speed, 120.0f) << "released from an inactive template: 100 + 20";
  EXPECT_EQ(SkillOf(Me()).playCount("ultimate"), 1);
  engine().step();
  EXPECT_TRUE(hud->gamePlayUIShown) << "the close-up lasts the charge";
  EXPECT_FALSE(Me().objBeamCamera->activeSelf());

  // This reference keeps following the same beam whatever happens to the fighter's own field, and
  // turns false once the beam is destroyed.
  const Ref<Beam> beam = Me().mBeamObj;
  const float headX = beam->head->transform().position().x;
  engine().stepSeconds(0.5);
  // At 120 units/s the head covers about 60 units in half a second; 50 leaves room for frame
  // rounding.
  EXPECT_GT(beam->head->transform().position().x, headX + 50.0f) << "the head travels toward the enemy";
  EXPECT_TRUE(AnimOf(Me()).getBool(K::ultimate)) << "held while the beam lives";

  // The beam has already flown for over half a second, so another full lifetime surely outlasts
  // it. Its end clears the flag, but the animator needs one more step to reach idle.
  engine().stepSeconds(BeamCollision::kLifetime);
  EXPECT_FALSE(beam);
  EXPECT_FALSE(Me().animationController.isUltimate);
  engine().step();
  EXPECT_EQ(StateOf(Me()), "idle");
  EXPECT_EQ(KiOf(Me()).current, 50) << "paid once";
}

TEST_F(AnimationDriverTest, MissingBeamAndSkillDoNotStrandTheFighter) {
  testing::LogCapture log;
  Me().mBeam = nullptr;
  Me().controller.mSkill = nullptr;
  RequestUltimate(100);
  // With no beam to end the ultimate, the flag has to clear by another route; otherwise the
  // fighter would stay in the release state.
  EXPECT_TRUE(StepUntil([&] { return !Me().animationController.isUltimate; }, 200));
  EXPECT_EQ(KiOf(Me()).current, 50) << "the release is paid";
  EXPECT_TRUE(log.contains("no beam template"));
  engine().stepFrames(2);
  EXPECT_EQ(StateOf(Me()), "idle");
  // Charging must stop first: with 50 Ki left, a press while charging would ask for a second
  // ultimate. Not charging, 50 Ki passes the 10 Ki gate for blasts, so the missing skill component
  // is what keeps the Ki at 50.
  Me().OnChargeMobile(false);
  Me().OnKiMobile(true);
  engine().stepSeconds(1.0);
  EXPECT_EQ(KiOf(Me()).current, 50) << "without a skill component no blast is thrown";
}

TEST_F(AnimationDriverTest, TheEndOfTheFightEndsACloseUpAndADash) {
  RequestUltimate(100);
  engine().stepFrames(10);
  ASSERT_FALSE(hud->gamePlayUIShown);
  // 1000 is more than the 500 hitpoints, so this ends the fight. No step follows before the
  // checks, so the HUD must come back within this very call.
  Them().DamageBySkill(1000);
  EXPECT_TRUE(hud->gamePlayUIShown);
  EXPECT_FALSE(Me().objBeamCamera->activeSelf());

  // A dash cut short by a knock-out in survival would leave attacks locked.
  Game().isGameOver = false;
  // The conditions of a flash combo are rebuilt by hand: a living, stunned enemy and at least 50
  // Ki.
  Place(Them(), Vec3(20.0f, -105.0f, 0.0f));
  Me().animationController = AnimationController{};
  KiOf(Me()).current = 100;
  Them().animationController = AnimationController{};
  Them().animationController.isStunned = true;
  Them().hitpoint = 500.0f;
  Me().OnFlashCombo(true);
  ASSERT_TRUE(Me().animationController.isFlashCombo);
  // No frame has run since the dash was asked for, so it is cut before arrival, which is the
  // moment the 50 Ki are taken.
  Me().StopALL();
  EXPECT_FALSE(Me().animationController.isFlashCombo);
  EXPECT_EQ(KiOf(Me()).current, 100) << "the dash did not arrive: nothing paid";
}

TEST_F(AnimationDriverTest, BlockPressedDuringAnUltimateWaitsForTheBeam) {
  RequestUltimate();
  engine().stepFrames(5);
  Me().OnBlockingMobile(true);
  engine().stepFrames(30);
  EXPECT_TRUE(Me().animationController.isUltimate);
  EXPECT_FALSE(AnimOf(Me()).getBool(K::block));
  EXPECT_EQ(StateOf(Me()), "ultimate_charge");
  // A light hit during the ultimate is blocked.
  Me().DamageByHit(HitInfo{10, 0});
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f);
  // Drops the reaction the blocked hit may have left pending, so that the state after the ultimate
  // shows the block and not a hit.
  Me().animationController.isHitted = false;
  // Block is not pressed again after this. The earlier press has to be remembered through the
  // charge and the whole flight of the beam.
  EXPECT_TRUE(StepUntil([&] { return !Me().animationController.isUltimate; }, 400));
  engine().stepFrames(2);
  EXPECT_EQ(StateOf(Me()), "block");
}

TEST_F(AnimationDriverTest, HitBeforeTheReleaseCancelsAtNoCost) {
  RequestUltimate(80);
  engine().stepFrames(20);
  ASSERT_EQ(StateOf(Me()), "ultimate_charge");
  // An unblocked blast during the charge cancels the ultimate. Payment belongs to the release, so
  // the 80 Ki stay whole.
  Me().DamageBySkill(10);
  engine().step();
  EXPECT_FALSE(Me().animationController.isUltimate);
  EXPECT_EQ(StateOf(Me()), "hit");
  // Long enough for a beam to appear if the cancelled release were still pending.
  engine().stepSeconds(2.0);
  EXPECT_FALSE(Me().mBeamObj);
  EXPECT_EQ(KiOf(Me()).current, 80);
  EXPECT_EQ(StateOf(Me()), "idle");
}

TEST_F(AnimationDriverTest, NineKiNeverFires) {
  KiOf(Me()).current = 9;
  for (int i = 0; i < 60; ++i) {
    Me().OnKiMobile(true);
    // Setting the flag directly goes around the button's own 10 Ki check, so the driver itself has
    // to refuse to fire.
    Me().animationController.isSkill = true;  // as the AI sets it
    engine().step();
    ASSERT_FALSE(AnimOf(Me()).getBool(K::ki_right));
    ASSERT_NE(StateOf(Me()), "ki_right");
  }
  EXPECT_EQ(KiOf(Me()).current, 9);
}

TEST_F(AnimationDriverTest, HeldKiButtonAlternatesHandsUntilTheKiRunsOut) {
  KiOf(Me()).current = 30;
  Me().OnKiMobile(true);
  std::vector<std::string> states;
  for (int i = 0; i < 120; ++i) {
    engine().step();
    // Records a state only when it changes, so the list shows the order of states and not their
    // length.
    if (states.empty() || states.back() != StateOf(Me())) states.push_back(StateOf(Me()));
  }
  // Each blast costs 10: right 30 to 20, left 20 to 10, right 10 to 0. The button is still held,
  // so the firing flag has to clear by itself.
  EXPECT_EQ(states, (std::vector<std::string>{"ki_right", "ki_left", "ki_right", "idle"}));
  EXPECT_EQ(KiOf(Me()).current, 0);
  EXPECT_EQ(SkillOf(Me()).playCount("blast"), 3);
  EXPECT_FALSE(Me().animationController.isSkill);
}

TEST_F(AnimationDriverTest, NothingSurvivesABlockFrame) {
  AnimationController& ac = Me().animationController;
  // Raises four actions in the same frame as the block, which must win over them all in a single
  // step.
  ac.isAttacking = ac.isPower = ac.isSkill = ac.isFlashCombo = true;
  ac.isBlocking = true;
  engine().step();
  EXPECT_FALSE(ac.isAttacking);
  EXPECT_FALSE(ac.isPower);
  EXPECT_FALSE(ac.isSkill);
  EXPECT_FALSE(ac.isFlashCombo);
  EXPECT_EQ(StateOf(Me()), "block");
  EXPECT_EQ(SkillOf(Me()).playCount("block"), 1);
}

TEST_F(AnimationDriverTest, LoserKeepsDieAndWinnerIsCleared) {
  // A held block and a held movement give the end of the fight something to clear on the winner.
  Me().OnBlockingMobile(true);
  Me().OnFlyingMobile(1.0f, 0.0f);
  engine().stepFrames(3);
  Them().DamageBySkill(500);
  ASSERT_TRUE(Game().isGameOver);
  // Half a second of frames shows that the loser's death holds and that the winner's inputs do not
  // come back.
  engine().stepFrames(30);
  EXPECT_TRUE(AnimOf(Them()).getBool(K::die));
  EXPECT_EQ(StateOf(Them()), "death");
  EXPECT_FALSE(AnimOf(Me()).getBool(K::block));
  EXPECT_EQ(AnimOf(Me()).getInteger(K::flying), 0);
  EXPECT_FALSE(AnimOf(Me()).getBool(K::die));
}

TEST_F(AnimationDriverTest, StunLastsItsStateAndShowsItsEffect) {
  Them().DamageByHit(HitInfo{50, 2});
  engine().step();
  EXPECT_EQ(StateOf(Them()), "stun");
  EXPECT_TRUE(Them().objStunedFX->activeSelf());
  engine().stepSeconds(1.0);
  EXPECT_TRUE(Them().animationController.isStunned);
  Them().DamageByHit(HitInfo{10, 0});
  engine().step();
  EXPECT_EQ(StateOf(Them()), "stun") << "a light hit does not cut the stun short";
  // About 1.3 s have passed since the hit, so the stun lasts more than one second and less than
  // that, with the light hit neither shortening nor restarting it.
  engine().stepSeconds(0.3);
  EXPECT_FALSE(Them().animationController.isStunned);
  EXPECT_FALSE(Them().objStunedFX->activeSelf());
}

TEST_F(AnimationDriverTest, EachHitPlaysOneReaction) {
  Them().DamageByHit(HitInfo{10, 0});
  std::vector<std::string> states;
  // A full second leaves time for a second reaction to show if the hit flag were not cleared by
  // the first.
  for (int i = 0; i < 60; ++i) {
    engine().step();
    if (states.empty() || states.back() != StateOf(Them())) states.push_back(StateOf(Them()));
  }
  EXPECT_EQ(states, (std::vector<std::string>{"hit", "idle"}));
  EXPECT_FALSE(Them().animationController.isHitted);
}

}  // namespace
}  // namespace tempest
