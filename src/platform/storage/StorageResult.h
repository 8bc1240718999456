// The outcome of a storage operation: a value, or an error text that names the path
// involved. Storage never throws into its callers and never crashes on bad files; it
// returns one of these and the caller decides (log, message, fall back).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/log/Contract.h"

namespace tempest {

template <class T>
class [[nodiscard]] StorageResult {
 public:
  static StorageResult success(T value) {
    StorageResult r;
    r.value_.emplace(std::move(value));
    return r;
  }
  static StorageResult failure(std::string error) {
    StorageResult r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // Only when ok().
  T& value() & {
    TEMPEST_ASSERT(ok(), "the value of a failed storage operation: " + error_);
    return *value_;
  }
  const T& value() const& {
    TEMPEST_ASSERT(ok(), "the value of a failed storage operation: " + error_);
    return *value_;
  }
  T&& value() && {
    TEMPEST_ASSERT(ok(), "the value of a failed storage operation: " + error_);
    return std::move(*value_);
  }
  // Empty when ok().
  const std::string& error() const { return error_; }

 private:
  StorageResult() = default;
  std::optional<T> value_;
  std::string error_;
};

template <>
class [[nodiscard]] StorageResult<void> {
 public:
  static StorageResult success() { return StorageResult(); }
  static StorageResult failure(std::string error) {
    StorageResult r;
    r.error_ = std::move(error);
    r.failed_ = true;
    return r;
  }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return error_; }

 private:
  StorageResult() = default;
  std::string error_;
  bool failed_ = false;
};

using StorageStatus = StorageResult<void>;

}  // namespace tempest
