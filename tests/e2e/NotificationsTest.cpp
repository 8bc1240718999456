// The come-back reminder and `tempest notifications`, through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

// Runs the game binary several times against one temporary directory, so whatever a run knows of
// an earlier one has to come from files there. The first test follows the reminder through an
// empty list, two starts and a listing, with --clock fixing the time so that due times can be
// written out exactly. The second plants a broken schedule and compares text read back through
// readFile, which gives an empty string for a file that cannot be opened.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each start replaces the reminder: two starts an hour apart leave one, due four
// hours after the second; the list survives the runs and the command shows it.
TEST(Notifications, EachStartLeavesOneReminderDueFourHoursLater) {
  TempDir dir;
  const GameRun empty = runGame({"notifications"}, dir.path());
  EXPECT_EQ(empty.status, 0) << empty.output;
  EXPECT_EQ(empty.output, "no notifications pending\n");

  const GameRun first = runGame({"--headless", "--offline", "--clock", "2026-05-01 10:00:00"}, dir.path());
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("scheduled for 2026-05-01 14:00:00"), std::string::npos) << first.output;
  const GameRun second = runGame({"--headless", "--offline", "--clock", "2026-05-01 11:00:00"}, dir.path());
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("cancelled"), std::string::npos) << second.output;

  const GameRun listed = runGame({"--clock", "2026-05-01 12:30:00", "notifications"}, dir.path());
  EXPECT_EQ(listed.status, 0) << listed.output;
  EXPECT_TRUE(listed.output.starts_with("1 notification pending:\n")) << listed.output;
  // The 11:00 start plus four hours gives 15:00, which is 2h 30m after the 12:30 given to this
  // run.
  EXPECT_NE(listed.output.find(" 2026-05-01 15:00:00 (in 2h 30m)  Hello! - Have you free time to play?\n"),
            std::string::npos)
      << listed.output;
}

TEST(Notifications, ACorruptScheduleIsKeptAsideTheGameStartsAndTheCommandSaysWhy) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "data");
  const std::filesystem::path file = dir.path() / "data/notifications.json";
  // The array and the object stay open, so the text cannot parse. The temporary stream closes at
  // the end of the statement, before the binary reads the file.
  std::ofstream(file) << "{\"notifications\": [";
  const GameRun listed = runGame({"notifications"}, dir.path());
  EXPECT_EQ(listed.status, 1);
  EXPECT_NE(listed.output.find(file.string() + " is not valid JSON"), std::string::npos) << listed.output;

  const GameRun run = runGame({"--headless", "--offline"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  // Only possible if the listing above left the broken file in place.
  EXPECT_NE(run.output.find("it is kept as " + file.string() + ".unreadable-"), std::string::npos) << run.output;
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data"))
    if (entry.path().filename().string().starts_with("notifications.json.unreadable-")) {
      ++kept;
      EXPECT_EQ(readFile(entry.path()), "{\"notifications\": [");
    }
  EXPECT_EQ(kept, 1);
  EXPECT_NE(readFile(file).find("Have you free time to play?"), std::string::npos) << "a new schedule";

  const GameRun extra = runGame({"notifications", "all"}, dir.path());
  // A stray argument ends in 2, apart from the 1 of an unreadable schedule.
  EXPECT_EQ(extra.status, 2);
}

}  // namespace
}  // namespace tempest::testing
