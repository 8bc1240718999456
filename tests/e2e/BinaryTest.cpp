// The real binary, headless, driven by a script: what a tester runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"
#include "platform/render/Surface.h"


namespace tempest::testing {
namespace {

// Every case makes a temporary folder, starts the binary there through runGame and judges the run
// by its exit status. Where needed it also searches the output for a message or opens the files
// the run left behind. Status 0 stands for a completed run, 1 for an expectation that failed while
// the script ran, and 2 for a script that was refused.
TEST(GameBinary, UiDemoScriptClicksChecksDumpsAndScreenshots) {
  TempDir dir;
  const std::string shot = (dir.path() / "demo.png").string();
  const std::string dump = (dir.path() / "state.json").string();
  const std::string script = write(dir.path() / "demo.txt", R"(# the demo answers clicks
frames 5
expect Canvas/ButtonsPanel/Clicks text CLICKS: 0
click btnPlay
click btnPlay
frames 1
expect Clicks text CLICKS: 2
expect btnDisabled interactable false
expect btnPlay visible true
key tab tap
screenshot )" + shot + R"(
dump )" + dump + "\n");
  const GameRun run = runGame({"--headless", "--ui-demo", "--script", script}, dir.path());
  // Fatal on purpose: without a completed run there is no picture or dump to inspect below.
  ASSERT_EQ(run.status, 0) << run.output;
  std::string error;
  const std::optional<Surface> png = Surface::loadImage(shot, &error);
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width(), 1280);
  EXPECT_EQ(png->height(), 720);
  std::ifstream in(dump);
  std::stringstream json;
  json << in.rdbuf();
  EXPECT_NE(json.str().find("\"ui_demo\""), std::string::npos);
  EXPECT_NE(json.str().find("CLICKS: 2"), std::string::npos);
}

TEST(GameBinary, AFailingExpectationExitsWithOneAndNamesTheLine) {
  TempDir dir;
  const std::string script = write(dir.path() / "fail.txt", "frames 2\nexpect btnPlay text STOP\n");
  const GameRun run = runGame({"--headless", "--ui-demo", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("fail.txt:2: expect btnPlay text: expected \"STOP\", got \"PLAY\""), std::string::npos)
      << run.output;
}

TEST(GameBinary, ABadScriptIsRefusedBeforeAnythingRuns) {
  TempDir dir;
  // The first line is a valid command, so status 2 shows that the whole script is checked before
  // its first line is carried out.
  const std::string script = write(dir.path() / "bad.txt", "frames 2\nfrobnicate\n");
  const GameRun run = runGame({"--headless", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("bad.txt:2: unknown command 'frobnicate'"), std::string::npos) << run.output;
}

// A script that cannot be read as one is an error before anything runs, never an
// empty script that passes.
TEST(GameBinary, AScriptPathThatIsNoFileIsRefused) {
  TempDir dir;
  // Neither path is a regular file. Reading /dev/zero never reaches an end, so a reader that only
  // looked for the end of the file would not return.
  for (const std::string& path : {dir.path().string(), std::string("/dev/zero")}) {
    const GameRun run = runGame({"--headless", "--script", path}, dir.path());
    EXPECT_EQ(run.status, 2) << run.output;
    // The match stops after "it is " because the reason that follows depends on the kind of path.
    EXPECT_NE(run.output.find("tempest: cannot read script " + path + ": it is "), std::string::npos) << run.output;
  }
}

// A font that cannot be used falls back to the default; the game still starts.
TEST(GameBinary, AFontPathThatIsAFolderStillStarts) {
  TempDir dir;
  ::setenv("TEMPEST_FONT", dir.path().c_str(), 1);
  const GameRun run = runGame({"--headless", "--ui-demo", "--frames", "2"}, dir.path());
  ::unsetenv("TEMPEST_FONT");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("font " + dir.path().string() + " cannot be used: it is a folder"), std::string::npos)
      << run.output;
}

TEST(GameBinary, FramesThenScreenshotWritesTheLastFrame) {
  TempDir dir;
  const std::string shot = (dir.path() / "last.png").string();
  const GameRun run = runGame({"--headless", "--ui-demo", "--frames", "3", "--screenshot", shot}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // file_size throws when the file is missing, which also fails the case. The lower bound rules
  // out an empty or cut-off picture.
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
}  // namespace tempest::testing
