// A parsed JSON document read through plain views, for the tables game code reads
// with checks of its own (palettes, lists of options), where a fixed record
// (JsonRecord.h) does not fit.
//
//   const JsonDocument doc = parseJsonDocument(text);
//   if (!doc.ok()) return fail(doc.error);
//   if (const JsonValue fighters = doc.root().find("fighters"); fighters.isObject())
//     for (const auto& [name, entry] : fighters.members()) ...
//
// A view is valid while its document lives. The members of an object come in the
// order of their keys (byte order), whatever the text's order. A text nested deeper
// than kMaxJsonDepth (Json.h) is refused as not valid JSON. Nothing throws.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tempest {

class JsonValue {
 public:
  JsonValue() = default;  // absent

  // False for an absent value (a key not found, an element past the end).
  bool exists() const { return node_ != nullptr; }
  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isBoolean() const;
  bool isNumber() const;

  // The value when it has that type; nothing otherwise.
  std::optional<std::string> string() const;
  std::optional<bool> boolean() const;
  std::optional<double> number() const;

  // Elements of an array, members of an object; 0 for anything else.
  std::size_t size() const;
  // An array's element; absent past the end or for a non-array.
  JsonValue at(std::size_t index) const;
  // An object's member; absent when there is none or for a non-object.
  JsonValue find(std::string_view key) const;
  // An object's members in key order; none for a non-object.
  std::vector<std::pair<std::string, JsonValue>> members() const;

 private:
  friend class JsonDocument;
  explicit JsonValue(const void* node) : node_(node) {}
  const void* node_ = nullptr;
};

class JsonDocument {
 public:
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  bool ok() const { return error.empty(); }
  // The top value; absent when the text was not JSON.
  JsonValue root() const;

  // "not valid JSON: <what and where>" when the text could not be parsed (or nests
  // too deeply).
  std::string error;

 private:
  friend JsonDocument parseJsonDocument(std::string_view text);
  struct Tree;
  std::unique_ptr<Tree> tree_;
};

JsonDocument parseJsonDocument(std::string_view text);

}  // namespace tempest
