// The files the game writes besides its saves (recordings, screenshots, state dumps)
// as a hostile folder would test them: links, pipes and planted temporary files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string,
// so a missing file fails the content checks.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a 30-frame headless fight in its own game process, recording to the given file, and returns
// the exit status and output for the tests to compare.
GameRun recordFight(const fs::path& file, const fs::path& dir) {
  return runGame({"--headless", "--frames", "30", "fight", "--player", "tarvo", "--enemy", "pemdo", "--mode", "versus",
                  "--difficulty", "easy", "--autopilot", "--record", file.string()},
                 dir);
}

TEST(WrittenFiles, RecordRefusesWhatIsNotARegularFileAndNeverFollowsAPlantedLink) {
  TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep me";
  const fs::path pipe = dir.path() / "pipe";
  // Opening a pipe for writing blocks until a reader appears, so a recorder that simply opened its
  // target would hang here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path link = dir.path() / "link.json";
  fs::create_symlink(victim, link);
  for (const fs::path& refused : {pipe, link}) {
    const GameRun run = recordFight(refused, dir.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("tempest: cannot write the replay to " + refused.string()), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("fight:"), std::string::npos) << "refused before the fight: " << run.output;
  }
  EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(link));

  // A link where an earlier writer put its temporary file.
  const fs::path replay = dir.path() / "fight.json";
  // The recording itself must succeed here, with status 0 and a real replay. Writing through this
  // link would replace the victim's "keep me".
  fs::create_symlink(victim, dir.path() / "fight.json.part");
  const GameRun run = recordFight(replay, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(readFile(victim), "keep me");
  EXPECT_NE(readFile(replay).find("\"choices\""), std::string::npos);
}

TEST(WrittenFiles, ScriptScreenshotsAndDumpsRefuseALinkAndLeaveItsTargetAlone) {
  TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, dir.path() / "shot.png");
  fs::create_symlink(victim, dir.path() / "tree.json");
  for (const char* line : {"screenshot", "dump"}) {
    // Each command gets its own link, both to the same victim, so either one following its link
    // changes the text read back below.
    const fs::path target = dir.path() / (std::string(line) == "dump" ? "tree.json" : "shot.png");
    const fs::path script = dir.path() / "script.txt";
    // Opening the script truncates it, so the second round runs only its own command. The stream
    // is a temporary, closed at the end of the statement and so flushed before the game reads it.
    std::ofstream(script) << "frames 2\n" << line << " \"" << target.string() << "\"\n";
    const GameRun run = runGame({"--headless", "--ui-demo", "--script", script.string()}, dir.path());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("is a symbolic link"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(victim), "keep me") << line;
    EXPECT_TRUE(fs::is_symlink(target));
  }
}

}  // namespace
}  // namespace tempest::testing
