/*
 * Parses saved text leniently for reading records and strictly for re-indenting; both drop the
 * parser's error text and report failure as nullopt.
 */
#include "platform/json/JsonRecord.h"

namespace tempest {

namespace json_detail {

std::optional<In> parse(std::string_view text) {
  std::string error;
  return parseJsonLeavingOutDeep(text, error);
}

}  // namespace json_detail

std::optional<std::string> prettyJson(std::string_view text) {
  std::string error;
  // Plain Json would sort the keys.
  const auto json = parseOrderedJson(text, error);
  if (!json) return std::nullopt;
  return json->dump(2, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace tempest
