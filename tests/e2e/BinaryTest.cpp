// The real binary, headless, driven by a script: what a tester runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"

extern char** environ;

namespace tempest::testing {
namespace {

struct GameRun {
  int status = -1;
  std::string errors;
};

// Runs the game with these arguments; standard error is collected.
GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  // Saves go to the test's own folder, never to the user's data directory.
  std::vector<std::string> all{TEMPEST_BINARY, "--data-dir", (dir / "data").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errFile = (dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  GameRun run;
  if (posix_spawn(&pid, TEMPEST_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

std::string write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path.string();
}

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
  ASSERT_EQ(run.status, 0) << run.errors;
  SDL_Surface* png = IMG_Load(shot.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  SDL_FreeSurface(png);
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
  EXPECT_NE(run.errors.find("fail.txt:2: expect btnPlay text: expected \"STOP\", got \"PLAY\""), std::string::npos)
      << run.errors;
}

TEST(GameBinary, ABadScriptIsRefusedBeforeAnythingRuns) {
  TempDir dir;
  const std::string script = write(dir.path() / "bad.txt", "frames 2\nfrobnicate\n");
  const GameRun run = runGame({"--headless", "--script", script}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("bad.txt:2: unknown command 'frobnicate'"), std::string::npos) << run.errors;
}

TEST(GameBinary, FramesThenScreenshotWritesTheLastFrame) {
  TempDir dir;
  const std::string shot = (dir.path() / "last.png").string();
  const GameRun run = runGame({"--headless", "--ui-demo", "--frames", "3", "--screenshot", shot}, dir.path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_GT(std::filesystem::file_size(shot), 10000u);
}

}  // namespace
}  // namespace tempest::testing
