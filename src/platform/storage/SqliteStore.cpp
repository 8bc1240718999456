#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/log/Log.h"

namespace tempest {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Result codes that mean the file is not a readable database.
bool isUnreadableDatabase(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, finalised with its owner.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }
  int prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr); }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement (and its bindings) when a call ends, however it ends.
struct Use {
  sqlite3_stmt* stmt;
  ~Use() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs `sql` that returns one text row; the row's text, or nothing on failure.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* stmt = nullptr;
  code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  std::optional<std::string> out;
  if (code == SQLITE_OK) {
    code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return out;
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
  for (int n = 1; fs::exists(candidate, ec) || fs::exists(fs::path(candidate) += "-wal", ec); ++n) {
    candidate = base;
    candidate += "." + std::to_string(n);
  }
  return candidate;
}

}  // namespace

struct SqliteStore::Statements {
  Statement get, has, upsert, remove, begin, commit, keys;
};

SqliteStore::SqliteStore(fs::path path, sqlite3* db)
    : path_(std::move(path)), db_(db), statements_(std::make_unique<Statements>()) {}

SqliteStore::~SqliteStore() {
  flush();
  statements_.reset();
  sqlite3_close_v2(db_);
}

StorageResult<std::unique_ptr<SqliteStore>> SqliteStore::openOnce(const fs::path& file, bool& unreadable) {
  using R = StorageResult<std::unique_ptr<SqliteStore>>;
  unreadable = false;
  sqlite3* db = nullptr;
  const int openCode = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (openCode != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(openCode);
    sqlite3_close_v2(db);
    return R::failure("cannot open the settings store " + quoted(file) + ": " + why);
  }
  // From here the store owns the connection, so every early return closes it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, db));
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 2000);
  auto fail = [&](const std::string& what, int code) {
    unreadable = isUnreadableDatabase(code);
    return R::failure("cannot open the settings store " + quoted(file) + ": " + what + ": " + sqlite3_errmsg(db));
  };

  if (sqlite3_db_readonly(db, "main") == 1) return R::failure("the settings store " + quoted(file) + " is not writable");
  int code = SQLITE_OK;
  auto mode = pragmaText(db, "PRAGMA journal_mode=WAL", code);
  if (!mode) return fail("cannot set the journal mode", code);
  if (*mode != "wal") return R::failure("the settings store " + quoted(file) + " cannot use write-ahead logging");
  if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot set synchronous writes", sqlite3_errcode(db));
  auto sync = pragmaText(db, "PRAGMA synchronous", code);
  if (!sync || *sync != "2") return fail("synchronous writes are not in effect", code);
  auto check = pragmaText(db, "PRAGMA quick_check", code);
  if (!check) return fail("cannot check the database", code);
  if (*check != "ok") {
    unreadable = true;
    return R::failure("the settings store " + quoted(file) + " is damaged: " + *check);
  }
  if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot create the table", sqlite3_errcode(db));

  Statements& s = *store->statements_;
  const std::pair<Statement*, const char*> sql[] = {
      {&s.get, "SELECT value FROM kv WHERE key = ?1"},
      {&s.has, "SELECT 1 FROM kv WHERE key = ?1"},
      {&s.upsert, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&s.remove, "DELETE FROM kv WHERE key = ?1"},
      {&s.begin, "BEGIN IMMEDIATE"},
      {&s.commit, "COMMIT"},
      {&s.keys, "SELECT key FROM kv ORDER BY key"},
  };
  for (const auto& [statement, text] : sql)
    if (statement->prepare(db, text) != SQLITE_OK) return fail("cannot prepare a statement", sqlite3_errcode(db));
  return R::success(std::move(store));
}

StorageResult<std::unique_ptr<SqliteStore>> SqliteStore::open(const fs::path& file) {
  using R = StorageResult<std::unique_ptr<SqliteStore>>;
  bool unreadable = false;
  auto first = openOnce(file, unreadable);
  if (first || !unreadable) return first;

  // Not a database we can read: keep it, under another name, and start afresh.
  const fs::path aside = asideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec)
    return R::failure(first.error() + "; it could not be moved aside to " + quoted(aside) + ": " + ec.message());
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file, to = aside;
    from += suffix;
    to += suffix;
    if (fs::exists(from, ec)) fs::rename(from, to, ec);
  }
  Log::warning("settings store " + quoted(file) + " could not be read (" + first.error() + "); it was moved to " +
               quoted(aside) + " and an empty store was started");
  return openOnce(file, unreadable);
}

bool SqliteStore::failed(const char* what) const {
  Log::error("settings store " + quoted(path_) + ": " + what + " failed: " + sqlite3_errmsg(db_));
  return false;
}

bool SqliteStore::beginBatch() {
  if (inBatch_) return true;
  Use use{statements_->begin.get()};
  if (sqlite3_step(use.stmt) != SQLITE_DONE) return failed("starting a write");
  inBatch_ = true;
  return true;
}

bool SqliteStore::hasKey(std::string_view key) const {
  Use use{statements_->has.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_ROW && code != SQLITE_DONE) return failed("reading a key");
  return code == SQLITE_ROW;
}

std::optional<std::string> SqliteStore::getString(std::string_view key) const {
  Use use{statements_->get.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) failed("reading a text");
    return std::nullopt;
  }
  if (sqlite3_column_type(use.stmt, 0) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
  return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 0)));
}

std::optional<std::int64_t> SqliteStore::getInt(std::string_view key) const {
  Use use{statements_->get.get()};
  bindText(use.stmt, 1, key);
  const int code = sqlite3_step(use.stmt);
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) failed("reading an integer");
    return std::nullopt;
  }
  if (sqlite3_column_type(use.stmt, 0) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(use.stmt, 0);
}

bool SqliteStore::setString(std::string_view key, std::string_view value) {
  if (!beginBatch()) return false;
  Use use{statements_->upsert.get()};
  bindText(use.stmt, 1, key);
  bindText(use.stmt, 2, value);
  if (sqlite3_step(use.stmt) == SQLITE_DONE) return true;
  failed("writing a text");
  if (sqlite3_get_autocommit(db_)) {
    inBatch_ = false;
    Log::error("settings store " + quoted(path_) + ": the writes since the last flush were rolled back");
  }
  return false;
}

bool SqliteStore::setInt(std::string_view key, std::int64_t value) {
  if (!beginBatch()) return false;
  Use use{statements_->upsert.get()};
  bindText(use.stmt, 1, key);
  sqlite3_bind_int64(use.stmt, 2, value);
  if (sqlite3_step(use.stmt) == SQLITE_DONE) return true;
  failed("writing an integer");
  if (sqlite3_get_autocommit(db_)) {
    inBatch_ = false;
    Log::error("settings store " + quoted(path_) + ": the writes since the last flush were rolled back");
  }
  return false;
}

bool SqliteStore::deleteKey(std::string_view key) {
  if (!beginBatch()) return false;
  Use use{statements_->remove.get()};
  bindText(use.stmt, 1, key);
  if (sqlite3_step(use.stmt) == SQLITE_DONE) return true;
  failed("deleting a key");
  if (sqlite3_get_autocommit(db_)) inBatch_ = false;
  return false;
}

bool SqliteStore::flush() {
  if (!inBatch_) return true;
  Use use{statements_->commit.get()};
  if (sqlite3_step(use.stmt) == SQLITE_DONE) {
    inBatch_ = false;
    return true;
  }
  failed("flushing");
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
  if (code != SQLITE_DONE) failed("listing keys");
  return out;
}

}  // namespace tempest
