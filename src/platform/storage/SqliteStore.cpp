/*
 * Keeps the key/value pairs in one SQLite table, kv, and serves the store's calls with prepared
 * statements. openOnce checks the files, opens and verifies the database and, for writing, sets it
 * up; open adds a recovery step that moves an unreadable file aside and starts again. The first
 * write after a commit begins a transaction, later writes join it and commit ends it, with
 * inBatch_ recording whether one is open. Reads use the same connection, so they see writes that
 * are not yet committed. Errors of these calls go through failed, which logs them and keeps the
 * first write error.
 */
#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

namespace tempest {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Result codes that mean the file is not a readable database.
bool isUnreadableDatabase(int code) {
  // Extended result codes carry detail above the low byte, which holds the primary code:
  // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, finalised with its owner.
class Statement {
 public:
  Statement() = default;
  // A copy would finalise the same handle a second time.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Finalising null does nothing, so a statement that was never prepared can be destroyed too.
  ~Statement() { sqlite3_finalize(stmt_); }
  // The persistent flag tells SQLite that the statement will be kept and reused for long, as these
  // are for the life of the store.
  int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement (and its bindings) when a call ends, however it ends.
struct Use {
  sqlite3_stmt* stmt;
  // A statement that has returned a row keeps its read open and refuses new bindings until it is
  // reset. Resetting leaves the old bindings in place, hence the second call.
  ~Use() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end before the statement runs.
  // The explicit length means the text needs no terminating zero.
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool isBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// How long opening waits for locks held by other processes opening the same store
// (several first starts at once), beyond what the busy handler waits.
constexpr auto kSetupPatience = std::chrono::seconds(10);

// The text of a failed call; "disk full (...)" when the disk is full.
std::string describe(sqlite3* db, int code) {
  const int primary = code & 0xff;
  // The connection's message describes its most recent call, so describe has to run before
  // anything else uses `db`. Without a connection only the general text of the code is available.
  const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int os = db ? sqlite3_system_errno(db) : 0;
  // A full disk can also surface as an I/O or cannot-open error, so the system's errno is
  // consulted. It counts for those two codes only, as it may be left over from an earlier failure.
  const bool osFull = (os == ENOSPC || os == EDQUOT) && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN);
  if (primary == SQLITE_FULL || osFull) return "disk full (" + message + ")";
  return message;
}

// Runs one set-up statement; the first column of its first row goes to `row`. While
// another connection holds a lock it needs, it is tried again, for kSetupPatience:
// some lock upgrades (changing the journal mode) fail at once instead of waiting.
int runSetup(sqlite3* db, const char* sql, std::optional<std::string>* row = nullptr) {
  // The steady clock keeps the limit right if the system time is changed meanwhile. The deadline
  // is tested after a try, so the statement runs at least once.
  const auto deadline = std::chrono::steady_clock::now() + kSetupPatience;
  for (int attempt = 0;; ++attempt) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(stmt);
      if (code == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        // A NULL column becomes an empty text, so `row` stays unset only when there was no row;
        // kvShape relies on that to recognise a missing table.
        if (row) *row = text ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
      } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
      }
    }
    // Each try prepares afresh, so the statement is released here, also after a failure; it is
    // null when preparing failed.
    sqlite3_finalize(stmt);
    // Past the deadline the busy code itself is returned. The pause below lies between 1 and 13
    // ms: process 100 first waits 1 + 100 % 13 = 10 ms, then 1 + 107 % 13 = 4 ms.
    if (!isBusy(code) || std::chrono::steady_clock::now() >= deadline) return code;
    // Staggered, so processes that collided do not collide again in step.
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + (attempt * 7 + ::getpid()) % 13));
  }
}

