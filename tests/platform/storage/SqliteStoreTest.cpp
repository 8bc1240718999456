#include "platform/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / SqliteStore::kFileName; }
  std::unique_ptr<SqliteStore> open() {
    auto opened = SqliteStore::open(file());
    EXPECT_TRUE(opened) << opened.error();
    return opened ? std::move(opened).value() : nullptr;
  }
  static std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testing::TempDir dir;
};

TEST_F(SqliteStoreTest, ValuesSurviveCloseAndReopen) {
  {
    auto store = open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->setString("mUser", "{\"mZeni\":50}"));
    EXPECT_TRUE(store->setInt("notifi_say_hi", 2147483646));
    EXPECT_TRUE(store->setString("binary", std::string("a\0b", 3)));
    EXPECT_TRUE(store->setString("gone", "x"));
    EXPECT_TRUE(store->deleteKey("gone"));
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->setString("closed without flush", "kept: closing flushes"));
  }
  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getString("mUser"), "{\"mZeni\":50}");
  EXPECT_EQ(store->getInt("notifi_say_hi"), 2147483646);
  EXPECT_EQ(store->getString("binary"), std::string("a\0b", 3));
  EXPECT_FALSE(store->hasKey("gone"));
  EXPECT_EQ(store->getString("closed without flush"), "kept: closing flushes");
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"binary", "closed without flush", "mUser", "notifi_say_hi"}));
}

TEST_F(SqliteStoreTest, SetsAreVisibleAtOnceAndKeepTheirKind) {
  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->hasKey("LastFreeSpin"));
  EXPECT_EQ(store->getString("LastFreeSpin", "none"), "none");
  store->setString("LastFreeSpin", "638712345678901234");
  store->setInt("notifi_market", -7);
  EXPECT_TRUE(store->hasKey("LastFreeSpin"));
  EXPECT_EQ(store->getString("LastFreeSpin"), "638712345678901234");
  EXPECT_EQ(store->getInt("LastFreeSpin"), std::nullopt) << "a text is not read as an integer";
  EXPECT_EQ(store->getInt("notifi_market"), -7);
  EXPECT_EQ(store->getString("notifi_market"), std::nullopt);
  EXPECT_TRUE(store->hasKey("notifi_market"));
  store->setString("notifi_market", "now a text");
  EXPECT_EQ(store->getString("notifi_market"), "now a text");
}

// A child process writes, flushes, writes more without flushing and is killed; the
// reopened store holds exactly what was flushed.
TEST_F(SqliteStoreTest, FlushedWritesSurviveSigkillAndUnflushedOnesLeaveNoTrace) {
  { ASSERT_TRUE(open()); }  // create the file, so the child only writes
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto opened = SqliteStore::open(file());
    if (!opened) ::_exit(1);
    auto& store = *opened.value();
    if (!store.setString("a", "flushed") || !store.setInt("n", 1) || !store.flush()) ::_exit(1);
    if (!store.setString("a", "not flushed") || !store.setInt("n", 2) || !store.setString("b", "not flushed"))
      ::_exit(1);
    if (::write(ready[1], "k", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  const bool childReady = ::read(ready[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  ASSERT_TRUE(childReady) << "the child failed before it was killed";
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getString("a"), "flushed");
  EXPECT_EQ(store->getInt("n"), 1);
  EXPECT_FALSE(store->hasKey("b"));
}

TEST_F(SqliteStoreTest, UnopenablePlacesGiveAnErrorNamingThePath) {
  const fs::path missingFolder = dir.path() / "no such folder" / SqliteStore::kFileName;
  const fs::path aFolder = dir.path() / "folder";
  fs::create_directory(aFolder);
  for (const fs::path& path : {missingFolder, aFolder}) {
    auto opened = SqliteStore::open(path);
    ASSERT_FALSE(opened) << path;
    EXPECT_NE(opened.error().find(path.string()), std::string::npos) << opened.error();
  }
}

TEST_F(SqliteStoreTest, ReadOnlyFileIsAnErrorAndStaysUntouched) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  { open()->setString("k", "v"); }
  fs::permissions(file(), fs::perms::owner_read);
  const std::string before = readFile(file());
  auto opened = SqliteStore::open(file());
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().find(file().string()), std::string::npos) << opened.error();
  EXPECT_EQ(readFile(file()), before);
}

// A file that is not a readable database is never deleted: it is moved aside with
// a log line naming both places, and an empty store starts in its place.
TEST_F(SqliteStoreTest, UnreadableDatabaseIsMovedAsideNotDeleted) {
  struct Case {
    const char* name;
    void (*spoil)(const fs::path&);
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, 'x') << "garbage"; }},
      {"damaged page",
       [](const fs::path& f) {
         {
           auto store = SqliteStore::open(f).value();
           for (int i = 0; i < 50; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
         }  // closing checkpoints the log into the file
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         io.seekp(4096 + 16);  // inside the table's page, past its header
         const std::string junk(4000, '\xff');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir place;
    const fs::path f = place.path() / SqliteStore::kFileName;
    c.spoil(f);
    const std::string original = readFile(f);
    testing::LogCapture log;
    auto opened = SqliteStore::open(f);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(log.contains(f.string())) << "the log line names the file";
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(place.path())) {
      const std::string name = entry.path().filename().string();
      const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.find(".unreadable-") != std::string::npos && !journal) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(log.contains(aside[0].string()));
    EXPECT_EQ(readFile(aside[0]), original) << "the unreadable file is kept byte for byte";
    auto& store = *opened.value();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(store.setString("k", "v") && store.flush());
    EXPECT_EQ(store.getString("k"), "v");
  }
}

}  // namespace
}  // namespace tempest
