// The persistent key/value store of the game's settings and profile.
//
// Sets are visible to reads at once; `flush` makes every set so far durable (it
// survives the process being killed the next instant). Failures are reported, never
// thrown: a set or flush that could not be written returns false and logs one line.
//
// Values keep the kind they were set with: getString reads only what setString wrote
// and getInt only what setInt wrote; the other kind reads as absent (hasKey is true).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempest {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool hasKey(std::string_view key) const = 0;
  virtual std::optional<std::string> getString(std::string_view key) const = 0;
  virtual std::optional<std::int64_t> getInt(std::string_view key) const = 0;
  virtual bool setString(std::string_view key, std::string_view value) = 0;
  virtual bool setInt(std::string_view key, std::int64_t value) = 0;
  virtual bool deleteKey(std::string_view key) = 0;
  virtual bool flush() = 0;
  // Every key present, sorted.
  virtual std::vector<std::string> keys() const = 0;

  std::string getString(std::string_view key, std::string_view fallback) const {
    auto v = getString(key);
    return v ? *v : std::string(fallback);
  }
  std::int64_t getInt(std::string_view key, std::int64_t fallback) const {
    auto v = getInt(key);
    return v ? *v : fallback;
  }
};

}  // namespace tempest