// The store file and its journal files must each be absent or a regular file.
StorageStatus checkStoreFiles(const fs::path& file) {
  // SQLite derives the journal names from the store's name and opens them by itself, so they are
  // examined along with the store; the empty suffix is the store file.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    fs::path name = file;
    name += suffix;
    struct stat st{};
    // lstat looks at a link itself; stat would report the file it points to.
    if (::lstat(name.c_str(), &st) != 0) {
      // ENOTDIR means that a part of the path is not a folder; the open that follows reports that.
      if (errno == ENOENT || errno == ENOTDIR) continue;
      return StorageStatus::failure("cannot open the settings store " + quoted(file) + ": cannot examine " +
                                    quoted(name) + ": " + std::strerror(errno));
    }
    const char* what = S_ISLNK(st.st_mode)   ? "a symbolic link"
                       : S_ISDIR(st.st_mode) ? "a folder"
                       : !S_ISREG(st.st_mode) ? "not a regular file (a device, pipe or socket)"
                                              : nullptr;
    if (what)
      return StorageStatus::failure("cannot open the settings store " + quoted(file) + ": " + quoted(name) + " is " +
                                    what + "; the store and its journal files must be regular files in the data "
                                    "directory, so nothing was opened or written");
  }
  return StorageStatus::success();
}

// `absent` is normal for a new file, while `other` also covers a schema that could not be read.
enum class KvShape { absent, ours, other };

// Whether the kv table is the one this store makes: a table of the columns key (the
// primary key) and value.
KvShape kvShape(sqlite3* db) {
  std::optional<std::string> type;
  // The query does not filter by type, so a view or an index named kv is found as well and is told
  // apart by the type below.
  if (runSetup(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'", &type) != SQLITE_OK) return KvShape::other;
  if (!type) return KvShape::absent;
  if (type != "table") return KvShape::other;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &stmt, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(stmt);
    return KvShape::other;
  }
  std::vector<std::pair<std::string, int>> columns;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* name = sqlite3_column_text(stmt, 0);
    columns.emplace_back(name ? reinterpret_cast<const char*>(name) : "", sqlite3_column_int(stmt, 1));
  }
  sqlite3_finalize(stmt);
  // pk is 1 for the first primary key column and 0 for a column outside the key. Names, their
  // order and the key must match exactly, so one extra column makes the table `other`; declared
  // types are not compared.
  const bool ours = columns == std::vector<std::pair<std::string, int>>{{"key", 1}, {"value", 0}};
  return ours ? KvShape::ours : KvShape::other;
}

// A URI for opening `file` read-only; `immutable`: without looking for journal files
// or locking (only right when no write-ahead log holds changes).
std::string readOnlyUri(const fs::path& file, bool immutable) {
  std::string uri = "file:";
  // '%', '?' and '#' have a meaning of their own in a URI, so "a b?.db" becomes "file:a%20b%3F.db"
  // before the parameters. The bytes are taken as unsigned so that those from 0x80 up pass the
  // range test and print as two digits.
  for (const unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

// A name beside `file` that is not taken yet, for moving an unreadable file aside.
fs::path asideName(const fs::path& file) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  fs::path base = file;
  base += ".unreadable-" + std::to_string(seconds);
  fs::path candidate = base;
  std::error_code ec;
  // A rename would silently replace an existing file, so the name must be free. symlink_status
  // also notices a link whose target is missing, and the "-wal" name is tested because open moves
  // the log along. "s.db" becomes "s.db.unreadable-1700000000", then the same with ".1", ".2" and
  // so on.
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)) || fs::exists(fs::path(candidate) += "-wal", ec);
       ++n) {
    candidate = base;
    candidate += "." + std::to_string(n);
  }
  return candidate;
}

}  // namespace

struct SqliteStore::Statements {
  // `get` serves both getString and getInt, which tell the kinds apart by the type of the column.
  Statement get, has, upsert, remove, copy, begin, commit, keys;
};

// Takes over `db`, which the destructor closes. The statements are still empty; openOnce must
// prepare them before the store is handed out.
SqliteStore::SqliteStore(fs::path path, sqlite3* db)
    : path_(std::move(path)), db_(db), statements_(std::make_unique<Statements>()) {}

// Writes that were never flushed are committed here. The order matters: commit needs its
// statement, and SQLite keeps a connection alive past sqlite3_close_v2 until its statements are
// finalised.
SqliteStore::~SqliteStore() {
  commit();
  statements_.reset();
  sqlite3_close_v2(db_);
}

