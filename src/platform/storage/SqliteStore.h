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
// A file that is not a database, or is damaged, is never deleted: `open` moves it
// (with its journal files) aside to "<name>.unreadable-<seconds>" and starts an empty
// store, logging one line that names both paths. Every other failure to open
// (missing folder, no permission, locked, full disk) is an error result naming the
// path. Main thread only.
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
  bool flush() override;
  std::vector<std::string> keys() const override;

  using KeyValueStore::getInt;
  using KeyValueStore::getString;

 private:
  struct Statements;
  SqliteStore(std::filesystem::path path, sqlite3* db);
  static StorageResult<std::unique_ptr<SqliteStore>> openOnce(const std::filesystem::path& file, bool& unreadable);
  bool beginBatch();
  // Logs a failed call and returns false.
  bool failed(const char* what) const;

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool inBatch_ = false;
};

}  // namespace tempest
