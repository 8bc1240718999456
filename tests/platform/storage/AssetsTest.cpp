/*
 * Checks reading assets by relative name from a folder, and the engine's use of such a folder.
 * Each test fills a temporary folder, reads through AssetFolder and inspects the AssetRead, which
 * carries either the bytes and their source or an error text. Problems are expected as errors that
 * name the asset, never as exceptions. The last test swaps the engine's default assets for a
 * folder of its own.
 */
#include "platform/storage/Assets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first, as opening a stream does not. Binary mode and a string with
// its own length keep zero bytes intact.
void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(AssetFolder, ReadsBytesAndNamesEveryProblemWithTheAsset) {
  testing::TempDir dir;
  // The explicit length of 9 keeps the zero byte in the middle; built from the literal alone, the
  // string would end there.
  write(dir.path() / "look/fighters.json", std::string("{\"a\":\0 1}", 9));
  write(dir.path() / "empty.json", "");
  write(dir.path() / "big.bin", std::string(101, 'x'));
  fs::create_directories(dir.path() / "look/folder.json");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.json").c_str(), 0600), 0);
  // The second argument is the largest size accepted, in bytes: big.bin is one over it and
  // edge.bin is exactly on it.
  const AssetFolder assets(dir.path(), 100);

  const AssetRead good = assets.read("look/fighters.json");
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.bytes, std::string("{\"a\":\0 1}", 9)) << "bytes as they are";
  EXPECT_EQ(good.source, (dir.path() / "look/fighters.json").string());
  EXPECT_TRUE(assets.read("empty.json").ok());
  // Written after the folder object was made, so the file must be looked up when it is read and
  // not listed in advance.
  write(dir.path() / "edge.bin", std::string(100, 'y'));
  EXPECT_EQ(assets.read("edge.bin").bytes.size(), 100u) << "the limit itself is allowed";

  struct Case {
    const char* path;
    std::string fragment;
  };
  // The first rows are well-formed names with nothing usable behind them. The rest are refused for
  // their form alone: empty, absolute, with "." or ".." or an empty part, or with a backslash.
  // "./look/fighters.json" is refused although the file it would reach exists.
  const Case cases[] = {
      {"look/arenas.json", "missing asset look/arenas.json (not in the folder " + dir.path().string()},
      {"look/fighters.json/x", "missing asset look/fighters.json/x"},
      {"look/folder.json", "asset look/folder.json is not a regular file"},
      {"pipe.json", "asset pipe.json is not a regular file"},  // and the open does not wait for a writer
      {"big.bin", "asset big.bin is too large (101 bytes; at most 100)"},
      {"", "'' is not an asset path"},
      {"/etc/passwd", "'/etc/passwd' is not an asset path"},
      {"../secret.json", "'../secret.json' is not an asset path"},
      {"look/../../x", "is not an asset path"},
      {"./look/fighters.json", "is not an asset path"},
      {"look//fighters.json", "is not an asset path"},
      {"look/", "is not an asset path"},
      {"look\\fighters.json", "is not an asset path"},
  };
  for (const Case& c : cases) {
    const AssetRead r = assets.read(c.path);
    EXPECT_FALSE(r.ok()) << c.path;
    // A failed read hands over no partial content, not even for the file that is too large.
    EXPECT_TRUE(r.bytes.empty()) << c.path;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.path << ": " << r.error;
  }

  // Constructing an AssetFolder on a missing folder succeeds; the problem appears at the first
  // read.
  const AssetRead noFolder = AssetFolder(dir.path() / "none").read("look/fighters.json");
  EXPECT_NE(noFolder.error.find("which does not exist"), std::string::npos) << noFolder.error;
  EXPECT_NE(noFolder.error.find("TEMPEST_ASSETS"), std::string::npos) << "says where assets are looked for";
}

TEST(AssetFolder, AnUnreadableAssetSaysWhy) {
  // The superuser can read a file whatever its permissions, so the expected error would never
  // come.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  testing::TempDir dir;
  write(dir.path() / "locked.json", "{}");
  fs::permissions(dir.path() / "locked.json", fs::perms::none);
  const AssetRead r = AssetFolder(dir.path()).read("locked.json");
  EXPECT_NE(r.error.find("asset locked.json cannot be read"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
}

TEST(Assets, TheEngineReadsThePlatformsAssetsUnlessGivenOthers) {
  Engine engine;
  EXPECT_TRUE(engine.assets().read("fighter_animator.json").ok()) << engine.assets().where();
  testing::TempDir dir;
  write(dir.path() / "only.json", "[]");
  // The engine takes ownership, and the new source replaces the old one instead of adding to it:
  // the animator file found above is no longer there.
  engine.setAssets(std::make_unique<AssetFolder>(dir.path()));
  EXPECT_EQ(engine.assets().read("only.json").bytes, "[]");
  EXPECT_FALSE(engine.assets().read("fighter_animator.json").ok());
}

}  // namespace
}  // namespace tempest
