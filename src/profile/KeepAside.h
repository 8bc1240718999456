// Keeping a stored value aside before a fresh one replaces it: the value, of whatever
// kind, is copied to `key` + ".unreadable.<ticks of the local clock>" (with ".N"
// after it when that key is taken) and flushed. Used for saved records and marker
// keys that cannot be read, so that nothing a player had is ever destroyed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tempest {

class KeyValueStore;

// The key the value was copied to, or nothing (logged) when the copy failed.
std::optional<std::string> KeepAside(KeyValueStore& store, std::string_view key);

}  // namespace tempest
