// The settings store on SQLite: one table of keys and values in one database file
// (`settings.db` in the data directory).
//
// Every open sets write-ahead logging and full synchronisation (both are per
// connection). Sets since the last flush form one open transaction: this connection
// reads them at once, and `flush` commits them with one sync, after which they
// survive the process being killed or the machine losing power. A kill before the
// flush leaves the store as it was at the last flush, never part of a batch.
// Destroying the store flushes.
//
// The store file and its journal files (-wal, -shm, -journal) must be regular files
// where they are named: a symbolic link (which could lead out of the data directory),
// a folder, a device or a pipe at one of those names is refused with an error, and
// nothing is written. Several processes may open the same new store at once: set-up
// steps that find the file locked wait and try again.
//
// A file that is not a database, is damaged, or whose `kv` table has another shape is
// never deleted: `open` moves it (with its journal files) aside to
// "<name>.unreadable-<seconds>" and starts an empty store, logging one line that
// names both paths. Every other failure to open (missing folder, no permission,
// locked, full disk) is an error result naming the path; a full disk says "disk full".
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageResult.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tempest {

class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.db";

  static StorageResult<std::unique_ptr<SqliteStore>> open(const std::filesystem::path& file);
  // Opens an existing store for reading only, writing nothing at all: for showing the
  // saves of a folder that is read-only or on a full disk. Its sets and flushes fail.
  // A store whose write-ahead log holds changes needs its log's shared-memory file
  // to exist or to be creatable; otherwise this is an error.
  static StorageResult<std::unique_ptr<SqliteStore>> openReadOnly(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  const std::filesystem::path& path() const { return path_; }

  bool hasKey(std::string_view key) const override;
  std::optional<std::string> getString(std::string_view key) const override;
  std::optional<std::int64_t> getInt(std::string_view key) const override;
  bool setString(std::string_view key, std::string_view value) override;
  bool setInt(std::string_view key, std::int64_t value) override;
  bool deleteKey(std::string_view key) override;
  bool copyKey(std::string_view from, std::string_view to) override;
  std::vector<std::string> keys() const override;
  std::optional<std::string> writeFailure() const override { return writeFailure_; }

  using KeyValueStore::getInt;
  using KeyValueStore::getString;

 protected:
  bool commit() override;

 private:
  struct Statements;
  enum class Access { readWrite, readOnly };
  SqliteStore(std::filesystem::path path, sqlite3* db);
  static StorageResult<std::unique_ptr<SqliteStore>> openOnce(const std::filesystem::path& file, Access access,
                                                              bool& unreadable);
  bool beginTransaction();
  // Runs a write statement inside the open transaction; false (logged) on failure.
  bool write(sqlite3_stmt* stmt, const char* what);
  // Logs a failed call and returns false; a failed write is remembered.
  bool failed(const char* what, int code, bool writing) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool inBatch_ = false;
  mutable std::optional<std::string> writeFailure_;
};

}  // namespace tempest
