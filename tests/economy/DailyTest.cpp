// A day of missions from nothing to all claimed, and the welcome calendar over a
// week of playing days with a skipped day, as a player meets them.
#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "profile/DailyMissionManager.h"

namespace tempest {
namespace {

using testing::GameRunTest;

const Ticks kDay1 = Clock::ticksOf(2026, 12, 30, 23, 50);

class DailyTest : public GameRunTest {
 protected:
  DailyMissionManager& Missions() { return *CSingleTons::sDailyMissionManager(); }
  const DailyMissionInfo& Mission(const char* id) {
    return *Missions().GetDailyMissionsList("dailymission")->GetDailyMission(id);
  }
  GameObject& Row(int i) {
    return *Dialog(DialogueID::dialogue_dailymission).find("Panel/content/Mission" + std::to_string(i));
  }
  bool MissionDot() { return Screen(ButtonID::home).find("btnDailyMission/dailyMissionDot")->activeSelf(); }
};

TEST_F(DailyTest, OneDaysMissionsFromZeroToAllClaimedThenANewDay) {
  Start(kDay1);
  testing::PastDailyReward(*this, ui(), Screen(ButtonID::dailyrewards), dialogs());
  const std::string key = "mDailyMission" + Clock::dateTextOf(kDay1);
  ASSERT_TRUE(store().hasKey(key));
  EXPECT_EQ(Mission("m_Versus").description, "Play 5 matches in VERSUS mode.");
  EXPECT_FALSE(MissionDot());

  // The results and the wheel report; a sixth versus match stays at 5/5; other
  // modes count nothing.
  for (int i = 0; i < 6; ++i) Missions().CheckListDailyMissions("dailymission", 1, 0, 0, 0);
  for (int i = 0; i < 5; ++i) Missions().CheckListDailyMissions("dailymission", 0, 1, 0, 1);
  Missions().CheckListDailyMissions("dailymission", 0, 0, 0, 0);
  EXPECT_EQ(Mission("m_Versus").current, 5);
  EXPECT_EQ(Mission("m_Versus").completed, 1);
  EXPECT_EQ(Mission("m_Survival").current, 0);
  Missions().CheckListDailyMissions("dailymission", 0, 0, 2, 0);

  Click(Screen(ButtonID::home), "btnDailyMission");
  ASSERT_EQ(TopDialog(), "dialogue_dailymission");
  EXPECT_EQ(Widget<Text>(Row(1), "txtProgress").text, "5/5");
  EXPECT_TRUE(Widget<Button>(Row(1), "btnClaim").interactable);
  EXPECT_FALSE(Widget<Button>(Row(5), "btnClaim").interactable);
  EXPECT_TRUE(Row(5).find("iconDiamond")->activeSelf());

  const std::int32_t zeni = profile().mZeni;
  Click(Row(1), "btnClaim");
  EXPECT_EQ(profile().mZeni, zeni + 5);
  EXPECT_EQ(DialogText(), "You claimed 5 Zeni!");
  CloseOk();
  EXPECT_EQ(Widget<Text>(Row(1), "btnClaim/Text").text, "CLAIMED");
  EXPECT_EQ(Mission("m_Finish_All").current, 1);
  Click(Row(1), "btnClaim");
  EXPECT_EQ(profile().mZeni, zeni + 5) << "a claimed mission pays once";

  for (int i = 2; i <= 4; ++i) {
    Click(Row(i), "btnClaim");
    CloseOk();
  }
  EXPECT_EQ(Mission("m_Finish_All").current, 4);
  EXPECT_EQ(Mission("m_Finish_All").completed, 1);
  EXPECT_TRUE(MissionDot()) << "the fifth waits to be claimed";
  const std::int32_t diamonds = profile().mDiamond;
  Click(Row(5), "btnClaim");
  EXPECT_EQ(profile().mDiamond, diamonds + 10);
  EXPECT_EQ(Mission("m_Finish_All").completed, -1);
  EXPECT_FALSE(MissionDot());
  CloseOk();
  Click(Dialog(DialogueID::dialogue_dailymission), "Panel/btnExit");
  EXPECT_EQ(TopDialog(), "dialogue_dailymission") << "the panel slides out first";
  engine().stepFrames(40);
  EXPECT_EQ(TopDialog(), "none");

  // The stored record is what was shown; still yesterday's set while this run lasts
  // past midnight; a start the next day (New Year's day, day 1) makes a fresh set.
  const std::string saved = store().getString(key, "");
  clock().advanceSeconds(20 * 60);
  Missions().CheckListDailyMissions("dailymission", 1, 0, 0, 0);
  Close();
  Start(kDay1 + 20 * 60 * kTicksPerSecond);
  EXPECT_NE(Missions().keyDailyMission, key);
  EXPECT_EQ(Mission("m_Versus").current, 0);
  EXPECT_NE(saved.find(R"({"id":"m_Finish_All","completed":-1,"total":4,"current":4,"reward":10,)"), std::string::npos)
      << saved;
}

TEST_F(DailyTest, AnUnreadableMissionsRecordIsKeptAsideAndAFreshOneUsed) {
  Start(kDay1);
  const std::string key = "mDailyMission" + Clock::dateTextOf(kDay1);
  ASSERT_TRUE(store().setString(key, R"({"dailyMissionsList":[{"id":"dailymission","infos":[]}]})"));
  const std::int32_t zeni = profile().mZeni;
  Close();
  Start(kDay1);
  EXPECT_EQ(Mission("m_Spin").total, 5);
  bool kept = false;
  for (const std::string& k : store().keys())
    kept = kept || (k.rfind(key + ".unreadable.", 0) == 0 &&
                    store().getString(k, "") == R"({"dailyMissionsList":[{"id":"dailymission","infos":[]}]})");
  EXPECT_TRUE(kept);
  EXPECT_EQ(profile().mZeni, zeni) << "nothing else lost";
}

TEST_F(DailyTest, AWeekOfDailyRewardsWithASkippedDayThenNeverAgain) {
  auto day = [](int n) { return kDay1 + static_cast<Ticks>(n) * kTicksPerDay; };
  GameObject* rewards = nullptr;
  auto open = [&](int n) {
    Start(day(n));
    rewards = &Screen(ButtonID::dailyrewards);
    return ui().CompareToCurrent(ButtonID::dailyrewards);
  };
  ASSERT_TRUE(open(0));
  EXPECT_EQ(profile().mDailyRegisted, 1);
  const std::int32_t zeni = profile().mZeni;
  Click(*rewards, "btnClaim");
  EXPECT_EQ(DialogText(), "Your daily reward: 50 Zeni!!!");
  EXPECT_EQ(profile().mZeni, zeni + 50);
  EXPECT_TRUE(ui().CompareToCurrent(ButtonID::home));
  // The claim's key holds the day of the year (30 December: 364); the next day opens.
  ASSERT_TRUE(open(1)) << "a new day opens the calendar";
  EXPECT_TRUE(store().hasKey("dailyreward364"));
  EXPECT_TRUE(rewards->find("Day1/bg_claimed")->activeSelf());
  Close();  // left without claiming
  ASSERT_TRUE(open(1)) << "the same day again: still open, registered once";
  EXPECT_EQ(profile().mDailyRegisted, 2);
  Close();
  // New Year's day is skipped; 2 January (day 2 of the year) pays two days at once.
  ASSERT_TRUE(open(3));
  EXPECT_EQ(profile().mDailyRegisted, 3);
  Click(*rewards, "btnClaim");
  EXPECT_EQ(DialogText(), "Your daily reward: 5 Diamond!!! 100 Zeni!!!");
  EXPECT_TRUE(store().hasKey("dailyreward2"));
  ASSERT_FALSE(open(3)) << "claimed today";
  for (int n = 4; n <= 7; ++n) {
    ASSERT_TRUE(open(n)) << n;
    Click(*rewards, "btnClaim");
    if (n == 5) {
      EXPECT_NE(DialogText().find("  NIMREL!!!"), std::string::npos);
    }
  }
  EXPECT_TRUE(profile().mOwnedHero.CheckIsOwned("nimrel"));
  EXPECT_EQ(profile().mDailyRewardeds, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_FALSE(open(8)) << "after seven paid days never again";
  EXPECT_FALSE(open(400));
}

}  // namespace
}  // namespace tempest

namespace tempest {
namespace {

// What a kill can leave: every payment below is one commit with what it pays for,
// so a run killed at any moment has both or neither.
TEST_F(DailyTest, EachPaymentIsOneCommitWithWhatItPaysFor) {
  Start(kDay1);
  int before = commits();
  Click(Screen(ButtonID::dailyrewards), "btnClaim");
  EXPECT_EQ(commits() - before, 1) << "the calendar: the zeni, the paid day and the day's marker";
  EXPECT_EQ(stored().mDailyRewardeds, std::vector<std::string>{"1"});
  CloseOk();

  for (int i = 0; i < 5; ++i) Missions().CheckListDailyMissions("dailymission", 1, 0, 0, 0);
  Click(Screen(ButtonID::home), "btnDailyMission");
  before = commits();
  const std::int32_t zeni = profile().mZeni;
  Click(Row(1), "btnClaim");
  EXPECT_EQ(commits() - before, 1) << "a claim: the zeni and the claimed mission";
  EXPECT_EQ(stored().mZeni, zeni + 5);
  CloseOk();
  Click(Dialog(DialogueID::dialogue_dailymission), "Panel/btnExit");

  // A paid spin: the charge is not stored while the wheel turns; the award comes
  // with it in one save.
  profile().mZeni = 40;
  ASSERT_TRUE(CSingleTons::sUserManager()->SaveData());
  store().setString("LastFreeSpin", std::to_string(kDay1));  // no free spin now
  Click(Screen(ButtonID::home), "btnLuckySpin");
  Click(Screen(ButtonID::luckyspin), "Panel/btnSpin");
  EXPECT_EQ(profile().mZeni, 10);
  EXPECT_EQ(stored().mZeni, 40) << "killed now: neither charged nor paid";
  engine().stepFrames(4 * 60 + 5);
  const UserInformation after = stored();
  EXPECT_TRUE(after.mZeni > 10 || after.mDiamond > 0 || after.mOwnedHero.CheckIsOwned("ozzi"));
  EXPECT_EQ(after.mZeni, profile().mZeni);
}

}  // namespace
}  // namespace tempest

namespace tempest {
namespace {

TEST_F(DailyTest, AMarkerOfTheWrongKindIsKeptAsideAndTheDayCountsOnce) {
  Start(kDay1);
  EXPECT_EQ(profile().mDailyRegisted, 1);
  const std::string key = "registed" + Clock::dateTextOf(kDay1);
  ASSERT_TRUE(store().setInt(key, 7));  // not the marker's text
  Close();
  Start(kDay1);
  EXPECT_EQ(profile().mDailyRegisted, 1) << "the day was registered: not counted again";
  EXPECT_EQ(store().getString(key, ""), "registed");
  bool kept = false;
  for (const std::string& k : store().keys())
    kept = kept || (k.rfind(key + ".unreadable.", 0) == 0 && store().getInt(k) == 7);
  EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace tempest
