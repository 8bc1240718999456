#include "platform/json/JsonRecord.h"

namespace tempest {

namespace json_detail {

In parse(std::string_view text) { return In::parse(text.begin(), text.end(), nullptr, false); }

}  // namespace json_detail

std::optional<std::string> prettyJson(std::string_view text) {
  // Parsing is iterative, printing is not: refuse nesting a hand-made file could use
  // to exhaust the stack.
  constexpr int kMaxDepth = 200;
  int depth = 0;
  auto measure = [&](int d, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
    depth = std::max(depth, d);
    return true;
  };
  const auto json = nlohmann::ordered_json::parse(text.begin(), text.end(), measure, false);
  if (json.is_discarded() || depth > kMaxDepth) return std::nullopt;
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tempest
