// The Ki economy: start values, charging, the cap and the full-gauge effect, costs
// without a floor, the opening charge and the charging sound.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/FightFixture.h"
#include "fighter/Beam.h"

namespace tempest {
namespace {

using testing::FightTest;

// Both sides get the same fighter, so one load checks a name in each role. The starting Ki is 100
// whatever the cap: tarvo begins with 100 of 150, gorm with 100 of 850.
TEST_F(FightTest, StartValuesFollowTheFighterId) {
  struct Case {
    const char* name;
    int maxPower;
    int chargeSpeed;
  };
  for (const Case& c : {Case{"tarvo", 150, 1}, Case{"gorm", 850, 15}, Case{"ozzi", 300, 4}}) {
    SCOPED_TRACE(c.name);
    Profile().mPlayerChar = c.name;
    Profile().mEnemyChar = c.name;
    LoadFight();
    for (Character* f : {&Me(), &Them()}) {
      EXPECT_EQ(KiOf(*f).current, 100);
      EXPECT_EQ(f->information.MaxPower, c.maxPower);
      EXPECT_EQ(f->information.ChargeSpeed, c.chargeSpeed);
    }
  }
}

// The booster is selected before the load, since the start of the fight is what uses it.
// Afterwards the selection is cleared and two "ki" entries are left in the owned list.
TEST_F(FightTest, KiBoosterFillsOnlyThePlayersGauge) {
  users->Get3ItemBooster(Booster_Items::ki);
  users->SetItemSelected(Booster_Items::ki);
  Profile().mPlayerChar = "gorm";
  LoadFight();
  EXPECT_EQ(KiOf(Me()).current, 850);
  EXPECT_FALSE(KiOf(Me()).maxPower_fx->activeSelf()) << "the start does not show the full-gauge effect";
  EXPECT_EQ(KiOf(Them()).current, 100);
  EXPECT_FALSE(users->CheckSeletedItem(Booster_Items::ki));
  EXPECT_EQ(std::count(Profile().mOwnedItem.mList.begin(), Profile().mOwnedItem.mList.end(), "ki"), 2);
}

TEST_F(FightTest, OpeningChargeDoesNotFillTheGauge) {
  LoadFight();
  Game().Ready();
  // The two steps straddle the end of the 2 s opening: at 1.0 s the charge is on, at 2.1 s it is
  // over. Ki reads 100 both times, so being in the "charge" state is not enough to gain Ki.
  engine().stepSeconds(1.0);
  EXPECT_EQ(StateOf(Me()), "charge");
  EXPECT_EQ(StateOf(Them()), "charge");
  EXPECT_TRUE(Me().animationController.isPower);
  EXPECT_EQ(KiOf(Me()).current, 100);
  engine().stepSeconds(1.1);
  EXPECT_FALSE(Me().animationController.isPower) << "the opening charge lasts 2 s";
  EXPECT_EQ(KiOf(Me()).current, 100);
}

TEST_F(FightTest, ChargingGainsChargeSpeedPerFrameUpToTheCap) {
  Profile().mPlayerChar = "zorvak";  // 250 Ki, 3 per frame
  Begin();
  Me().OnChargeMobile(true);
  // The measurement starts once the charge state is entered, so every measured frame gains: 10
  // frames at 3 give 30.
  engine().stepFrames(2);
  ASSERT_EQ(StateOf(Me()), "charge");
  const int before = KiOf(Me()).current;
  engine().stepFrames(10);
  EXPECT_EQ(KiOf(Me()).current - before, 30);
  EXPECT_FALSE(KiOf(Me()).maxPower_fx->activeSelf());
  EXPECT_NEAR(hud->powerPlayerFill, KiOf(Me()).current / 250.0f, 1e-6);

  // A further 60 frames at 3 could add 180, but from at least 130 only 120 or less fits below 250,
  // so the gain has to be cut off.
  engine().stepSeconds(1.0);
  EXPECT_EQ(KiOf(Me()).current, 250) << "stops exactly at MaxPower";
  EXPECT_TRUE(KiOf(Me()).maxPower_fx->activeSelf());

  // A 10-Ki blast from a full gauge hides the effect.
  Me().OnChargeMobile(false);
  // A frame passes between the release and the Ki press, because Ki pressed during a charge starts
  // an ultimate instead of a blast.
  engine().step();
  Me().OnKiMobile(true);
  // The cost is taken when the blast goes off, not at the press, hence the wait. Charging has
  // ended, so nothing refills the gauge and 250 - 10 stays 240.
  EXPECT_TRUE(StepUntil([&] { return KiOf(Me()).current < 250; }, 60));
  EXPECT_EQ(KiOf(Me()).current, 240);
  EXPECT_FALSE(KiOf(Me()).maxPower_fx->activeSelf());
  EXPECT_EQ(SkillOf(Me()).playCount("blast"), 1);
}

TEST_F(FightTest, LightHitsStopAtTheCap) {
  Begin();
  // The hit lands on the other fighter, yet it is the attacker's gauge that rises. With only 5
  // left below tarvo's 150, a larger gain must be clipped.
  KiOf(Me()).current = 145;
  Them().DamageByHit(HitInfo{10, 0});
  EXPECT_EQ(KiOf(Me()).current, 150);
  EXPECT_TRUE(KiOf(Me()).maxPower_fx->activeSelf());
}

// The price is 10 and having exactly that is enough. A refused blast returns false, leaves the 9
// Ki alone and plays nothing, so the play count stays at 1.
TEST_F(FightTest, BlastThrownWithTenKiLeavesZeroAndNineThrowsNothing) {
  Begin();
  KiOf(Me()).current = 10;
  EXPECT_TRUE(SkillOf(Me()).UseBlast());
  EXPECT_EQ(KiOf(Me()).current, 0);
  KiOf(Me()).current = 9;
  EXPECT_FALSE(SkillOf(Me()).UseBlast());
  EXPECT_EQ(KiOf(Me()).current, 9);
  EXPECT_EQ(SkillOf(Me()).playCount("blast"), 1);
}

TEST_F(FightTest, FlashComboDuringAnUltimateLeavesMinusForty) {
  Begin();
  Place(Me(), Vec3(-10.0f, -105.0f, 0.0f));
  Place(Them(), Vec3(10.0f, -105.0f, 0.0f));
  engine().step();
  Me().OnChargeMobile(true);
  engine().step();
  // Set after the charging frame, so that its gain does not shift the sum. 60 is enough to start
  // the ultimate, and the final -40 means that 100 was taken in all without stopping at zero.
  KiOf(Me()).current = 60;
  Me().OnKiMobile(true);
  ASSERT_TRUE(Me().animationController.isUltimate);
  engine().stepFrames(5);
  Them().DamageByHit(HitInfo{50, 2});  // stunned: the flash combo is open
  Me().OnFlashCombo(true);
  ASSERT_TRUE(Me().animationController.isFlashCombo);
  EXPECT_TRUE(StepUntil([&] { return Me().mBeamObj.get() != nullptr; }, 400)) << "the beam is released";
  EXPECT_EQ(KiOf(Me()).current, -40);
}

TEST_F(FightTest, ChargingSoundFollowsTheChargeFlag) {
  Begin();
  Power& p = KiOf(Me());
  // Later counts are relative to this one, because the opening charge has already played the start
  // sound. Each new press adds one, while holding the button for 10 frames adds none.
  const int opening = p.startChargePlays;
  EXPECT_EQ(opening, 1) << "the opening charge played it";
  Me().OnChargeMobile(true);
  engine().step();
  EXPECT_TRUE(p.chargingLoopPlaying);
  EXPECT_EQ(p.startChargePlays, opening + 1);
  engine().stepFrames(10);
  EXPECT_EQ(p.startChargePlays, opening + 1) << "the start sound plays once per press";
  Me().OnChargeMobile(false);
  engine().step();
  EXPECT_FALSE(p.chargingLoopPlaying) << "stops at once";
  Me().OnChargeMobile(true);
  engine().step();
  EXPECT_EQ(p.startChargePlays, opening + 2);
}

TEST_F(FightTest, SoundObjectsAreRegisteredPerSide) {
  LoadFight();
  engine().step();
  auto names = [](const std::vector<Ref<GameObject>>& list) {
    std::vector<std::string> out;
    // An empty reference becomes "", so a lost sound object shows up as a wrong name instead of a
    // null access. The comparison also fixes the order of the list.
    for (const auto& o : list) out.push_back(o ? o->name() : "");
    return out;
  };
  EXPECT_EQ(names(Game().myObjList), (std::vector<std::string>{"Fighter_tarvo-audio-power",
                                                                "Fighter_tarvo-audio-start-charge",
                                                                "Fighter_tarvo-audio-other"}));
  EXPECT_EQ(Game().theirObjList.size(), 3u);
}

}  // namespace
}  // namespace tempest
