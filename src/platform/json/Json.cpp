/*
 * Runs the strict and lenient parsers through one template that turns exceptions into an error
 * text. Strict parsing measures the nesting of the raw text first and refuses it before any value
 * is built; lenient parsing filters deep containers out while the library builds.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <exception>

namespace tempest {

int jsonNestingDepth(std::string_view text) {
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

namespace {

template <class J>
std::optional<J> parse(std::string_view text, std::string& error, int maxDepth, bool leaveOutDeep) {
  if (!leaveOutDeep && jsonNestingDepth(text) > maxDepth) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return std::nullopt;
  }
  try {
    if (!leaveOutDeep) return J::parse(text.begin(), text.end());
    // The callback's depth is the number of open containers around the event; a
    // container refused at its start is skipped with everything in it.
    const typename J::parser_callback_t shallow = [maxDepth](int depth, typename J::parse_event_t event, J&) {
      const bool opens = event == J::parse_event_t::object_start || event == J::parse_event_t::array_start;
      // The outermost container starts at depth 0, so maxDepth containers can nest: with a limit
      // of 2, [[[1]]] becomes [[]]. Events that open nothing are kept.
      return !opens || depth < maxDepth;
    };
    return J::parse(text.begin(), text.end(), shallow);
  } catch (const std::exception& e) {
    // "[json.exception.parse_error.101] parse error at ...": the words after the tag.
    std::string what = e.what();
    // Only a message that starts with the library's tag is cut; others pass through whole.
    if (const auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
      what.erase(0, tag + 2);
    error = what;
  } catch (...) {
    error = "cannot be parsed";
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error, int maxDepth) {
  return parse<Json>(text, error, maxDepth, false);
}

std::optional<OrderedJson> parseOrderedJson(std::string_view text, std::string& error, int maxDepth) {
  return parse<OrderedJson>(text, error, maxDepth, false);
}

std::optional<Json> parseJsonLeavingOutDeep(std::string_view text, std::string& error, int maxDepth) {
  return parse<Json>(text, error, maxDepth, true);
}

}  // namespace tempest
