// The settings file and its per-run overrides, the tester's clock: driven through the
// real binary, headless.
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
#include "platform/storage/Assets.h"

namespace tempest::testing {
namespace {

// Runs the game as a separate process and judges it by its exit status, its output and the JSON
// state its scripts dump. Each test writes its script into its own temporary folder, runs the game
// there and then searches the dumps as plain text. A dump that cannot be opened reads as an empty
// string, so a search for an expected value fails. Settings reach the game through arguments or
// through environment variables set just around a run.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Settings, SetAndTheEnvironmentOverrideTheFileForOneRun) {
  TempDir dir;
  LocalServer server;
  server.serve("/", 200, "up", "text/plain");
  const std::string dump = (dir.path() / "state.json").string();
  const std::string script = write(dir.path() / "net.txt", "frames 30\ndump " + dump + "\n");
  const GameRun online =
      runGame({"--headless", "--set", "connectivity.url=" + server.base() + "/", "--script", script}, dir.path());
  ASSERT_EQ(online.status, 0) << online.output;
  EXPECT_NE(readFile(dump).find("\"internetConnected\": true"), std::string::npos);
  // One request in the first run is the baseline for the offline run below.
  EXPECT_EQ(server.hits(), 1);

  // The environment's list turns the network off; nothing asks the server.
  setenv("TEMPEST_SET", ("connectivity.url=" + server.base() + "/;connectivity.offline=true").c_str(), 1);
  // The list still names the working server, so an unchanged hit count shows that the offline
  // setting stopped the request.
  const GameRun offline = runGame({"--headless", "--frames", "30"}, dir.path());
  // Cleared before the ASSERT, whose early return would otherwise leave the variable to later
  // tests in this process.
  unsetenv("TEMPEST_SET");
  ASSERT_EQ(offline.status, 0) << offline.output;
  EXPECT_NE(offline.output.find("connectivity check: offline"), std::string::npos) << offline.output;
  EXPECT_EQ(server.hits(), 1);
}

TEST(Settings, ABrokenSettingsFileIsNamedAndTheGameStillReachesHome) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "assets");
  // The assets are copied so that the settings file can be broken without touching the real one.
  for (const auto& entry : std::filesystem::directory_iterator(assetsDirectory()))
    std::filesystem::copy(entry.path(), dir.path() / "assets" / entry.path().filename(),
                          std::filesystem::copy_options::recursive);
  // The object is never closed, so parsing itself fails, whatever the type of url.
  write(dir.path() / "assets/settings.json", "{\"connectivity\": {\"url\": 7,");
  setenv("TEMPEST_ASSETS", (dir.path() / "assets").c_str(), 1);
  const GameRun run = runGame({"--headless", "--offline"}, dir.path());
  unsetenv("TEMPEST_ASSETS");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find((dir.path() / "assets/settings.json").string() + " is not valid JSON"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("every setting takes its default"), std::string::npos);

  // An argument without an equals sign is refused with status 2, unlike the broken file, which
  // still ends with 0.
  const GameRun bad = runGame({"--headless", "--set", "novalue"}, dir.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--set needs key=value, not 'novalue'"), std::string::npos) << bad.output;
}

// Headless the tester's clock runs with unscaled game time: two runs read the same
// moments, and a script moves the clock as the economy's tests need.
TEST(Clock, TheClockFlagStartsTheClockAndHeadlessRunsReadTheSameMoments) {
  TempDir dir;
  const auto dumpAt = [&](const std::string& name) { return (dir.path() / name).string(); };
  const std::string script = write(dir.path() / "clock.txt", "frames 120\ndump " + dumpAt("a.json") +
                                                                 "\nclock advance 86400\ndump " + dumpAt("b.json") +
                                                                 "\nclock set \"2027-01-01 00:00:00\"\nframes 60\n"
                                                                 "dump " + dumpAt("c.json") + "\n");
  const std::vector<std::string> args{"--headless", "--offline", "--clock", "2026-05-01 10:00:00", "--script", script};
  const GameRun first = runGame(args, dir.path());
  ASSERT_EQ(first.status, 0) << first.output;
  // Kept in memory because the second run writes to the same path.
  const std::string a = readFile(dumpAt("a.json"));
  // 120 frames move the clock two seconds, so 60 frames make one; advancing 86400 seconds then
  // changes only the day, and 60 frames after the set give 00:00:01.
  EXPECT_NE(a.find("\"clock\": \"2026-05-01 10:00:02\""), std::string::npos) << a.substr(0, 300);
  EXPECT_NE(readFile(dumpAt("b.json")).find("\"clock\": \"2026-05-02 10:00:02\""), std::string::npos);
  EXPECT_NE(readFile(dumpAt("c.json")).find("\"clock\": \"2027-01-01 00:00:01\""), std::string::npos);
  const GameRun second = runGame(args, dir.path());
  ASSERT_EQ(second.status, 0) << second.output;
  // Only the first 200 characters are compared, not the whole state.
  EXPECT_EQ(readFile(dumpAt("a.json")).substr(0, 200), a.substr(0, 200));

  // A date without a time of day is refused.
  const GameRun bad = runGame({"--headless", "--clock", "2026-05-01"}, dir.path());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--clock needs a local time"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace tempest::testing
