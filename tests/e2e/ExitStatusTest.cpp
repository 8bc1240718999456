// The real binary's exit status where what was asked cannot be done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

// A folder that does not exist is known before anything runs.
TEST(ExitStatus, AScreenshotIntoAMissingFolderIsRefusedFirst) {
  TempDir dir;
  const std::string shot = (dir.path() / "no-such-folder" / "shot.png").string();
  for (const std::string& target : {shot, dir.path().string()}) {
    const GameRun run = runGame({"--headless", "--ui-demo", "--frames", "3", "--screenshot", target}, dir.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("tempest: cannot write the screenshot to " + target), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data")) << "nothing ran";
  }
}

// A file name longer than a file system allows passes the folder check and fails
// only when the picture is written, after the frames or after the script.
TEST(ExitStatus, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  const std::string shot = (dir.path() / (std::string(300, 'a') + ".png")).string();
  const std::string script = (dir.path() / "short.txt").string();
  std::ofstream(script) << "frames 2\n";
  for (const std::vector<std::string>& run : {std::vector<std::string>{"--frames", "3"},
                                              std::vector<std::string>{"--script", script}}) {
    std::vector<std::string> args{"--headless", "--ui-demo", "--screenshot", shot};
    args.insert(args.end(), run.begin(), run.end());
    const GameRun ran = runGame(args, dir.path());
    EXPECT_EQ(ran.status, 1) << run[0] << ": " << ran.output;
    EXPECT_NE(ran.output.find("cannot write"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find(shot), std::string::npos) << ran.output;
  }
}

}  // namespace
}  // namespace tempest::testing
