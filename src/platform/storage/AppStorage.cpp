/*
 * Turns an optional directory override into an open settings store. The normal start creates and
 * checks the directory before opening the store and hands back the first error met, while the
 * read-only way skips that check and works from the resolved path alone.
 */
#include "platform/storage/AppStorage.h"

#include <system_error>

namespace tempest {

StorageResult<AppStorage> openAppStorage(const std::optional<std::string>& dataDirOverride) {
  using R = StorageResult<AppStorage>;
  auto where = DataDirectory::resolveFromEnvironment(dataDirOverride);
  if (!where) return R::failure(where.error());
  auto directory = DataDirectory::open(where.value());
  if (!directory) return R::failure(directory.error());
  auto store = SqliteStore::open(directory.value().root() / SqliteStore::kFileName);
  if (!store) return R::failure(store.error());
  return R::success(AppStorage{std::move(directory).value(), std::move(store).value()});
}

StorageResult<std::unique_ptr<SqliteStore>> openAppStorageReadOnly(const std::optional<std::string>& dataDirOverride) {
  using R = StorageResult<std::unique_ptr<SqliteStore>>;
  auto where = DataDirectory::resolveFromEnvironment(dataDirOverride);
  if (!where) return R::failure(where.error());
  const std::filesystem::path file = where.value() / SqliteStore::kFileName;
  std::error_code ec;
  // The link itself is looked at, not its target, so a dangling link goes on to openReadOnly
  // instead of passing for no store.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return R::success(nullptr);
  return SqliteStore::openReadOnly(file);
}

}  // namespace tempest
