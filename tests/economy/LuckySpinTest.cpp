// The lucky spin as a player meets it: the weighted draw, the turn to the drawn
// sector, free, paid and video spins, the doubled award, the free-spin period by
// the clock, and home's dot and countdown agreeing with the wheel.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "economy/EconomyFixture.h"
#include "economy/Home.h"
#include "economy/LuckySpin.h"
#include "profile/DailyMissionManager.h"

namespace tempest {
namespace {

using testing::GameRunTest;

const Ticks kTen = Clock::ticksOf(2026, 3, 10, 10, 0, 0);

class LuckySpinTest : public GameRunTest {
 protected:
  void StartAt(Ticks now) {
    Start(now);
    testing::PastDailyReward(*this, ui(), Screen(ButtonID::dailyrewards), dialogs());
  }
  LuckySpin& Spin() { return *Screen(ButtonID::luckyspin).getComponent<LuckySpin>(); }
  Home& HomeScreen() { return *Screen(ButtonID::home).getComponent<Home>(); }
  void Open() {
    Click(Screen(ButtonID::home), "btnLuckySpin");
    ASSERT_TRUE(ui().CompareToCurrent(ButtonID::luckyspin));
  }
  // Runs frames until the wheel has stopped (4 s and a frame).
  void Turn() { engine().stepFrames(4 * 60 + 5); }
  float WheelAngle() {
    return Screen(ButtonID::luckyspin).find("Wheel/m_circle")->transform().localEulerAngles().z;
  }
  std::string Shown(const char* path) { return Widget<Text>(Screen(ButtonID::luckyspin), path).text; }
};

TEST_F(LuckySpinTest, DrawsFollowTheWeightsAndBoundariesAreInclusive) {
  StartAt(kTen);
  LuckySpin& spin = Spin();
  struct Case {
    int r;
    RewardType type;
    int amount;
  };
  for (Case c : {Case{0, RewardType::character, 0}, {1, RewardType::diamond, 50}, {50, RewardType::diamond, 50},
                 {51, RewardType::diamond, 25}, {150, RewardType::diamond, 25}, {151, RewardType::diamond, 5},
                 {350, RewardType::diamond, 5}, {351, RewardType::zeni, 100}, {400, RewardType::zeni, 100},
                 {401, RewardType::zeni, 30}, {500, RewardType::zeni, 30}, {501, RewardType::zeni, 20},
                 {700, RewardType::zeni, 20}, {701, RewardType::zeni, 10}, {1000, RewardType::zeni, 10}}) {
    const WheelSector* s = spin.SectorOfDraw(c.r);
    ASSERT_NE(s, nullptr) << c.r;
    EXPECT_EQ(s->type, c.type) << c.r;
    EXPECT_EQ(s->amount, c.amount) << c.r;
  }

  // 200 000 seeded draws. A sector of chance p gets about n·p of them with a standard
  // deviation of sqrt(n·p·(1−p)); five deviations (at most 0.3 % of the draws for the
  // largest sector) is far beyond chance for a fixed seed, while a sector whose range
  // were off by a tenth of its width would miss by more. The exact ranges are the
  // table above.
  engine().random().reseed(20261224);
  constexpr int kDraws = 200000;
  std::map<float, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[spin.CreateReward()];
  for (const WheelSector& s : spin.sectors) {
    const double p = (s.drawTo - s.drawFrom + 1) / 1001.0;
    const double expected = kDraws * p, sd = std::sqrt(kDraws * p * (1 - p));
    EXPECT_NEAR(counts[s.angle], expected, 5 * sd) << "sector at " << s.angle;
  }
}

TEST_F(LuckySpinTest, TheWheelAlwaysStopsOnTheDrawnSector) {
  StartAt(kTen);
  profile().mZeni = 100000;
  Open();
  LuckySpin& spin = Spin();
  engine().random().reseed(7);
  float previousRest = 0;
  for (int i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    Click(Screen(ButtonID::luckyspin), "Panel/btnSpin");
    ASSERT_TRUE(spin._isStarted);
    EXPECT_FLOAT_EQ(spin.AngleAt(0), previousRest) << "a spin starts where the last one rested";
    const WheelSector* drawn = spin.SectorOfDraw(spin.lastDraw);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FLOAT_EQ(spin._finalAngle, -(drawn->angle + 3600));
    Turn();
    ASSERT_FALSE(spin._isStarted);
    const float rest = -std::fmod(drawn->angle, 360.0f);
    EXPECT_FLOAT_EQ(spin._startAngle, rest == 0 ? 0.0f : rest);
    // The wheel's rotation is the final angle, i.e. the resting angle modulo a turn.
    EXPECT_NEAR(std::remainder(WheelAngle() - rest, 360.0f), 0.0f, 0.01f);
    EXPECT_EQ(spin.SectorAtRest(spin._startAngle), drawn);
    previousRest = spin._startAngle;
    while (TopDialog() != "none") CloseOk();
  }
}

TEST_F(LuckySpinTest, FreeThenPaidThenVideoSpinsAndADoubledAward) {
  StartAt(kTen);
  const std::int32_t startZeni = profile().mZeni;
  Open();
  LuckySpin& spin = Spin();
  GameObject& page = Screen(ButtonID::luckyspin);
  ASSERT_FALSE(store().hasKey("LastFreeSpin"));
  EXPECT_TRUE(page.find("Panel/btnSpin/free_spin")->activeSelf()) << "the first visit offers a free spin";
  EXPECT_TRUE(Widget<Button>(page, "Panel/btnSpin").interactable);

  // Free: nothing charged, the moment stored, home's dot gone and its countdown running.
  Click(page, "Panel/btnSpin");
  EXPECT_EQ(profile().mZeni, startZeni);
  EXPECT_EQ(store().getString("LastFreeSpin", ""), std::to_string(kTen));
  EXPECT_FALSE(spin.freeSpin.flag);
  EXPECT_FALSE(Screen(ButtonID::home).find("btnLuckySpin/luckySpinDot")->activeSelf());
  EXPECT_TRUE(page.find("Panel/btnSpin/spin_now")->activeSelf());
  EXPECT_TRUE(Screen(ButtonID::luckyspin).find("m_panel")->activeSelf()) << "touches blocked while it turns";
  Turn();
  EXPECT_FALSE(Screen(ButtonID::luckyspin).find("m_panel")->activeSelf());
  const std::int32_t afterFree = profile().mZeni;
  const std::int32_t diamondsAfterFree = profile().mDiamond;
  EXPECT_TRUE(afterFree > startZeni || diamondsAfterFree > 0 || profile().mOwnedHero.CheckIsOwned("ozzi"));
  EXPECT_NE(DialogText().find("Congratulations! You get "), std::string::npos);
  CloseOk();
  EXPECT_EQ(Shown("Panel/txtTimeFreeSpin").substr(0, 8), "Free on ");

  // Paid with exactly the cost: the top bar counts down to 0, then the award is added.
  profile().mZeni = 30;
  profile().mDiamond = 0;
  spin.UpdateTopBar();
  engine().random().reseed(3);
  Click(page, "Panel/btnSpin");
  EXPECT_EQ(profile().mZeni, 0);
  engine().stepFrames(40);
  EXPECT_EQ(Shown("ZeniBar/txtAmount"), "0");
  Turn();
  const WheelSector* drawn = spin.SectorOfDraw(spin.lastDraw);
  if (drawn->type == RewardType::zeni) {
    EXPECT_EQ(profile().mZeni, drawn->amount);
  }
  CloseOk();
  EXPECT_FALSE(Widget<Button>(page, "Panel/btnSpin").interactable) << "no zeni and no free spin: not pressable";
  Click(page, "Panel/btnSpin");
  EXPECT_FALSE(spin._isStarted);

  // A spin for a video is free and leaves the free-spin moment alone.
  const std::int32_t zeniBefore = profile().mZeni;
  page.sendMessage("VideoWatches");
  EXPECT_TRUE(spin._isStarted);
  EXPECT_EQ(profile().mZeni, zeniBefore);
  EXPECT_EQ(store().getString("LastFreeSpin", ""), std::to_string(kTen));
  Turn();
  CloseOk();

  // The ad offer's watch sets `ads` before its callback pays: a 10-zeni sector pays 20,
  // once, however often the callback runs.
  profile().mZeni = 100;
  spin._startAngle = -315;
  spin.ads = true;
  spin.RewardString();
  EXPECT_EQ(spin.rewardStr, "20 Zeni");
  // As a finished spin leaves it: its award waiting.
  spin.UpdateTopBar();
  const std::int32_t before = profile().mZeni;
  spin.TurnWheelAction(true);
  spin._finalAngle = -(315 + 3600);
  spin.ads = true;
  Turn();  // offline: paid at once, doubled
  EXPECT_EQ(profile().mZeni, before + 20);
  EXPECT_EQ(DialogText(), "Congratulations! You get 20 Zeni from Lucky Spin!!");
  EXPECT_FALSE(spin.ads);
  dialogs().DoCallBack();
  EXPECT_EQ(profile().mZeni, before + 20) << "never paid twice";
}

TEST_F(LuckySpinTest, EverySpinCountsForTheDailySpinMission) {
  StartAt(kTen);
  Open();
  profile().mZeni = 1000;
  LuckySpin& spin = Spin();
  for (int i = 0; i < 3; ++i) {
    spin.TurnWheel();
    Turn();
    while (TopDialog() != "none") CloseOk();
  }
  Screen(ButtonID::luckyspin).sendMessage("VideoWatches");
  Turn();
  const DailyMissionInfo* m =
      CSingleTons::sDailyMissionManager()->GetDailyMissionsList("dailymission")->GetDailyMission("m_Spin");
  EXPECT_EQ(m->current, 4);
}

TEST_F(LuckySpinTest, TheFreeSpinComesBackAfterMoreThan899SecondsOnBothScreens) {
  StartAt(kTen);
  Open();
  Spin().TurnWheel();
  Turn();
  while (TopDialog() != "none") CloseOk();
  Click(Screen(ButtonID::luckyspin), "btnBack");
  ASSERT_TRUE(ui().CompareToCurrent(ButtonID::home));
  Home& home = HomeScreen();
  engine().stepFrames(2);
  EXPECT_EQ(Widget<Text>(Screen(ButtonID::home), "txtTimerLuckySpin").text.size(), 5u);

  struct Case {
    double seconds;  // since the free spin
    const char* home;
    const char* wheel;
    bool free;
  };
  for (Case c : {Case{60, "13:59", "00:13:59", false}, {899, "00:00", "00:00:00", false}}) {
    clock().set(kTen + static_cast<Ticks>(c.seconds * kTicksPerSecond));
    home.UpdateRemaining();
    Spin().UpdateRemaining();
    EXPECT_EQ(home.freeSpin.remaining(), c.home) << c.seconds;
    EXPECT_EQ(Spin().freeSpin.remaining(), c.wheel) << c.seconds;
    EXPECT_EQ(home.IsFreeSpin(), c.free) << c.seconds;
  }
  clock().set(kTen + 899 * kTicksPerSecond + kTicksPerMillisecond);
  engine().stepFrames(2);
  EXPECT_TRUE(home.IsFreeSpin());
  EXPECT_TRUE(Screen(ButtonID::home).find("btnLuckySpin/luckySpinDot")->activeSelf());
  EXPECT_EQ(Widget<Text>(Screen(ButtonID::home), "txtTimerLuckySpin").text, "FREE SPIN");
  Open();
  EXPECT_TRUE(Screen(ButtonID::luckyspin).find("Panel/btnSpin/free_spin")->activeSelf());
}

TEST_F(LuckySpinTest, AStoredMomentInTheFutureCountsAsNowAcrossARestart) {
  StartAt(kTen);
  Close();
  // The clock was set back a day after a free spin: the wait starts again from now
  // (not for a day), and the stored moment is corrected.
  {
    auto opened = SqliteStore::open(dir_.path() / SqliteStore::kFileName);
    ASSERT_TRUE(opened);
    auto kv = std::move(opened).value();
    ASSERT_TRUE(kv->setString("LastFreeSpin", std::to_string(kTen + kTicksPerDay)) && kv->flush());
  }
  StartAt(kTen);
  Home& home = HomeScreen();
  EXPECT_FALSE(home.IsFreeSpin());
  EXPECT_EQ(store().getString("LastFreeSpin", ""), std::to_string(kTen));
  clock().advanceSeconds(900);
  engine().stepFrames(2);
  EXPECT_TRUE(home.freeSpin.flag) << "free 899 s after the clock went back, not a day later";
}

TEST_F(LuckySpinTest, ShowingAndHidingHomeKeepsOneTimer) {
  StartAt(kTen);
  for (int i = 0; i < 5; ++i) {
    Open();
    EXPECT_TRUE(Spin().freeSpin.running());
    Click(Screen(ButtonID::luckyspin), "btnBack");
    EXPECT_FALSE(Spin().freeSpin.running());
  }
  EXPECT_TRUE(HomeScreen().freeSpin.running()) << "home, under the page, keeps its one timer";
}

}  // namespace
}  // namespace tempest
