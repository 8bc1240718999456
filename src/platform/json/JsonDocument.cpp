/*
 * Wraps the JSON library's tree in views that hold one untyped pointer, so the header needs no
 * library types. Every read goes through a type test that also covers the null pointer, which lets
 * lookups be chained without checks between them: a missing key gives an absent view, and reading
 * that gives nothing.
 */
#include "platform/json/JsonDocument.h"

#include "platform/json/Json.h"

namespace tempest {

namespace {

// The pointer must not be null and must come from a Json; root(), at(), find() and members() make
// views from nothing else.
const Json& node(const void* p) { return *static_cast<const Json*>(p); }

}  // namespace

struct JsonDocument::Tree {
  Json root;
};

bool JsonValue::isObject() const { return node_ && node(node_).is_object(); }
bool JsonValue::isArray() const { return node_ && node(node_).is_array(); }
bool JsonValue::isString() const { return node_ && node(node_).is_string(); }
bool JsonValue::isBoolean() const { return node_ && node(node_).is_boolean(); }
bool JsonValue::isNumber() const { return node_ && node(node_).is_number(); }

std::optional<std::string> JsonValue::string() const {
  if (!isString()) return std::nullopt;
  return node(node_).get_ref<const std::string&>();
}

std::optional<bool> JsonValue::boolean() const {
  if (!isBoolean()) return std::nullopt;
  return node(node_).get<bool>();
}

std::optional<double> JsonValue::number() const {
  if (!isNumber()) return std::nullopt;
  return node(node_).get<double>();
}

std::size_t JsonValue::size() const { return isArray() || isObject() ? node(node_).size() : 0; }

JsonValue JsonValue::at(std::size_t index) const {
  // The bound is tested here because the library's const operator[] does not check it.
  if (!isArray() || index >= node(node_).size()) return {};
  return JsonValue(&node(node_)[index]);
}

JsonValue JsonValue::find(std::string_view key) const {
  if (!isObject()) return {};
  const Json& object = node(node_);
  const auto it = object.find(key);
  return it == object.end() ? JsonValue() : JsonValue(&*it);
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::members() const {
  std::vector<std::pair<std::string, JsonValue>> out;
  if (!isObject()) return out;
  // `value` refers to the element inside the tree, so its address outlives the loop; the key is
  // copied.
  for (const auto& [key, value] : node(node_).items()) out.emplace_back(key, JsonValue(&value));
  return out;
}

// These are defaulted here, not in the header, because unique_ptr can destroy a Tree only where
// the type is complete.
JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
// A move hands over the heap tree without relocating it, so existing views stay valid as long as
// the new owner lives.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonValue JsonDocument::root() const { return tree_ ? JsonValue(&tree_->root) : JsonValue(); }

JsonDocument parseJsonDocument(std::string_view text) {
  JsonDocument doc;
  std::string error;
  std::optional<Json> root = parseJson(text, error);
  if (!root) {
    doc.error = "not valid JSON: " + error;
    return doc;
  }
  // The tree is made only on success, so after a failure root() is absent. The text null still
  // gives a root that exists, though no type test holds for it.
  doc.tree_ = std::make_unique<JsonDocument::Tree>();
  doc.tree_->root = std::move(*root);
  return doc;
}

}  // namespace tempest
