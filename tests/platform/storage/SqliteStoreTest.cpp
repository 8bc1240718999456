/*
 * Checks what SqliteStore keeps across a close, a kill, damage and a full disk, using real files
 * in temporary folders. A write is visible to the store's own getters at once, but outlives the
 * process only after a flush, a committed batch or an ordinary close. The kill tests fork a child
 * that opens its own store and reports through a pipe; the parent kills it, waits for it and only
 * then reopens the file. The disk tests run a lambda under testing::onSmallDisk, whose return
 * value tells which step failed, 0 meaning none.
 */
#include "platform/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "common/SmallDisk.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / SqliteStore::kFileName; }
  // Gives null after recording the error, so a caller must assert the pointer before using it. The
  // caller owns the store, and letting go of it closes the database.
  std::unique_ptr<SqliteStore> open() {
    auto opened = SqliteStore::open(file());
    EXPECT_TRUE(opened) << opened.error();
    return opened ? std::move(opened).value() : nullptr;
  }
  // Reads in binary so that contents can be compared byte for byte. A missing file gives an empty
  // string, so comparing with earlier contents also shows that the file is still in place.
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
    // One below the largest 32-bit signed integer, so a narrower or rounded column would show.
    EXPECT_TRUE(store->setInt("notifi_say_hi", 2147483646));
    // The length is passed because the constructor from a plain literal would stop at the zero
    // byte; the store has to keep all three bytes.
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
  // The keys come back in ascending order, although "mUser" was written first, and the deleted key
  // is not among them.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"binary", "closed without flush", "mUser", "notifi_say_hi"}));
}

