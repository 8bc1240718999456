// The persistent key/value store of the game's settings and profile.
//
// Sets are visible to reads at once; `flush` makes every set so far durable (it
// survives the process being killed the next instant). Failures are reported, never
// thrown: a set or flush that could not be written returns false and logs one line.
//
// Values keep the kind they were set with: getString reads only what setString wrote
// and getInt only what setInt wrote; the other kind reads as absent (hasKey is true).
//
// One player action, one commit: the saves of an action that changes several things
// (a fight's choices and boosters, three booster uses bought at once) run inside a
// batch (StoreBatch). While a batch is open, flush only notes that it was asked for;
// the end of the outermost batch flushes once, so a kill leaves the store as it was
// before the action or after it, never half of it.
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
  // Sets `to` to the value of `from`, whatever its kind (also one no getter reads).
  // False when `from` is absent or the write failed.
  virtual bool copyKey(std::string_view from, std::string_view to) = 0;
  // Every key present, sorted.
  virtual std::vector<std::string> keys() const = 0;
  // Why a set, delete or flush of this store could not be written, for the first
  // that failed ("disk full", ...); nothing while every write has succeeded.
  virtual std::optional<std::string> writeFailure() const { return std::nullopt; }

  // Makes every set so far durable; inside a batch, at the batch's end (true now).
  bool flush() {
    if (batchDepth_ > 0) {
      flushHeld_ = true;
      return true;
    }
    return commit();
  }
  // Batches nest; only the outermost end flushes, and only if a flush was asked for.
  // endBatch returns whether that flush succeeded.
  void beginBatch() { ++batchDepth_; }
  bool endBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !flushHeld_) return true;
    flushHeld_ = false;
    return commit();
  }

  std::string getString(std::string_view key, std::string_view fallback) const {
    auto v = getString(key);
    return v ? *v : std::string(fallback);
  }
  std::int64_t getInt(std::string_view key, std::int64_t fallback) const {
    auto v = getInt(key);
    return v ? *v : fallback;
  }

 protected:
  // Makes every set so far durable.
  virtual bool commit() = 0;

 private:
  int batchDepth_ = 0;
  bool flushHeld_ = false;
};

// The saves of one player action as one commit: opens a batch on `store` (which may
// be null: then nothing happens) and ends it when it goes out of scope or at
// commit(). The store must outlive it.
class StoreBatch {
 public:
  explicit StoreBatch(KeyValueStore* store) : store_(store) {
    if (store_) store_->beginBatch();
  }
  StoreBatch(const StoreBatch&) = delete;
  StoreBatch& operator=(const StoreBatch&) = delete;
  ~StoreBatch() { commit(); }
  // Ends the batch now; whether its flush succeeded (true when nothing was asked).
  bool commit() {
    if (store_) {
      ok_ = store_->endBatch();
      store_ = nullptr;
    }
    return ok_;
  }

 private:
  KeyValueStore* store_;
  bool ok_ = true;
};

}  // namespace tempest
