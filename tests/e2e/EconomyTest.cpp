// The daily rewards, the lucky spin and the home screen's marks through the real
// binary, with the clock control: a free spin, its period, New Year's Eve into New
// Year's day across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

// The scripts click through the calendar, the home screen and the spin, and their expectations are
// checked inside the binary, so on this side a zero exit status means that they all held. The
// first case keeps one folder for two fight-free runs and a `profile show`, so the saved profile
// carries the claimed day from one process to the next. The second starts with a new folder and
// therefore claims its reward before it turns to the spin.
constexpr const char* kUi = "Ref_GameObjects/UIManager/";
constexpr const char* kOk = "Ref_GameObjects/DialogueManager/dialogue_ok/Panel/";

TEST(Economy, ACalendarDayAFreeSpinItsPeriodAndTheNextDayAcrossNewYear) {
  TempDir dir;
  const std::string ui = kUi, ok = kOk;
  // The two clock steps bracket the period: after 880 seconds the button still shows spin_now, and
  // after 880 + 20 = 900 seconds it shows free_spin.
  const std::string eve = write(dir.path() / "eve.txt", R"(frames 20
expect-screen dailyrewards
click )" + ui + R"(dailyrewards/btnClaim
frames 2
expect )" + ok + R"(txtContent text "Your daily reward: 50 Zeni!!!"
click )" + ok + R"(btnOK
frames 2
expect-screen home
expect )" + ui + R"(home/btnLuckySpin/luckySpinDot visible true
expect )" + ui + R"(home/txtTimerLuckySpin text "FREE SPIN"
click btnLuckySpin
frames 2
expect )" + ui + R"(luckyspin/Panel/btnSpin/free_spin visible true
click )" + ui + R"(luckyspin/Panel/btnSpin
frames 2
expect )" + ui + R"(luckyspin/m_panel visible true
seconds 4.2
expect-dialog dialogue_ok
click )" + ok + R"(btnOK
frames 2
expect )" + ui + R"(luckyspin/Panel/btnSpin/spin_now visible true
clock advance 880
frames 2
expect )" + ui + R"(luckyspin/Panel/btnSpin/spin_now visible true
clock advance 20
frames 2
expect )" + ui + R"(luckyspin/Panel/btnSpin/free_spin visible true
click )" + ui + R"(luckyspin/btnBack
frames 2
expect )" + ui + R"(home/btnLuckySpin/luckySpinDot visible true
quit
)");
  // The 900 seconds advanced in the script take 23:40 to about 23:55, so this run stays within one
  // calendar day.
  const GameRun first = runGame({"--headless", "--offline", "--clock", "2026-12-31 23:40:00", "--script", eve}, dir.path());
  ASSERT_EQ(first.status, 0) << first.output;

  // New Year's day: the calendar opens again and pays its second day.
  const std::string day = write(dir.path() / "day.txt", R"(frames 20
expect-screen dailyrewards
expect )" + ui + R"(dailyrewards/Day1/bg_claimed visible true
click )" + ui + R"(dailyrewards/btnClaim
frames 2
expect )" + ok + R"(txtContent text "Your daily reward: 5 Diamond!!!"
quit
)");
  // The clock starts only 25 minutes after the first run's start, so it is the change of date that
  // opens the calendar, not a full day gone by.
  const GameRun second = runGame({"--headless", "--offline", "--clock", "2027-01-01 00:05:00", "--script", day}, dir.path());
  ASSERT_EQ(second.status, 0) << second.output;
  const GameRun shown = runGame({"profile", "show"}, dir.path());
  EXPECT_NE(shown.output.find("\"mDailyRegisted\": 2"), std::string::npos) << shown.output;
}

TEST(Economy, ASpinForAVideoOfflineSaysSo) {
  TempDir dir;
  const std::string ui = kUi, ok = kOk;
  const std::string offline = write(dir.path() / "offline.txt", R"(frames 20
click )" + ui + R"(dailyrewards/btnClaim
frames 2
click )" + ok + R"(btnOK
frames 2
click btnLuckySpin
frames 2
click btnWatchAdsFreeSpin
frames 2
expect )" + ok + R"(txtContent text "Dont have internet connection! Please try later!"
quit
)");
  const GameRun off = runGame({"--headless", "--offline", "--script", offline}, dir.path());
  // An unmet expectation would end the run with a status other than 0, so this also covers the
  // message in the dialogue.
  EXPECT_EQ(off.status, 0) << off.output;
}

}  // namespace
}  // namespace tempest::testing