TEST_F(SqliteStoreTest, SetsAreVisibleAtOnceAndKeepTheirKind) {
  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->hasKey("LastFreeSpin"));
  EXPECT_EQ(store->getString("LastFreeSpin", "none"), "none");
  // Nothing is flushed in this test, so the reads below are answered from changes not yet
  // committed.
  store->setString("LastFreeSpin", "638712345678901234");
  store->setInt("notifi_market", -7);
  EXPECT_TRUE(store->hasKey("LastFreeSpin"));
  EXPECT_EQ(store->getString("LastFreeSpin"), "638712345678901234");
  EXPECT_EQ(store->getInt("LastFreeSpin"), std::nullopt) << "a text is not read as an integer";
  EXPECT_EQ(store->getInt("notifi_market"), -7);
  EXPECT_EQ(store->getString("notifi_market"), std::nullopt);
  EXPECT_TRUE(store->hasKey("notifi_market"));
  // Setting a key again replaces its kind as well as its value: the integer is now a text.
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
    // The child opens its own store after the fork, since an SQLite connection must not be carried
    // from a parent into its child.
    auto opened = SqliteStore::open(file());
    // _exit skips destructors and exit handlers, so a failing child does not clean up the fixture
    // or carry on as a second test runner.
    if (!opened) ::_exit(1);
    auto& store = *opened.value();
    if (!store.setString("a", "flushed") || !store.setInt("n", 1) || !store.flush()) ::_exit(1);
    if (!store.setString("a", "not flushed") || !store.setInt("n", 2) || !store.setString("b", "not flushed"))
      ::_exit(1);
    // Sent only after the unflushed writes have succeeded, so the kill is sure to come when there
    // is something to lose. The child then pauses, because returning would close the store and so
    // flush it.
    if (::write(ready[1], "k", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own write end, so a child that exits early makes this read return 0
  // instead of blocking for ever.
  const bool childReady = ::read(ready[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(ready[0]);
  // Asserted only after the kill and the wait, so a failure here leaves no child behind.
  ASSERT_TRUE(childReady) << "the child failed before it was killed";
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = open();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->getString("a"), "flushed");
  EXPECT_EQ(store->getInt("n"), 1);
  EXPECT_FALSE(store->hasKey("b"));
}

TEST_F(SqliteStoreTest, UnopenablePlacesGiveAnErrorNamingThePath) {
  // Two ways to fail: the parent folder is missing, or a folder already has the name of the file.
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
  // Replaces all permission bits, leaving the file readable by its owner and writable by nobody.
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
  // The function writes the bad file itself, so each case chooses between plain garbage and a real
  // database damaged afterwards.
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
           // 50 values of 100 bytes exceed one 4096-byte page, so the table has pages beyond the
           // first.
           for (int i = 0; i < 50; ++i) store->setString("key" + std::to_string(i), std::string(100, 'v'));
         }  // closing checkpoints the log into the file
         std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
         // With 4096-byte pages this is byte 16 of the second page. The 4000 bytes of junk cover
         // 4112 to 8111 and end before the third page at 8192. The first page, with the file
         // header, stays whole, so the file still looks like a database and the damage lies
         // deeper.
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
    // Taken after the spoiling and before the open, as the bytes the file moved aside must still
    // have.
    const std::string original = readFile(f);
    testing::LogCapture log;
    auto opened = SqliteStore::open(f);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(log.contains(f.string())) << "the log line names the file";
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(place.path())) {
      const std::string name = entry.path().filename().string();
      // Journal files may carry the same mark in their names, so they are left out and only the
      // database itself is counted.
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

// Writes a database with the given SQL, as another program would have made it.
void makeDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A fatal assertion returns from this helper only; the calling test goes on.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must be released by it; on success the pointer is null,
  // which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A kill inside a batch loses the whole batch, though each of its saves asked for a
// flush; a batch that ended is whole.
TEST_F(SqliteStoreTest, ABatchIsOneCommit) {
  { ASSERT_TRUE(open()); }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    auto opened = SqliteStore::open(file());
    if (!opened) ::_exit(1);
    auto& store = *opened.value();
    {
      // The flushes inside succeed without committing anything on their own; commit writes both
      // keys together.
      StoreBatch whole(&store);
      if (!store.setString("a", "1") || !store.flush() || !store.setString("b", "1") || !store.flush()) ::_exit(1);
      if (!whole.commit()) ::_exit(1);
    }
    store.beginBatch();
    store.beginBatch();  // nested: joins the outer one
    // Two batches were begun and one is ended, so the depth goes from 2 to 1. endBatch reports
    // success, but the outer batch is still open and "a" is not yet committed.
    if (!store.setString("a", "2") || !store.flush() || !store.endBatch()) ::_exit(1);
    // Still inside the outer batch, so this flush commits nothing either, and the kill takes back
    // both values of "2".
    if (!store.setString("b", "2") || !store.flush()) ::_exit(1);
    if (::write(ready[1], "k", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  const bool childReady = ::read(ready[0], &byte, 1) == 1;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ASSERT_TRUE(childReady) << "the child failed before it was killed";

  auto store = open();
  ASSERT_TRUE(store);
  // Both keys hold the first batch's value. A "2" in either would mean that a flush or the inner
  // endBatch had committed part of the open batch.
  EXPECT_EQ(store->getString("a"), "1");
  EXPECT_EQ(store->getString("b"), "1");
  // A batch without a store does nothing and its commit counts as a success.
  StoreBatch none(nullptr);
  EXPECT_TRUE(none.commit());
}

TEST_F(SqliteStoreTest, CopyKeyCopiesAValueOfAnyKind) {
  auto store = open();
  ASSERT_TRUE(store);
  store->setString("text", "t");
  store->setInt("number", 7);
  // SQLite lets one connection write at a time, so the store's changes are committed before a
  // second connection inserts its rows.
  ASSERT_TRUE(store->flush());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // The setters used here write only texts and integers, so the blob and the real number are
  // inserted by SQL.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES ('blob', x'00ff'), ('real', 1.5)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  for (const char* key : {"text", "number", "blob", "real"})
    EXPECT_TRUE(store->copyKey(key, std::string(key) + ".copy")) << key;
  // A missing source gives false, and no empty target is left behind.
  EXPECT_FALSE(store->copyKey("absent", "absent.copy"));
  EXPECT_EQ(store->getString("text.copy"), "t");
  EXPECT_EQ(store->getInt("number.copy"), 7);
  EXPECT_TRUE(store->hasKey("blob.copy") && store->hasKey("real.copy"));
  EXPECT_FALSE(store->hasKey("absent.copy"));
}

// The store and its journal files must be regular files where they are named: a link
// (here out of the data directory), a folder or a pipe is refused, nothing written.
TEST_F(SqliteStoreTest, StoreFilesThatAreNotRegularFilesAreRefused) {
  struct Case {
    const char* name;
    const char* at;  // the name that is not a regular file
    const char* error;
  };
  // The middle text is appended to the store's file name; an empty one means the store file
  // itself.
  const Case cases[] = {
      {"store is a link out", "", "is a symbolic link"},
      {"log is a link out", "-wal", "is a symbolic link"},
      {"journal is a link out", "-journal", "is a symbolic link"},
      {"shared memory is a folder", "-shm", "is a folder"},
      {"store is a pipe", "", "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir place;
    const fs::path data = place.path() / "data";
    fs::create_directory(data);
    const fs::path outside = place.path() / "outside";
    // The link's target exists and is empty, so any byte written through the link shows in its
    // size.
    std::ofstream(outside) << "";
    const fs::path f = data / SqliteStore::kFileName;
    fs::path odd = f;
    // Appends to the file name without a separator, giving a name that ends in "-wal"; the /
    // operator would name something inside a folder.
    odd += c.at;
    // The word in the case's name chooses what is created: a link, a folder or otherwise a pipe.
    if (std::string(c.name).find("link") != std::string::npos) fs::create_symlink(outside, odd);
    else if (std::string(c.name).find("folder") != std::string::npos) fs::create_directory(odd);
    else ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
    std::vector<fs::path> before;
    for (const auto& e : fs::directory_iterator(data)) before.push_back(e.path());

    auto opened = SqliteStore::open(f);
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find(c.error), std::string::npos) << opened.error();
    // The error must name the odd file itself, suffix included, and not just the store.
    EXPECT_NE(opened.error().find(odd.string()), std::string::npos) << opened.error();
    EXPECT_EQ(fs::file_size(outside), 0u) << "the file outside got nothing";
    std::vector<fs::path> after;
    for (const auto& e : fs::directory_iterator(data)) after.push_back(e.path());
    EXPECT_EQ(after, before) << "nothing created or moved";
    // A log beside the link's target would show that the link had been followed.
    EXPECT_FALSE(fs::exists(place.path() / "outside-wal"));
  }
}

// A database whose `kv` table is not the store's is kept aside like a damaged one, and
// the game starts with an empty store instead of failing every start.
TEST_F(SqliteStoreTest, AKvTableOfAnotherShapeIsMovedAsideAndAFreshStoreStarted) {
  // Each is a sound database, so only a look at the shape of kv can tell it apart: other column
  // names, no primary key, a further column that must not be null, and a view with the right
  // column names.
  const char* const shapes[] = {
      "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('mUser', '{}');",
      "CREATE TABLE kv (key TEXT, value); INSERT INTO kv VALUES ('mUser', '{}');",  // no primary key
      "CREATE TABLE kv (key TEXT PRIMARY KEY, value, extra NOT NULL); INSERT INTO kv VALUES ('mUser', '{}', 1);",
      "CREATE TABLE t (key TEXT PRIMARY KEY, value); CREATE VIEW kv AS SELECT key, value FROM t;",
  };
  for (const char* sql : shapes) {
    SCOPED_TRACE(sql);
    testing::TempDir place;
    const fs::path f = place.path() / SqliteStore::kFileName;
    makeDatabase(f, sql);
    const std::string original = readFile(f);
    testing::LogCapture log;
    auto opened = SqliteStore::open(f);
    ASSERT_TRUE(opened) << opened.error();
    EXPECT_TRUE(log.contains("is not one of this game")) << (log.lines().empty() ? "" : log.lines()[0]);
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(place.path())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".unreadable-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm"))
        aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(readFile(aside[0]) == original) << "kept byte for byte";
    EXPECT_TRUE(opened.value()->keys().empty());
    EXPECT_TRUE(opened.value()->setString("mUser", "{}") && opened.value()->flush());
  }
}

// Eight first starts at the same moment on a new folder: every one opens the store
// and saves (the journal-mode change needs a lock the others hold for a moment).
TEST_F(SqliteStoreTest, EightFirstStartsAtOnceAllOpenTheStore) {
  constexpr int kRounds = 10, kStarts = 8;
  int failures = 0;
  for (int round = 0; round < kRounds; ++round) {
    testing::TempDir place;
    const fs::path f = place.path() / SqliteStore::kFileName;
    // A starting gate: the children block reading the pipe, nobody writes to it, and the read
    // returns 0 once every copy of the write end is closed. That is why each child closes its
    // inherited copy first.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        char byte;
        if (::read(go[0], &byte, 1) != 0) ::_exit(3);  // all start when the pipe closes
        Log::setMinimumLevel(LogLevel::error);
        auto opened = SqliteStore::open(f);
        if (!opened) {
          std::fprintf(stderr, "start %d: %s\n", i, opened.error().c_str());
          ::_exit(1);
        }
        // Each child saves a key of its own, so no start can hide the loss of another's write.
        const bool saved = opened.value()->setInt("start" + std::to_string(i), i) && opened.value()->flush();
        ::_exit(saved ? 0 : 2);
      }
      children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      // A child that crashed has no exit status and counts as a failure too. Exit codes: 1 for the
      // open, 2 for the save, 3 for the gate.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
    }
    auto store = SqliteStore::open(f);
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value()->keys().size(), static_cast<std::size_t>(kStarts) - static_cast<std::size_t>(failures));
  }
  EXPECT_EQ(failures, 0) << "of " << kRounds * kStarts << " starts";
}

