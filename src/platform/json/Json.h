// JSON as the game reads it from outside: replays, assets, the saved profile and
// server answers are all parsed here (JsonDocument.h and JsonRecord.h build on it),
// and nothing outside platform/ includes the JSON library.
//
// Parsing builds no value nested deeper than kMaxJsonDepth: copying, comparing and
// printing a value recurse over its nesting, so a hand-made file of a few hundred
// kilobytes ("[[[[...") could otherwise exhaust the stack. The game's own files nest
// at most six deep. (The parser itself keeps its nesting on the heap.)
//
// The checked reads turn one value into a C++ number, flag or text, or nothing when
// the value is of another type or does not fit: a real never reaches an integer
// cast out of its range, and no read throws.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Checked.h"

namespace tempest {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text`, brackets inside strings
// aside (exact for any text the parser accepts).
int jsonNestingDepth(std::string_view text);

// `text` as one JSON value, or nothing with `error` saying why: "nested deeper than
// 64 levels" or the parser's own words ("parse error at line 1, column 5: ...").
std::optional<Json> parseJson(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);
// The same, keeping the order of object keys as written.
std::optional<OrderedJson> parseOrderedJson(std::string_view text, std::string& error,
                                            int maxDepth = kMaxJsonDepth);
// For lenient readers (saved records, which ignore what they do not know): any
// nesting is accepted, but arrays and objects deeper than `maxDepth` are left out of
// the value as if they were not there, never built.
std::optional<Json> parseJsonLeavingOutDeep(std::string_view text, std::string& error,
                                            int maxDepth = kMaxJsonDepth);

// An integer of type I, if `value` is an integral number I can hold (a whole number
// written as a real, "50.0", counts).
template <class I, class J>
std::optional<I> jsonInteger(const J& value) {
  using Limits = std::numeric_limits<I>;
  if (value.is_number_unsigned()) {
    const auto u = value.template get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(Limits::max())) return static_cast<I>(u);
  } else if (value.is_number_integer()) {
    const auto s = value.template get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s >= static_cast<std::int64_t>(Limits::min()) && s <= static_cast<std::int64_t>(Limits::max()))
        return static_cast<I>(s);
    } else {
      if (s >= 0 && static_cast<std::uint64_t>(s) <= static_cast<std::uint64_t>(Limits::max()))
        return static_cast<I>(s);
    }
  } else if (value.is_number_float()) {
    return exactInteger<I>(value.template get<double>());
  }
  return std::nullopt;
}

// A finite number.
template <class J>
std::optional<double> jsonNumber(const J& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.template get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

template <class J>
std::optional<bool> jsonFlag(const J& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.template get<bool>();
}

// The text, or null when `value` is not a string.
template <class J>
const std::string* jsonText(const J& value) {
  return value.is_string() ? &value.template get_ref<const std::string&>() : nullptr;
}

// The member `key` of an object, or null (also when `value` is not an object).
template <class J>
const J* jsonMember(const J& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

}  // namespace tempest
