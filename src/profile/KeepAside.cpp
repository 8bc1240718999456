/*
 * Picks a free key for the unreadable value, copies it there and flushes, and returns that key
 * only if both steps succeed.
 */
#include "profile/KeepAside.h"

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace tempest {

std::optional<std::string> KeepAside(KeyValueStore& store, std::string_view key) {
  const std::string stem = std::string(key) + ".unreadable." + std::to_string(Engine::current().clock().now());
  std::string aside = stem;
  // If `k.unreadable.5` is taken, `k.unreadable.5.1` is tried, then `.2`, so no earlier copy is
  // overwritten.
  for (int n = 1; store.hasKey(aside); ++n) aside = stem + "." + std::to_string(n);
  if (store.copyKey(key, aside) && store.flush()) {
    Log::warning("the stored value of \"" + std::string(key) + "\" cannot be read; it is kept under \"" + aside + "\"");
    return aside;
  }
  Log::error("the stored value of \"" + std::string(key) + "\" cannot be read and could not be kept aside");
  return std::nullopt;
}

}  // namespace tempest