// On a full disk a failed flush says "disk full", is remembered for the exit status,
// and the store keeps what was committed before.
TEST_F(SqliteStoreTest, AFullDiskFailsTheFlushSayingDiskFullAndKeepsTheLastCommit) {
  const fs::path f = file();
  const auto result = testing::onSmallDisk(dir.path(), 256 * 1024, [&] {
    Log::setMinimumLevel(LogLevel::error);
    auto opened = SqliteStore::open(f);
    if (!opened) return 10;
    auto& store = *opened.value();
    // After a successful flush no failure may be remembered yet, or the check further down would
    // prove nothing.
    if (!store.setString("mUser", "committed") || !store.flush() || store.writeFailure()) return 11;
    if (!testing::fillDisk(dir.path())) return 12;
    // The value of 300 KiB is larger than the whole disk of 256 KiB, so it cannot fit. Either the
    // set or the flush may be the one to fail.
    const bool saved = store.setString("mUser", std::string(300 * 1024, 'x')) && store.flush();
    if (saved) return 13;
    const std::string why = store.writeFailure().value_or("");
    std::fprintf(stderr, "write failure: %s\n", why.c_str());
    if (why.find("disk full") == std::string::npos) return 14;
    // After the failed flush the same open store reads the committed value again, not the one it
    // could not save.
    if (store.getString("mUser") != "committed") return 15;
    return 0;
  });
  // No result means the small disk could not be set up, which is a skip and not a failure.
  if (!result) GTEST_SKIP() << "no user namespaces here to mount a small disk";
  EXPECT_EQ(*result, 0);
}

