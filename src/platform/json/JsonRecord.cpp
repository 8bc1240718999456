#include "platform/json/JsonRecord.h"

#include <algorithm>

namespace tempest {

namespace json_detail {

In parse(std::string_view text) { return In::parse(text.begin(), text.end(), nullptr, false); }

}  // namespace json_detail

namespace {
// The deepest nesting of arrays and objects in `text`, brackets inside strings aside.
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
}  // namespace

std::optional<std::string> prettyJson(std::string_view text) {
  // Parsing is iterative, printing is not: refuse nesting a hand-made file could use
  // to exhaust the stack.
  constexpr int kMaxDepth = 200;
  if (nestingDepth(text) > kMaxDepth) return std::nullopt;
  const auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tempest
