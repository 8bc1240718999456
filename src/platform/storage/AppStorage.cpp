#include "platform/storage/AppStorage.h"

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

}  // namespace tempest
