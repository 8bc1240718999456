// The result of a versus, arcade or survival fight as a player meets it: the result
// dialog over the battle, the reward paid when he leaves, the bonus for a video,
// the rebirth for diamonds or a video; the saved profile compared field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameFixture.h"
#include "modes/SelectFighter.h"
#include "platform/device/Device.h"

namespace tempest::testing {
namespace {

const std::string kResult = std::string(kDialogs) + "dialogue_resultsinglemode/";
const std::string kPanel = kResult + "Panel/";

class Results : public GameTest {
 protected:
  void SetUp() override { Start(); }

  // A fight of `mode` from the menus to its result.
  void FightToResult(bool playerWins) {
    LoadFight();
    EnterFight();
    EndFight(playerWins);
    ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  }
  void Leave() {
    Click(kPanel + "btnMenu");
    engine().stepFrames(3);
    ASSERT_TRUE(AtHome());
  }
  float MyHitpoints() { return Game()->myCharacter->hitpoint; }
  float MyMaxHitpoints() { return static_cast<float>(Game()->myCharacter->information.Hitpoint); }
};

TEST_F(Results, AVersusWinShowsTheRewardAndPaysItOnlyWhenThePlayerLeaves) {
  SetUpPlayer(Mode::versus, 100);
  UserInformation expected = Profile();
  FightToResult(true);
  EXPECT_TRUE(Shown(kPanel + "txtWin"));
  EXPECT_FALSE(Shown(kPanel + "txtLose"));
  EXPECT_EQ(TextOf(kPanel + "txtValueRewardRow/txtValueReward"), "x100");
  EXPECT_EQ(TextOf(kPanel + "txtBonusRewardRow/txtBonusReward"), "x0");
  EXPECT_TRUE(Shown(kPanel + "btnBonus"));
  EXPECT_FALSE(Shown(kPanel + "btnRebornByDiamond"));
  EXPECT_FALSE(Shown(kPanel + "btnRebornWatchAds"));
  EXPECT_EQ(TextOf(kPanel + "txtZeniBar/txtZeni"), "1000");
  EXPECT_EQ(TextOf(kPanel + "txtDiamondBar/txtDiamond"), "5");
  EXPECT_EQ(SavedProfile().mZeni, 1000) << "nothing is paid before the player leaves";

  Leave();
  expected.mZeni = 1100;
  EXPECT_EQ(SavedPretty(), Pretty(expected));
  EXPECT_EQ(TopDialog(), "none");
}

TEST_F(Results, TheBonusDoublesOnlyAVideoWatchedToTheEndAndOnlyForItsOwnResult) {
  SetUpPlayer(Mode::arcade, 100);
  UserInformation expected = Profile();
  Ui().internetConnected = true;

  // Watched: x100 as bonus, the button gone, 200 paid.
  FightToResult(true);
  Click(kPanel + "btnBonus");
  WatchVideo();
  EXPECT_EQ(TextOf(kPanel + "txtBonusRewardRow/txtBonusReward"), "x100");
  EXPECT_FALSE(Shown(kPanel + "btnBonus"));
  Leave();
  expected.mZeni += 200;
  EXPECT_EQ(SavedPretty(), Pretty(expected));

  // The next result starts without the bonus; a skipped video pays nothing.
  // Whichever network plays the video (network 1 first, with the adverts started).
  for (int network : {1, 2, 3}) Device::get().setBehaviour(network, AdBehaviour::playerSkips);
  FightToResult(true);
  EXPECT_EQ(TextOf(kPanel + "txtBonusRewardRow/txtBonusReward"), "x0");
  Click(kPanel + "btnBonus");
  WatchVideo();
  EXPECT_EQ(TextOf(kPanel + "txtBonusRewardRow/txtBonusReward"), "x0");
  EXPECT_TRUE(Shown(kPanel + "btnBonus"));
  EXPECT_EQ(TopDialog(), "dialogue_resultsinglemode");
  Leave();
  expected.mZeni += 100;
  EXPECT_EQ(SavedPretty(), Pretty(expected));

  // Without a connection: the message, and no video.
  Ui().internetConnected = false;
  FightToResult(true);
  Click(kPanel + "btnBonus");
  EXPECT_EQ(TopDialog(), "dialogue_ok");
  EXPECT_EQ(TextOf(std::string(kDialogs) + "dialogue_ok/Panel/txtContent"),
            "Dont have internet connection! Please try later!");
  EXPECT_FALSE(Device::get().playing());
  Click(std::string(kDialogs) + "dialogue_ok/Panel/btnOK");
  EXPECT_EQ(TopDialog(), "dialogue_resultsinglemode");
  Leave();
  expected.mZeni += 100;
  EXPECT_EQ(SavedPretty(), Pretty(expected));
}

TEST_F(Results, ARebirthForDiamondsRevivesOnceAndIsRefusedWhenShort) {
  SetUpPlayer(Mode::versus, 100);
  UserInformation expected = Profile();
  FightToResult(false);
  EXPECT_TRUE(Shown(kPanel + "txtLose"));
  EXPECT_EQ(TextOf(kPanel + "txtValueRewardRow/txtValueReward"), "x0");
  EXPECT_FALSE(Shown(kPanel + "btnBonus"));
  EXPECT_TRUE(Shown(kPanel + "btnRebornByDiamond"));
  EXPECT_TRUE(Shown(kPanel + "btnRebornWatchAds"));

  // Exactly 5 diamonds: revived at half its hit points, the fight goes on.
  Click(kPanel + "btnRebornByDiamond");
  EXPECT_EQ(TopDialog(), "none");
  EXPECT_FALSE(Game()->isGameOver);
  EXPECT_FLOAT_EQ(MyHitpoints(), MyMaxHitpoints() * 0.5f);
  expected.mDiamond = 0;
  EXPECT_EQ(SavedPretty(), Pretty(expected));
  engine().stepSeconds(1.0);
  EXPECT_FALSE(Game()->myCharacter->IsBeaten());

  // Beaten again: no second rebirth; leaving pays the loss (nothing).
  EndFight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  EXPECT_FALSE(Shown(kPanel + "btnRebornByDiamond"));
  EXPECT_FALSE(Shown(kPanel + "btnRebornWatchAds"));
  Leave();
  EXPECT_EQ(SavedPretty(), Pretty(expected));

  // 4 diamonds: the message; nothing spent, nobody revived.
  Profile().mDiamond = 4;
  UserManager::Instance()->SaveData();
  expected.mDiamond = 4;
  FightToResult(false);
  Click(kPanel + "btnRebornByDiamond");
  EXPECT_EQ(TopDialog(), "dialogue_ok");
  EXPECT_EQ(TextOf(std::string(kDialogs) + "dialogue_ok/Panel/txtContent"), "You're not enough diamond!!");
  EXPECT_TRUE(Game()->isGameOver);
  EXPECT_EQ(SavedPretty(), Pretty(expected));
  Click(std::string(kDialogs) + "dialogue_ok/Panel/btnOK");
  Leave();
  EXPECT_EQ(SavedPretty(), Pretty(expected));
}

TEST_F(Results, ARebirthForAVideoRevivesAtAFifthAndASkippedVideoRevivesNobody) {
  SetUpPlayer(Mode::arcade, 100);
  UserInformation expected = Profile();
  Ui().internetConnected = true;

  for (int network : {1, 2, 3}) Device::get().setBehaviour(network, AdBehaviour::playerSkips);
  FightToResult(false);
  Click(kPanel + "btnRebornWatchAds");
  WatchVideo();
  EXPECT_EQ(TopDialog(), "dialogue_resultsinglemode");
  EXPECT_TRUE(Game()->isGameOver);

  for (int network : {1, 2, 3}) Device::get().setBehaviour(network, AdBehaviour::hasVideo);
  engine().stepSeconds(1.0);  // the next video loads
  Click(kPanel + "btnRebornWatchAds");
  WatchVideo();
  EXPECT_EQ(TopDialog(), "none");
  EXPECT_FALSE(Game()->isGameOver);
  EXPECT_FLOAT_EQ(MyHitpoints(), MyMaxHitpoints() * 0.2f);

  // Now won: the arcade reward, no rebirth offered.
  engine().stepSeconds(0.5);
  EndFight(true);
  ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  EXPECT_EQ(TextOf(kPanel + "txtValueRewardRow/txtValueReward"), "x100");
  Leave();
  expected.mZeni += 100;
  EXPECT_EQ(SavedPretty(), Pretty(expected)) << "a video rebirth costs nothing";
}

TEST_F(Results, SurvivalPaysForEveryEnemyBeaten) {
  SetUpPlayer(Mode::survival, 50);
  UserInformation expected = Profile();
  std::vector<std::string> others;
  for (int id = 2; id <= 15; ++id) others.emplace_back(enumName(static_cast<CharacterIDs>(id)));
  SelectFighter::Instance()->random_List_Survival = others;

  auto beatEnemies = [&](int count) {
    for (int i = 0; i < count; ++i) {
      In().pressKey(Key::w);
      engine().step();
      In().releaseKey(Key::w);
      engine().stepSeconds(2.8);  // the next enemy arrives, the round is announced
    }
  };

  // Falls to the 4th enemy: three beaten.
  LoadFight();
  EnterFight();
  beatEnemies(3);
  EXPECT_EQ(Game()->roundSurvival, 4);
  EndFight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  EXPECT_EQ(TextOf(kPanel + "txtValueRewardRow/txtValueReward"), "x150");
  EXPECT_TRUE(Shown(kPanel + "btnBonus"));
  EXPECT_TRUE(Shown(kPanel + "btnRebornByDiamond"));
  Leave();
  expected.mZeni += 150;
  expected.mEnemyChar = others[3];  // the enemy of the last round fought
  EXPECT_EQ(SavedPretty(), Pretty(expected));

  // All fourteen beaten.
  Profile().mEnemyChar = "pemdo";
  LoadFight();
  EnterFight();
  beatEnemies(13);
  EndFight(true);
  ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  EXPECT_EQ(Game()->roundSurvival, 14);
  EXPECT_EQ(TextOf(kPanel + "txtValueRewardRow/txtValueReward"), "x700");
  Leave();
  expected.mZeni += 700;
  expected.mEnemyChar = others[13];
  EXPECT_EQ(SavedPretty(), Pretty(expected));
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

TEST_F(Results, AGameKilledOnTheResultRestartsWithTheProfileFromBeforeThePayout) {
  SetUpPlayer(Mode::versus, 100);
  const std::string before = SavedPretty();
  FightToResult(true);
  Restart();
  EXPECT_EQ(SavedPretty(), before);
  EXPECT_TRUE(AtHome());
}

}  // namespace
}  // namespace tempest::testing
