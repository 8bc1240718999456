// The JSON writer and reader over plain records, as saved data uses them.
//
// A record takes part by listing its saved fields, in declaration order, with the
// key each is saved under:
//
//   struct DifficultyInfo {
//     Difficulty difficulty_id = Difficulty::easy;
//     ...
//     template <class Self, class Visit>
//     static void fields(Self& self, Visit&& visit) {
//       visit("difficulty_id", self.difficulty_id);
//       ...
//     }
//   };
//
// Field types: 32- and 64-bit integers, float, double, bool, std::string, enums
// (saved as their integer), std::vector of any of these, and other records.
//
// Writing gives compact JSON (no white space), keys in the listed order, reals as
// the shortest text that reads back to the same double (0 as `0.0`; a value JSON
// cannot hold, NaN or infinite, as `0.0`), text that is not UTF-8 with its bad
// bytes replaced. Reading matches keys in any order, ignores keys the record does not
// have and leaves every field whose key is missing at its zero value (0, false,
// empty text, empty list, a nested record with all its fields zero); a value of the
// wrong type or out of the field's range counts as missing (a whole number written
// as a real, "50.0", still counts as that integer), and a list keeps the position of
// a bad element as a zero one. So writing, reading back and writing again gives the
// same text, byte for byte. Nothing here throws.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"

namespace tempest {

template <class T>
concept JsonRecord = requires(T& record) { T::fields(record, [](const char*, auto&) {}); };

namespace json_detail {

using Out = OrderedJson;
using In = Json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// --- zero ---

template <class T>
void zero(T& value) {
  if constexpr (JsonRecord<T>) {
    T::fields(value, [](const char*, auto& field) { zero(field); });
  } else {
    value = T{};
  }
}

// --- write ---

template <class T>
Out write(const T& value) {
  if constexpr (JsonRecord<T>) {
    Out object = Out::object();
    T::fields(value, [&](const char* key, const auto& field) { object[key] = write(field); });
    return object;
  } else if constexpr (IsVector<T>::value) {
    Out array = Out::array();
    for (const auto& element : value) array.push_back(write(element));
    return array;
  } else if constexpr (std::is_enum_v<T>) {
    return Out(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return Out(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    const double d = static_cast<double>(value);
    return Out(std::isfinite(d) ? d : 0.0);
  } else {
    static_assert(std::is_integral_v<T>, "a saved field must be a number, flag, text, enum, list or record");
    return Out(value);
  }
}

// --- read ---

template <class I>
std::optional<I> integer(const In& json) {
  return jsonInteger<I>(json);
}

template <class T>
void read(const In& json, T& value) {
  if constexpr (JsonRecord<T>) {
    if (!json.is_object()) return zero(value);
    T::fields(value, [&](const char* key, auto& field) {
      const auto it = json.find(key);
      if (it == json.end()) zero(field);
      else read(*it, field);
    });
  } else if constexpr (IsVector<T>::value) {
    value.clear();
    if (!json.is_array()) return;
    value.reserve(json.size());
    for (const In& element : json) {
      value.emplace_back();
      read(element, value.back());
    }
  } else if constexpr (std::is_enum_v<T>) {
    auto number = integer<std::underlying_type_t<T>>(json);
    value = number ? static_cast<T>(*number) : T{};
  } else if constexpr (std::is_same_v<T, bool>) {
    value = json.is_boolean() ? json.get<bool>() : false;
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = json.is_string() ? json.get_ref<const std::string&>() : std::string();
  } else if constexpr (std::is_floating_point_v<T>) {
    value = T{};
    if (json.is_number()) {
      const double d = json.get<double>();
      if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
        value = static_cast<T>(d);
    }
  } else {
    auto number = integer<T>(json);
    value = number ? *number : T{};
  }
}

// `text` as JSON, arrays and objects nested deeper than kMaxJsonDepth left out (see
// Json.h); nothing when it is not JSON.
std::optional<In> parse(std::string_view text);

}  // namespace json_detail

// The record's saved JSON text.
template <JsonRecord T>
std::string writeJsonRecord(const T& record) {
  return json_detail::write(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// The record read from `text`; nothing when the text is not JSON or not an object.
// Values nested deeper than kMaxJsonDepth count as missing.
template <JsonRecord T>
std::optional<T> readJsonRecord(std::string_view text) {
  const std::optional<json_detail::In> json = json_detail::parse(text);
  if (!json || !json->is_object()) return std::nullopt;
  std::optional<T> record(std::in_place);
  json_detail::read(*json, *record);
  return record;
}

// Every field of `record` set to its zero value.
template <JsonRecord T>
void zeroJsonRecord(T& record) {
  json_detail::zero(record);
}

// `text` re-indented for people (two spaces, keys in their stored order); nothing
// when it is not JSON or nests deeper than kMaxJsonDepth.
std::optional<std::string> prettyJson(std::string_view text);

}  // namespace tempest
