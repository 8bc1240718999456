/*
 * Checks a notification schedule that is kept in a file: entries are replaced, cancelled, read
 * back by a later instance, shown when due, and put aside when the file cannot be read. Instances
 * made from the same options share one file in a temporary directory, and a fake clock makes due
 * times exact. Showing happens in poll, which either records and logs the entry or starts an
 * outside program.
 */
#include "platform/device/Notifications.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, which the wait loop in the last test relies
// on.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NotificationsTest : public ::testing::Test {
 protected:
  DesktopNotificationsOptions options(NotificationDisplay display = NotificationDisplay::record) {
    DesktopNotificationsOptions o;
    o.file = dir.path() / kNotificationsFile;
    // The clock is read through the fixture at each call, so advancing it also reaches instances
    // that already exist.
    o.now = [this] { return clock.now(); };
    o.display = display;
    return o;
  }
  testing::TempDir dir;
  FakeClock clock{Clock::ticksOf(2026, 5, 1, 10)};
};

TEST_F(NotificationsTest, ScheduleReplacesBySameIdCancelRemovesAndPendingIsSoonestFirst) {
  DesktopNotifications n(options());
  n.schedule(7, 7200, "Hello!", "Merchant has arrived!");
  n.schedule(3, 14400, "Hello!", "first text");
  n.schedule(3, 60, "Hello!", "Have you free time to play?");  // replaces id 3
  n.cancel(99);                                                // none such: nothing
  // The clock stands at 10:00, so 60 s is due at 10:01 and 7200 s at 12:00. Id 3 comes first
  // although it was added later, and its earlier entry for 14:00 is gone.
  const std::vector<PendingNotification> expected{
      {3, Clock::ticksOf(2026, 5, 1, 10, 1), "Hello!", "Have you free time to play?"},
      {7, Clock::ticksOf(2026, 5, 1, 12), "Hello!", "Merchant has arrived!"},
  };
  EXPECT_EQ(n.pending(), expected);
  n.cancel(3);
  ASSERT_EQ(n.pending().size(), 1u);
  EXPECT_EQ(n.pending()[0].id, 7);
}

TEST_F(NotificationsTest, TheScheduleOutlivesTheRunAndWhatComesDueIsShownOnceAndRemoved) {
  {
    // The inner scope destroys this instance before the second one reads the file, as between two
    // runs.
    DesktopNotifications first(options());
    first.schedule(1, 14400, "Hello!", "Have you free time to play?");
    first.schedule(2, 7200, "Hello!", "Merchant has arrived!");
  }
  // This lands exactly on the due time of id 2, which counts as due. Id 1 is due two hours later
  // and has to stay pending.
  clock.advanceSeconds(7200);
  DesktopNotifications second(options());
  ASSERT_EQ(second.pending().size(), 2u) << "read back from " << readFile(dir.path() / kNotificationsFile);
  testing::LogCapture log;
  second.poll();
  // The repeated poll must not show the entry again.
  second.poll();
  ASSERT_EQ(second.shown().size(), 1u);
  EXPECT_EQ(second.shown()[0].id, 2);
  EXPECT_TRUE(log.contains("notification 2: Hello! - Merchant has arrived!"));
  ASSERT_EQ(second.pending().size(), 1u);
  EXPECT_EQ(DesktopNotifications(options()).pending(), second.pending()) << "the shown one is gone from the file";
}

TEST_F(NotificationsTest, AnUnreadableScheduleIsKeptAsideAndTheGameStartsWithNone) {
  // The cases go from broken syntax through wrong container types to single bad fields: an id that
  // is text, a due time that is a number instead of a string, a missing text, and an id of 2^32,
  // one more than 32 bits can hold.
  const char* bad[] = {
      "not json",
      "[]",
      R"({"notifications": {}})",
      R"({"notifications": [{"id": "x", "due": "1", "title": "a", "text": "b"}]})",
      R"({"notifications": [{"id": 1, "due": 5, "title": "a", "text": "b"}]})",
      R"({"notifications": [{"id": 1, "due": "5", "title": "a"}]})",
      R"({"notifications": [{"id": 4294967296, "due": "5", "title": "a", "text": "b"}]})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    const fs::path file = dir.path() / kNotificationsFile;
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the constructor below reads it.
    std::ofstream(file) << text;
    testing::LogCapture log;
    DesktopNotifications n(options());
    EXPECT_TRUE(n.pending().empty());
    ASSERT_FALSE(n.keptAside().empty());
    EXPECT_EQ(readFile(n.keptAside()), text) << "kept as it was";
    EXPECT_TRUE(log.contains("kept as " + n.keptAside().string())) << (log.lines().empty() ? "" : log.lines()[0]);
    n.schedule(5, 10, "t", "x");
    EXPECT_EQ(DesktopNotifications(options()).pending().size(), 1u) << "a new schedule is written";
    // All cases share one directory, so both files are removed to keep one case from being read by
    // the next.
    fs::remove(n.keptAside());
    fs::remove(file);
  }
}

// In a window the desktop's service is started with the texts as separate arguments:
// no shell sees them, and "--" keeps a title that starts with '-' from being an option.
TEST_F(NotificationsTest, InAWindowTheNotificationServiceGetsTheTextsAsArguments) {
  const fs::path program = dir.path() / "fake-notify";
  const fs::path seen = dir.path() / "seen.txt";
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << seen.string() << "'; done\n";
  ::chmod(program.c_str(), 0755);
  DesktopNotificationsOptions o = options(NotificationDisplay::notifySend);
  o.program = program.string();
  DesktopNotifications n(o);
  // A delay of 0 makes the entry due at once, so the next poll shows it without moving the clock.
  n.schedule(1, 0, "-Hello! $(touch x)", "Have you free time; to play?");
  n.poll();
  // The program runs as a separate process, so its output is awaited for up to 200 * 10 ms = 2 s.
  // The loop looks for the last word because the script appends one argument at a time.
  for (int i = 0; i < 200 && readFile(seen).find("play?") == std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readFile(seen), "--app-name=Tempest Duel\n--\n-Hello! $(touch x)\nHave you free time; to play?\n");
}

}  // namespace
}  // namespace tempest
