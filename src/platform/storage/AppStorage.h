// Start-up of the game's storage: the data directory and the settings store in it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"

namespace tempest {

struct AppStorage {
  DataDirectory directory;
  std::unique_ptr<SqliteStore> store;
};

// Resolves the data directory (`dataDirOverride` from --data-dir, else the XDG
// default), creates it, checks that it is writable and opens `settings.db` in it.
// The error is one line that names the path at fault.
StorageResult<AppStorage> openAppStorage(const std::optional<std::string>& dataDirOverride);

// The settings store of that data directory opened for reading only, creating and
// writing nothing (SqliteStore::openReadOnly): for showing the saves when
// openAppStorage fails because the folder is read-only or the disk is full. Null
// when there is no store there yet.
StorageResult<std::unique_ptr<SqliteStore>> openAppStorageReadOnly(const std::optional<std::string>& dataDirOverride);

}  // namespace tempest
