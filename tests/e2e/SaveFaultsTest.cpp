// The real binary on saves that cannot be written or read as they should: a full
// disk, a read-only folder, and stored states another program (or a damaged disk)
// left behind. The exit status tells the truth, and no stored data is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "common/EngineFixture.h"
#include "common/SmallDisk.h"
#include "e2e/GameProcess.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFight = {"--headless", "--frames", "30",     "fight",      "--player", "tarvo",
                                         "--enemy",    "pemdo",    "--mode", "versus",     "--difficulty",
                                         "easy",       "--boosters", "dame,ki"};

// A saved profile of about 200 KB: saving it needs more room than a nearly full disk has.
bool saveLargeProfile(const fs::path& data) {
  UserInformation p;
  p.mZeni = 4242;
  p.mName = std::string(200 * 1024, 'n');
  auto store = SqliteStore::open(data / SqliteStore::kFileName);
  return store && store.value()->setString(UserManager::kProfileKey, p.SaveToString()) && store.value()->flush();
}

TEST(SaveFaults, AFightWhoseSavesFailOnAFullDiskExitsOneSayingDiskFull) {
  TempDir dir;
  const fs::path disk = dir.path() / "disk";
  fs::create_directory(disk);
  const auto result = onSmallDisk(disk, 2 * 1024 * 1024, [&] {
    const fs::path data = disk / "data";
    fs::create_directory(data);
    if (!saveLargeProfile(data)) return 10;
    if (!fillDisk(disk, 96 * 1024)) return 11;
    std::vector<std::string> args = {"--data-dir", data.string()};
    args.insert(args.end(), kFight.begin(), kFight.end());
    const GameRun run = runGame(args, dir.path());
    std::fprintf(stderr, "%s", run.output.c_str());
    if (run.status != 1) return 12;
    if (run.output.find("tempest: the game could not save: disk full") == std::string::npos) return 13;
    // What was saved before is all there.
    auto store = SqliteStore::openReadOnly(data / SqliteStore::kFileName);
    if (!store) return 14;
    const auto profile = UserInformation::CreateFromJson(store.value()->getString(UserManager::kProfileKey, ""));
    return profile && profile->mZeni == 4242 && profile->mName.size() == 200 * 1024 ? 0 : 15;
  });
  if (!result) GTEST_SKIP() << "no user namespaces here to mount a small disk";
  EXPECT_EQ(*result, 0) << "see the game's output above";
}

TEST(SaveFaults, ProfileShowStillShowsOnAReadOnlyFolderOrAFullDisk) {
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directory(disk);
    const auto result = onSmallDisk(disk, 512 * 1024, [&] {
      const fs::path data = disk / "data";
      std::vector<std::string> args = {"--data-dir", data.string()};
      std::vector<std::string> fight = args;
      fight.insert(fight.end(), kFight.begin(), kFight.end());
      if (runGame(fight, dir.path()).status != 0) return 10;
      if (readOnly ? !makeReadOnly(disk) : !fillDisk(disk)) return 11;
      args.insert(args.end(), {"profile", "show"});
      const GameRun run = runGame(args, dir.path());
      std::fprintf(stderr, "%s\n", run.output.substr(0, 400).c_str());
      if (run.status != 0) return 12;
      if (run.output.find("\"mPlayerChar\": \"tarvo\"") == std::string::npos) return 13;
      if (run.output.find("the saves are shown without writing") == std::string::npos) return 14;
      return 0;
    });
    if (!result) GTEST_SKIP() << "no user namespaces here to mount a small disk";
    EXPECT_EQ(*result, 0) << "see the game's output above";
  }
}

void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Stored states the game once never recovered from: each is kept aside with a word
// about it, the game starts afresh, and the commands exit as their outcome says.
TEST(SaveFaults, UnrecoverableStoredStatesAreKeptAsideAndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::string sql;          // run on a store the game made, or on a new file
    bool onGameStore;
    const char* said;         // by the first command that meets it
    int showBefore;           // profile show's status before the fight
  };
  const Case cases[] = {
      {"profile stored as a blob", "UPDATE kv SET value = CAST(value AS BLOB) WHERE key = 'mUser'", true,
       "is kept under \"mUser.unreadable.", 1},
      {"a kv table of another shape", "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('mUser', '{}')", false,
       "is not one of this game", 0},
      {"a JSON array for a profile", "UPDATE kv SET value = '[1,2,3]' WHERE key = 'mUser'", true,
       "is kept under \"mUser.unreadable.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const fs::path file = data / SqliteStore::kFileName;
    if (c.onGameStore) {
      ASSERT_EQ(runGame(kFight, dir.path()).status, 0);
    }
    runSql(file, c.sql);

    // Before the fight: show tells what it finds (the unreadable value as it is).
    const GameRun shown = runGame({"profile", "show"}, dir.path());
    EXPECT_EQ(shown.status, c.showBefore) << shown.output;

    const GameRun fight = runGame(kFight, dir.path());
    EXPECT_EQ(fight.status, 0) << fight.output;
    EXPECT_NE((shown.output + fight.output).find(c.said), std::string::npos) << shown.output << fight.output;
    EXPECT_NE(fight.output.find("fight: tarvo vs pemdo"), std::string::npos) << "the fight runs: " << fight.output;

    // The new profile was saved, and the old value or file is kept.
    const GameRun after = runGame({"profile", "show"}, dir.path());
    EXPECT_EQ(after.status, 0) << after.output;
    EXPECT_NE(after.output.find("\"mPlayerChar\": \"tarvo\""), std::string::npos) << after.output;
    bool kept = after.output.find("mUser.unreadable.") != std::string::npos;
    for (const auto& entry : fs::directory_iterator(data))
      kept = kept || entry.path().filename().string().find(".unreadable-") != std::string::npos;
    EXPECT_TRUE(kept);
  }
}

}  // namespace
}  // namespace tempest::testing
