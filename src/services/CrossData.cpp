// The cross-promotion list reader (see CrossData.h).
#include "services/CrossData.h"

#include <algorithm>

#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"

namespace tempest {

// Turns a list body into entries whose names can be used as cache file names. The reader parses
// first, filters entry by entry, and replaces the caller's list only at the end. The name check
// works on plain ASCII ranges, so the locale has no say.
bool isCacheableName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

bool ReadCrossList(std::string_view body, CrossData& out, std::string& error) {
  const JsonDocument doc = parseJsonDocument(body);
  if (!doc.ok()) {
    error = "the list is not JSON: " + doc.error;
    return false;
  }
  const JsonValue root = doc.root();
  if (!root.isArray()) {
    error = "the list is not a JSON array";
    return false;
  }
  CrossData read;
  for (std::size_t i = 0; i < root.size(); ++i) {
    const JsonValue e = root.at(i);
    if (!e.isObject()) continue;
    // A missing or non-text field becomes an empty string; for `name` that means the entry is
    // dropped below.
    auto text = [&e](std::string_view key) { return e.find(key).string().value_or(std::string()); };
    data_CrossPromotion entry{text("image"), text("android_link"), text("gif_image"), text("name")};
    if (!isCacheableName(entry.name)) {
      // The rejected name can be long, so the log shows at most 80 characters.
      Log::info("cross-promotion: skipped the entry named '" + entry.name.substr(0, 80) +
                "': a name is 1 to 64 letters, digits, '-' or '_'");
      continue;
    }
    read.data.push_back(std::move(entry));
  }
  // Reached only after the whole body was read, so a failure above leaves `out` untouched.
  out = std::move(read);
  return true;
}

}  // namespace tempest
