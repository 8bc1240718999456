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

}  // namespace tempest