// A store on a read-only or full disk can still be read, writing nothing; what a
// killed process committed to the log (not yet in the file) is read as well.
TEST_F(SqliteStoreTest, ReadOnlyOpenReadsAStoreOnAReadOnlyOrFullDisk) {
  const fs::path f = file();
  for (const bool readOnly : {true, false}) {
    SCOPED_TRACE(readOnly ? "read-only" : "full");
    for (const bool killedWithChangesInTheLog : {false, true}) {
      const auto result = testing::onSmallDisk(dir.path(), 512 * 1024, [&] {
        Log::setMinimumLevel(LogLevel::error);
        {
          auto store = SqliteStore::open(f);
          // Leaving this block closes the store, which moves its changes from the log into the
          // file.
          if (!store || !store.value()->setString("mUser", "in the file") || !store.value()->flush()) return 10;
        }
        if (killedWithChangesInTheLog) {
          const pid_t child = ::fork();
          if (child == 0) {
            auto store = SqliteStore::open(f);
            // The flush commits to the log, and the kill that follows prevents the close that
            // would move the change into the file.
            if (!store || !store.value()->setString("mUser", "in the log") || !store.value()->flush()) ::_exit(1);
            ::kill(::getpid(), SIGKILL);
          }
          ::waitpid(child, nullptr, 0);
        }
        if (readOnly ? !testing::makeReadOnly(dir.path()) : !testing::fillDisk(dir.path())) return 11;
        if (readOnly && SqliteStore::open(f)) return 12;  // the ordinary open needs to write
        auto shown = SqliteStore::openReadOnly(f);
        if (!shown) {
          std::fprintf(stderr, "%s\n", shown.error().c_str());
          return 13;
        }
        const std::string expected = killedWithChangesInTheLog ? "in the log" : "in the file";
        if (shown.value()->getString("mUser") != expected) return 14;
        // A set may appear to succeed; only a set and a flush that both succeed would mean that
        // something was written.
        if (shown.value()->setString("mUser", "x") && shown.value()->flush()) return 15;
        return 0;
      });
      if (!result) GTEST_SKIP() << "no user namespaces here to mount a small disk";
      EXPECT_EQ(*result, 0) << (killedWithChangesInTheLog ? "with changes in the log" : "after a clean close");
    }
  }
}

}  // namespace
}  // namespace tempest
