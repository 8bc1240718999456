// Settings kept in memory only: simulated fights and replays run on a fresh
// profile of their own and never reach the player's saves.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/storage/KeyValueStore.h"

namespace tempest {

// Keeps each value in an ordered map as either a text or a 64-bit integer, so a getter of the
// other kind finds it absent, as the base class asks. Sets are visible at once and cannot fail,
// and commit has nothing to write, so a flush succeeds. The contents vanish with the object.
class MemoryStore : public KeyValueStore {
 public:
  bool hasKey(std::string_view key) const override { return values_.count(std::string(key)) != 0; }
  std::optional<std::string> getString(std::string_view key) const override {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
  }
  std::optional<std::int64_t> getInt(std::string_view key) const override {
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !std::holds_alternative<std::int64_t>(it->second)) return std::nullopt;
    return std::get<std::int64_t>(it->second);
  }
  bool setString(std::string_view key, std::string_view value) override {
    // The assignment replaces value and kind together: a key that held an integer reads as a text
    // from now on.
    values_[std::string(key)] = std::string(value);
    return true;
  }
  bool setInt(std::string_view key, std::int64_t value) override {
    values_[std::string(key)] = value;
    return true;
  }
  // False means that there was nothing to delete, not that a write failed.
  bool deleteKey(std::string_view key) override { return values_.erase(std::string(key)) != 0; }
  bool copyKey(std::string_view from, std::string_view to) override {
    auto it = values_.find(std::string(from));
    if (it == values_.end()) return false;
    // The whole variant is copied, so the kind goes along, and copying a key onto itself changes
    // nothing.
    auto value = it->second;
    values_[std::string(to)] = std::move(value);
    return true;
  }
  std::vector<std::string> keys() const override {
    std::vector<std::string> all;
    // The map's own order gives the sorted list the base class promises.
    for (const auto& [k, v] : values_) all.push_back(k);
    return all;
  }

 protected:
  bool commit() override { return true; }

 private:
  std::map<std::string, std::variant<std::string, std::int64_t>> values_;
};

}  // namespace tempest
