// The cross-promotion list as a run of the game fetches it: from the server the
// settings name, into the data directory's cache; an offline run uses that cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/EngineFixture.h"
#include "common/LocalServer.h"
#include "e2e/GameProcess.h"

namespace tempest::testing {
namespace {

// Two runs share one temporary folder and one local server. The first fetches the list and the
// icon it names and must leave both in the cache byte for byte; the second adds --offline to the
// same arguments and must not contact the server at all. readFile returns an empty string for a
// file it cannot open, so a missing cache file shows up as a failed comparison.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CrossPromotionRun, TheServerOfTheSettingsFillsTheCacheAndAnOfflineRunKeepsIt) {
  TempDir dir;
  LocalServer server;
  server.serve("/icons/one.png", 200, "\x89PNG not really", "image/png");
  // The icon's address points back at the same server, so the run gets both files from it.
  const std::string list = R"([{"image":")" + server.base() +
                           R"(/icons/one.png","android_link":"com.maker.one","gif_image":"","name":"one"}])";
  server.serve("/gameapi/api/get-records", 200, list);
  const std::string script = (dir.path() / "wait.txt").string();
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before the binary reads it.
  std::ofstream(script) << "frames 240\nquit\n";
  const std::vector<std::string> args{"--headless", "--set", "crossPromotion.server=" + server.base(),
                                      "--set", "connectivity.url=" + server.base() + "/up", "--script", script};
  const GameRun run = runGame(args, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const std::filesystem::path cache = dir.path() / "data" / "cross-promotion";
  EXPECT_EQ(readFile(cache / "details.txt"), list) << run.output;
  EXPECT_EQ(readFile(cache / "icons" / "one.png"), "\x89PNG not really");

  const int asked = server.hits();
  std::vector<std::string> offline = args;
  offline.push_back("--offline");
  const GameRun second = runGame(offline, dir.path());
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("cross-promotion: offline; using the cache"), std::string::npos) << second.output;
  EXPECT_EQ(server.hits(), asked);
  EXPECT_EQ(readFile(cache / "details.txt"), list);
}

}  // namespace
}  // namespace tempest::testing
