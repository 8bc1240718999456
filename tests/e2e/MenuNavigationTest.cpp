// Getting about the menus as a player with a gamepad does, scripts naming widgets by
// their screen, and the fighters shown on the screens that show them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

TEST(MenuNavigation, PadBGoesBackInTheMenusButNotInAFight) {
  TempDir dir;
  const std::string script = write(dir.path() / "pad.txt", std::string(kPastDailyReward) + R"(click home/btnSettings
expect-screen settings
click settings/btnOnBgMusic
expect settings/btnOffBgMusic visible true
pad b tap
expect-screen home
expect settings visible false
pad b tap
expect-dialog dialogue_quitgame
pad b tap
expect-dialog dialogue_quitgame
click dialogue_quitgame/btnCancel
expect-dialog none
click home/btnQuickFight
seconds 3.5
click loading/btnTapToContinue
click dialogue_tutorials/btnBack
seconds 3
pad b tap
frames 2
expect-dialog none
expect-screen gameplay
key escape tap
expect-dialog dialogue_pause
quit
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(MenuNavigation, AShortPathNamesTheWidgetOrSaysWhyNot) {
  TempDir dir;
  const std::string missing = write(dir.path() / "missing.txt", "frames 20\nclick settings/btnNoSuchThing\n");
  const GameRun run = runGame({"--headless", "--offline", "--script", missing}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("missing.txt:2: click settings/btnNoSuchThing: no object named 'btnNoSuchThing' in "
                            "Ref_GameObjects/UIManager/settings"),
            std::string::npos)
      << run.output;
  const std::string twice = write(dir.path() / "twice.txt", "frames 20\nclick settings/Text\n");
  const GameRun ambiguous = runGame({"--headless", "--offline", "--script", twice}, dir.path());
  EXPECT_EQ(ambiguous.status, 1);
  EXPECT_NE(ambiguous.output.find("objects are named 'Text' in Ref_GameObjects/UIManager/settings: use a longer path"),
            std::string::npos)
      << ambiguous.output;
}

// Leaving the daily rewards keeps their fighter's display on until the next screen
// change, so the first check of the others waits for one.
TEST(MenuNavigation, HomeShowsItsTwoFightersAndOtherScreensNone) {
  TempDir dir;
  const std::string script = write(dir.path() / "displays.txt", std::string(kPastDailyReward) + R"(expect tarvo_model visible true
expect pemdo_model visible true
expect home/imgFighter_tarvo visible true
click home/btnShop
frames 2
expect tarvo_model visible false
expect pemdo_model visible false
back
frames 2
expect tarvo_model visible true
expect pemdo_model visible true
expect nimrel_model visible false
quit
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
}  // namespace tempest::testing
