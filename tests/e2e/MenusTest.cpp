// The game as a player starts it: the start-up chain to the home screen, the screens
// and the back action, driven through the real binary, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LocalServer.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

// The positions of `lines` in `text`, each searched after the one before; npos for
// the first one missing.
std::size_t inOrder(const std::string& text, const std::vector<std::string>& lines) {
  // An empty list returns 0 and a full match returns the end of the last line found, so callers
  // should compare the result with npos only.
  std::size_t at = 0;
  for (const std::string& line : lines) {
    at = text.find(line, at);
    if (at == std::string::npos) return at;
    // Moving past the match means a repeated entry needs a second occurrence. The quick fight test
    // relies on this: it lists waiting_room, home, waiting_room, and one waiting_room line cannot
    // count for both.
    at += line.size();
  }
  return at;
}

// Neither path ends in a slash, so a script can use it alone to check visibility or add
// "/Panel/..." to reach a child.
constexpr const char* kQuitPath = "Ref_GameObjects/DialogueManager/dialogue_quitgame";
constexpr const char* kHomePath = "Ref_GameObjects/UIManager/home";
// The run gets no script and no frame count, so the binary has to end by itself: runGame waits for
// the process without a time limit. The listed messages must appear in this order, though other
// output may come between them.
TEST(Menus, HeadlessStartRunsTheChainToHomeAndSavesTheProfile) {
  TempDir dir;
  const GameRun run = runGame({"--headless", "--offline"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(inOrder(run.output, {"Creating -> UserManager", "completedMethod: 1", "Creating -> DialogueManager",
                                 "DialogueManager -> start", "completedMethod: 2", "Creating -> UIManager",
                                 "completedMethod: 3", "Creating -> CameraManager", "completedMethod: 4",
                                 "Creating -> SoundManager", "completedMethod: 5", "Creating -> GameServices",
                                 "completedMethod: 6", "Complete All ", "Scene loaded: home"}),
            std::string::npos)
      << run.output;
  // A second process on the same directory reads the profile back, so the check covers what
  // reached the disk and not what the first run held in memory.
  const GameRun shown = runGame({"profile", "show"}, dir.path());
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_NE(shown.output.find("\"mIsCompleteTutorial\": true"), std::string::npos) << shown.output;
}

// Two ways back are covered: the shop closes by its own button, settings by the script's back
// command. Each must hide the screen it leaves and bring home up again, without opening a dialog
// after settings.
TEST(Menus, HomeButtonsOpenTheirScreensAndBackReturns) {
  TempDir dir;
  const std::string script = write(dir.path() / "screens.txt", std::string(kPastDailyReward) + std::string(R"(expect )") + kHomePath + R"( visible true
click btnShop
frames 2
expect Ref_GameObjects/UIManager/shop/txtTitle text SHOP
click Ref_GameObjects/UIManager/shop/btnBack
frames 2
expect Ref_GameObjects/UIManager/shop visible false
expect )" + kHomePath + R"( visible true
click btnSettings
frames 2
expect-screen settings
back
expect-screen home
expect Ref_GameObjects/UIManager/settings visible false
expect-dialog none
click btnPlay
frames 2
expect Ref_GameObjects/UIManager/selectmode visible true
quit
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  // A failed expect ends the run with status 1, so this one check stands for every expect in the
  // script. The output is attached because it names the step that failed.
  EXPECT_EQ(run.status, 0) << run.output;
}

// The first escape asks, Cancel closes the question, and an escape ten seconds later quits without
// asking again. The last expect is there to fail the run if the game is still alive to read it, so
// status 0 together with the quit message shows that the second escape ended it.
TEST(Menus, BackAtHomeAsksThenCancelThenBackLaterQuits) {
  TempDir dir;
  const std::string script = write(dir.path() / "quit.txt", std::string(kPastDailyReward) + std::string(R"(key escape tap
frames 2
expect )") + kQuitPath + R"( visible true
expect )" + kQuitPath + R"(/Panel/txtContent text "DO YOU WANT TO QUIT THE APPLICATION?"
click )" + kQuitPath + R"(/Panel/btnCancel
frames 2
expect )" + kQuitPath + R"( visible false
seconds 10
key escape tap
frames 5
expect txtLogo text "never read: the game has quit"
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("quit the application"), std::string::npos) << run.output;
}

// The counterpart of the ten second wait above: here only 14 frames separate the two backs, and
// the second must neither quit nor close the question. OK on the question then ends the game.
TEST(Menus, BackTwiceWithinAFewFramesKeepsTheQuestionOpen) {
  TempDir dir;
  const std::string script = write(dir.path() / "twice.txt", std::string(kPastDailyReward) + std::string(R"(back
frames 14
back
expect-dialog dialogue_quitgame
expect )") + kQuitPath + R"( visible true
dump )" + (dir.path() / "still-running.json").string() + R"(
click )" + kQuitPath + R"(/Panel/btnOK
frames 2
expect txtLogo text "never read: the game has quit"
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  // Status 0 cannot tell an early quit from a finished script, since quitting also exits with 0.
  // The dump comes after the second back, so the file exists only if the game outlived it.
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "still-running.json")) << "the second back did not quit";
  std::ifstream dump(dir.path() / "still-running.json");
  const std::string state((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
  EXPECT_NE(state.find("\"currentScreen\": \"home\""), std::string::npos) << state.substr(0, 2000);
  EXPECT_NE(run.output.find("quit the application"), std::string::npos) << "OK on the question quits: " << run.output;
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

// A file that cannot be opened gives an empty string, so a dump that was not written shows up as a
// failed find in the caller.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Three processes share one data directory: the first changes both switches, the second checks
// them after a restart and turns only the music back on, and the third prints the saved profile.
TEST(Menus, MusicAndSoundSwitchesTakeEffectAtOnceAndStayAfterARestart) {
  TempDir dir;
  const std::string settings = "Ref_GameObjects/UIManager/settings/Panel/";
  const std::string first = write(dir.path() / "first.txt", std::string(kPastDailyReward) + R"(dump )" + (dir.path() / "before.json").string() + R"(
click btnSettings
frames 2
expect )" + settings + R"(btnOffBgMusic visible false
click )" + settings + R"(btnOnBgMusic
frames 2
expect )" + settings + R"(btnOffBgMusic visible true
click )" + settings + R"(btnOnSound
frames 2
expect )" + settings + R"(btnOffSound visible true
dump )" + (dir.path() / "after.json").string() + R"(
quit
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", first}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // The state before the click is the baseline: without it, a game that had not started its music
  // at all would pass the check for silence below.
  EXPECT_NE(readFile(dir.path() / "before.json").find("\"musicPlaying\": true"), std::string::npos);
  const std::string after = readFile(dir.path() / "after.json");
  EXPECT_NE(after.find("\"musicPlaying\": false"), std::string::npos);
  EXPECT_NE(after.find("\"masterVolume\": 0"), std::string::npos);

  // Restarted: the music stays off, the sound silent, and the switches say so.
  const std::string second = write(dir.path() / "second.txt", R"(frames 20
dump )" + (dir.path() / "restarted.json").string() + R"(
click btnSettings
frames 2
expect )" + settings + R"(btnOffBgMusic visible true
expect )" + settings + R"(btnOffSound visible true
click )" + settings + R"(btnOffBgMusic
frames 2
expect )" + settings + R"(btnOffBgMusic visible false
quit
)");
  const GameRun again = runGame({"--headless", "--offline", "--script", second}, dir.path());
  // The second script starts without kPastDailyReward because the first run has already claimed
  // the reward in this directory. Its dump comes before any click, so it shows what the saved
  // settings alone produce.
  ASSERT_EQ(again.status, 0) << again.output;
  const std::string restarted = readFile(dir.path() / "restarted.json");
  EXPECT_NE(restarted.find("\"musicPlaying\": false"), std::string::npos);
  EXPECT_NE(restarted.find("\"masterVolume\": 0"), std::string::npos);
  const GameRun shown = runGame({"profile", "show"}, dir.path());
  // The second run switched the music back on and left the sound alone, so 1 and 0 show that the
  // two settings are saved separately.
  EXPECT_NE(shown.output.find("\"mBGMusic\": 1"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("\"mSound\": 0"), std::string::npos) << shown.output;
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

// Follows one player through two fights. The tap button must stay hidden until loading has run,
// escape must both open and close the pause dialog, and the p key must open it too. The tutorial
// appears in the first fight and must stay away in the second.
TEST(Menus, QuickFightThroughLoadingAndPauseBackToHome) {
  TempDir dir;
  const std::string ui = "Ref_GameObjects/UIManager/";
  const std::string dialogs = "Ref_GameObjects/DialogueManager/";
  const std::string script = write(dir.path() / "fight.txt", std::string(kPastDailyReward) + R"(click btnQuickFight
frames 5
expect )" + ui + R"(loading visible true
expect )" + ui + R"(home visible false
expect )" + ui + R"(loading/btnTapToContinue visible false
seconds 3.5
expect )" + ui + R"(loading/btnTapToContinue visible true
expect )" + ui + R"(loading/gLoadingBar visible false
click btnTapToContinue
frames 2
expect )" + ui + R"(loading visible false
expect )" + ui + R"(gameplay visible true
expect )" + dialogs + R"(dialogue_tutorials visible true
click )" + dialogs + R"(dialogue_tutorials/Panel/btnBack
seconds 3
key escape tap
frames 2
expect )" + dialogs + R"(dialogue_pause visible true
expect )" + dialogs + R"(dialogue_pause/Panel/btnQuit/Text text EXIT
key escape tap
frames 2
expect )" + dialogs + R"(dialogue_pause visible false
key p tap
frames 2
expect )" + dialogs + R"(dialogue_pause visible true
click btnQuit
frames 3
expect )" + ui + R"(gameplay visible false
expect )" + ui + R"(home visible true
dump )" + (dir.path() / "home.json").string() + R"(
click btnQuickFight
seconds 3.5
click btnTapToContinue
frames 2
expect )" + dialogs + R"(dialogue_tutorials visible false
expect )" + ui + R"(gameplay visible true
quit
)");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // The start-up loads home as well, but before the first waiting_room, so it cannot satisfy the
  // middle entry. Only the return from the paused fight can.
  EXPECT_NE(inOrder(run.output, {"Scene loaded: waiting_room", "Scene loaded: home", "Scene loaded: waiting_room"}),
            std::string::npos)
      << run.output;
  const std::string home = readFile(dir.path() / "home.json");
  EXPECT_NE(home.find("\"currentScreen\": \"home\""), std::string::npos);
  const std::size_t stack = home.find("\"screensQueue\": [");
  // This must stop the test when the key is absent, because substr throws when it is given npos as
  // its start.
  ASSERT_NE(stack, std::string::npos);
  // The text from the key up to the closing bracket holds a comma only if the list has two or more
  // entries: "home" alone has none, while "gameplay", "home" has one. A screen left behind by the
  // fight would show up here.
  EXPECT_EQ(home.substr(stack, home.find(']', stack) - stack).find(','), std::string::npos) << "home alone";
  EXPECT_NE(home.find("\"musicPlaying\": true"), std::string::npos) << "the menu music is back";
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

TEST(Menus, AWrongScreenOrDialogFailsTheScriptNamingBoth) {
  TempDir dir;
  // kPastDailyReward takes up five lines of the script, so expect-dialog is the sixth and
  // expect-screen the seventh, which is the 7 in the message below. Adding a step to that constant
  // means changing the number.
  const std::string screen = write(dir.path() / "screen.txt", std::string(kPastDailyReward) + "expect-dialog none\nexpect-screen shop\n");
  const GameRun run = runGame({"--headless", "--offline", "--script", screen}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("screen.txt:7: expect-screen: expected \"shop\", got \"home\""), std::string::npos)
      << run.output;
  // This relies on the claim being saved even though the run above ended with status 1.
  const std::string dialog = write(dir.path() / "dialog.txt", "frames 20\nback\nexpect-dialog none\n");  // claimed above
  const GameRun open = runGame({"--headless", "--offline", "--script", dialog}, dir.path());
  EXPECT_EQ(open.status, 1);
  EXPECT_NE(open.output.find("dialog.txt:3: expect-dialog: expected \"none\", got \"dialogue_quitgame\""),
            std::string::npos)
      << open.output;
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

TEST(Menus, TheStartUpChecksTheConnectionOnceAndOnlyWhenOnline) {
  TempDir dir;
  LocalServer server;
  server.serve("/", 200, "<html>up</html>", "text/html");
  // The variable is set in the test's own process because runGame hands its environment on to the
  // game.
  setenv("TEMPEST_CONNECTIVITY_URL", (server.base() + "/").c_str(), 1);
  const std::string script = write(dir.path() / "net.txt", "frames 30\ndump " + (dir.path() / "on.json").string() + "\n");
  const GameRun online = runGame({"--headless", "--script", script}, dir.path());
  const GameRun offline = runGame({"--headless", "--offline", "--frames", "30"}, dir.path());
  // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
  // address set for later tests.
  unsetenv("TEMPEST_CONNECTIVITY_URL");
  ASSERT_EQ(online.status, 0) << online.output;
  EXPECT_NE(readFile(dir.path() / "on.json").find("\"internetConnected\": true"), std::string::npos);
  ASSERT_EQ(offline.status, 0) << offline.output;
  EXPECT_NE(offline.output.find("connectivity check: offline"), std::string::npos) << offline.output;
  // Both runs were given the same address, so one hit is one from the online run plus none from
  // the offline run.
  EXPECT_EQ(server.hits(), 1) << "one check a run, none offline";
}

}  // namespace
}  // namespace tempest::testing