// Makes one attempt. `unreadable` tells open whether the file itself is at fault (damaged, not a
// database or with a foreign kv table) and may be moved aside; for a full disk or a missing
// permission it stays false.
StorageResult<std::unique_ptr<SqliteStore>> SqliteStore::openOnce(const fs::path& file, Access access,
                                                                  bool& unreadable) {
  using R = StorageResult<std::unique_ptr<SqliteStore>>;
  unreadable = false;
  if (auto files = checkStoreFiles(file); !files) return R::failure(files.error());
  const bool writable = access == Access::readWrite;
  std::string name = file.string();
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  if (!writable) {
    // Without changes waiting in a write-ahead log the file alone is the whole store,
    // and reading it as immutable needs no journal files (none can be made here).
    std::error_code ec;
    fs::path wal = file;
    wal += "-wal";
    const auto walSize = fs::file_size(wal, ec);
    // file_size sets `ec` when there is no log, so a missing log and an empty one both give an
    // immutable open. With a log of 4096 bytes the flag is left out, because an immutable read
    // would miss the changes in it.
    name = readOnlyUri(file, ec || walSize == 0);
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW;
  }
  sqlite3* db = nullptr;
  const int openCode = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
  if (openCode != SQLITE_OK) {
    // A failed open usually still yields a connection that holds the message, so it is read first
    // and the connection closed after.
    const std::string why = describe(db, openCode);
    sqlite3_close_v2(db);
    return R::failure("cannot open the settings store " + quoted(file) + ": " + why);
  }
  // From here the store owns the connection, so every early return closes it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, db));
  sqlite3_extended_result_codes(db, 1);
  // A call that meets another connection's lock waits up to two seconds before it reports busy;
  // this also covers the writes made later.
  sqlite3_busy_timeout(db, 2000);
  auto fail = [&](const std::string& what, int code) {
    // Only the codes for a damaged file or a file that is no database count, so a lock or an I/O
    // error met here does not get the store moved aside.
    unreadable = isUnreadableDatabase(code);
    return R::failure("cannot open the settings store " + quoted(file) + ": " + what + ": " + describe(db, code));
  };

  // Read first, so a file that is kept aside is kept as it was found.
  int code = SQLITE_OK;
  std::optional<std::string> check;
  if ((code = runSetup(db, "PRAGMA quick_check", &check)) != SQLITE_OK) return fail("cannot check the database", code);
  // quick_check answers with the single row "ok" or with rows describing problems, of which
  // runSetup keeps the first. An unset result differs from "ok" too and counts as damage.
  if (check != "ok") {
    unreadable = true;
    return R::failure("the settings store " + quoted(file) + " is damaged: " + check.value_or(""));
  }
  const KvShape shape = kvShape(db);
  // A missing table is fine when writing, since it is created below; a read-only open cannot
  // create it. This comes before the set-up statements, so a foreign database is not altered by
  // them.
  if (shape == KvShape::other || (shape == KvShape::absent && !writable)) {
    unreadable = shape == KvShape::other;
    return R::failure("the settings store " + quoted(file) + " is not one of this game: its table 'kv' " +
                      (shape == KvShape::other ? "has other columns" : "is missing"));
  }
  if (writable) {
    // SQLite falls back to a read-only connection when the file is write-protected, even though
    // writing was asked for, so the open alone proves nothing.
    if (sqlite3_db_readonly(db, "main") == 1)
      return R::failure("the settings store " + quoted(file) + " is not writable");
    std::optional<std::string> mode;
    if ((code = runSetup(db, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK)
      return fail("cannot set the journal mode", code);
    if (mode != "wal") return R::failure("the settings store " + quoted(file) + " cannot use write-ahead logging");
    if ((code = runSetup(db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
      return fail("cannot set synchronous writes", code);
    std::optional<std::string> sync;
    code = runSetup(db, "PRAGMA synchronous", &sync);
    // Read back because the setting gives no answer of its own; 2 is FULL. With write-ahead
    // logging this syncs the log at each commit, which the promise of flush rests on.
    if (code != SQLITE_OK || sync != "2") return fail("synchronous writes are not in effect", code);
    // `value` has no declared type, so SQLite keeps what was bound: the text "5" stays a text and
    // the number 5 an integer. The getters depend on this to tell the kinds apart.
    if ((code = runSetup(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                             "WITHOUT ROWID")) != SQLITE_OK)
      return fail("cannot create the table", code);
  }

  Statements& s = *store->statements_;
  // Prepared last, because preparing a statement on kv fails until the table exists. In `copy` ?1
  // is the source and ?2 the target, the order in which copyKey binds them.
  const std::pair<Statement*, const char*> sql[] = {
      {&s.get, "SELECT value FROM kv WHERE key = ?1"},
      {&s.has, "SELECT 1 FROM kv WHERE key = ?1"},
      {&s.upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&s.remove, "DELETE FROM kv WHERE key = ?1"},
      {&s.copy,
       "INSERT INTO kv (key, value) SELECT ?2, value FROM kv WHERE key = ?1 "
       "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&s.begin, "BEGIN IMMEDIATE"},
      {&s.commit, "COMMIT"},
      {&s.keys, "SELECT key FROM kv ORDER BY key"},
  };
  for (const auto& [statement, text] : sql)
    if ((code = statement->prepare(db, text)) != SQLITE_OK) return fail("cannot prepare a statement", code);
  return R::success(std::move(store));
}

StorageResult<std::unique_ptr<SqliteStore>> SqliteStore::open(const fs::path& file) {
  using R = StorageResult<std::unique_ptr<SqliteStore>>;
  bool unreadable = false;
  // The recovery below runs at most once: the second attempt's result is returned whatever it is.
  auto first = openOnce(file, Access::readWrite, unreadable);
  if (first || !unreadable) return first;

  // Not a database we can read: keep it, under another name, and start afresh.
  const fs::path aside = asideName(file);
  std::error_code ec;
  // The failed attempt has already released its store and closed the connection, so this store no
  // longer has the file open when it is renamed.
  fs::rename(file, aside, ec);
  if (ec)
    return R::failure(first.error() + "; it could not be moved aside to " + quoted(aside) + ": " + ec.message());
  // Journal files belong to their database: a log left behind would lie beside the new store, and
  // the file kept aside would lack the changes in it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path from = file, to = aside;
    from += suffix;
    to += suffix;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  Log::warning("settings store " + quoted(file) + " could not be read (" + first.error() + "); it was moved to " +
               quoted(aside) + " and an empty store was started");
  return openOnce(file, Access::readWrite, unreadable);
}

// The flag is not used here: a read-only open reports an unreadable file and leaves it where it
// is.
StorageResult<std::unique_ptr<SqliteStore>> SqliteStore::openReadOnly(const fs::path& file) {
  bool unreadable = false;
  return openOnce(file, Access::readOnly, unreadable);
}

// Returns false so that a caller can report and return in one statement. Only the first write
// error is kept, as later ones may merely follow from it; read errors are logged but not recorded.
bool SqliteStore::failed(const char* what, int code, bool writing) const {
  const std::string why = describe(db_, code);
  if (writing && !writeFailure_) writeFailure_ = why;
  Log::error("settings store " + quoted(path_) + ": " + what + " failed: " + why);
  return false;
}

// Called before each write, but only the first after a commit runs BEGIN: two sets and a flush
// make one BEGIN, two upserts and one COMMIT. IMMEDIATE takes the write lock at once, so a
// conflict with another process shows here and not halfway through.
bool SqliteStore::beginTransaction() {
  if (inBatch_) return true;
  Use use{statements_->begin.get()};
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_DONE) return failed("starting a write", code, true);
  inBatch_ = true;
  return true;
}

bool SqliteStore::write(sqlite3_stmt* stmt, const char* what) {
  const int code = sqlite3_step(stmt);
  if (code == SQLITE_DONE) return true;
  failed(what, code, true);
  // Some errors, such as a full disk, can make SQLite roll back the whole transaction by itself,
  // and autocommit being on again reveals it. inBatch_ has to follow, or the next write would skip
  // BEGIN and commit on its own. Otherwise the earlier writes stay pending for the next commit.
  if (sqlite3_get_autocommit(db_)) {
    inBatch_ = false;
    Log::error("settings store " + quoted(path_) + ": the writes since the last flush were rolled back");
  }
  return false;
}

bool SqliteStore::hasKey(std::string_view key) const {
  Use use{statements_->has.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  // An error also gives false, so the log is what tells it from an absent key.
  if (code != SQLITE_ROW && code != SQLITE_DONE) return failed("reading a key", code, false);
  return code == SQLITE_ROW;
}

std::optional<std::string> SqliteStore::getString(std::string_view key) const {
  Use use{statements_->get.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) failed("reading a text", code, false);
    return std::nullopt;
  }
  // Checked before the column is read, because sqlite3_column_text would turn an integer into
  // text.
  if (sqlite3_column_type(use.stmt, 0) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
  // The length comes from SQLite, so a zero byte inside the text does not cut it short. The copy
  // is made before `use` resets the statement, which ends the life of the pointer.
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 0)));
}

std::optional<std::int64_t> SqliteStore::getInt(std::string_view key) const {
  Use use{statements_->get.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) failed("reading an integer", code, false);
    return std::nullopt;
  }
  // sqlite3_column_int64 would convert a text such as "12" to 12, so the kind is checked first.
  if (sqlite3_column_type(use.stmt, 0) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(use.stmt, 0);
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
  if (!beginTransaction()) return false;
  Use use{statements_->upsert.get()};
  bindText(use.stmt, 1, key);
  bindText(use.stmt, 2, value);
  return write(use.stmt, "writing a text");
}

bool SqliteStore::setInt(std::string_view key, std::int64_t value) {
  if (!beginTransaction()) return false;
  Use use{statements_->upsert.get()};
  bindText(use.stmt, 1, key);
  sqlite3_bind_int64(use.stmt, 2, value);
  return write(use.stmt, "writing an integer");
}

// Succeeds for an absent key as well, since deleting no row is no error to SQLite.
bool SqliteStore::deleteKey(std::string_view key) {
  if (!beginTransaction()) return false;
  Use use{statements_->remove.get()};
  bindText(use.stmt, 1, key);
  return write(use.stmt, "deleting a key");
}

bool SqliteStore::copyKey(std::string_view from, std::string_view to) {
  // With an absent source the statement would insert nothing and still succeed, so hasKey supplies
  // the false. It is asked first, so such a call starts no transaction.
  if (!hasKey(from) || !beginTransaction()) return false;
  Use use{statements_->copy.get()};
  bindText(use.stmt, 1, from);
  bindText(use.stmt, 2, to);
  return write(use.stmt, "copying a key");
}

bool SqliteStore::commit() {
  // With no write since the last commit there is nothing to make durable, and a repeated flush
  // costs nothing.
  if (!inBatch_) return true;
  Use use{statements_->commit.get()};
  const int code = sqlite3_step(use.stmt);
  if (code == SQLITE_DONE) {
    inBatch_ = false;
    return true;
  }
  failed("flushing", code, true);
  // A commit that failed for lack of a lock leaves the batch open to retry; one that
  // failed on the disk has been rolled back.
  if (sqlite3_get_autocommit(db_)) {
    inBatch_ = false;
    Log::error("settings store " + quoted(path_) + ": the writes since the last flush were rolled back");
  }
  return false;
}

std::vector<std::string> SqliteStore::keys() const {
  std::vector<std::string> out;
  Use use{statements_->keys.get()};
  int code;
  while ((code = sqlite3_step(use.stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
    out.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 0)));
  }
  // After an error the keys read so far are still returned, so the list may be incomplete; the log
  // has the reason.
  if (code != SQLITE_DONE) failed("listing keys", code, false);
  return out;
}

}  // namespace tempest
