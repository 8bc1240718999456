/*
 * Holds the settings as one flat map from dotted key to value and settles their type when they are
 * read. load fills the map in order: the file replaces everything, then the environment list and
 * the --set values overwrite single keys, so the last write wins. The typed getters look a key up
 * with find; a file value must already have the type asked for, whereas an override is text that
 * number and flag parse on each read. A value that does not fit goes to warnOnce, which remembers
 * the key until loadText or an override of that key clears it.
 */
#include "platform/storage/GameConfig.h"

#include <charconv>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/storage/Assets.h"

namespace tempest {

namespace {

// The classic locale keeps '.' as the decimal point whatever the global locale is. The stream's
// six significant digits (0.1234567 becomes "0.123457") affect messages only, since number()
// returns the stored double.
std::string numberText(double v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// from_chars ignores the locale but rejects a leading '+', so one is dropped first: "+0.5" gives
// 0.5. The whole text must be used up, so "5x" gives nothing, and neither do "", "inf" or "1e999".
std::optional<double> numberOf(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The match is exact, including case: "on" is true, "On" is no flag.
std::optional<bool> flagOf(std::string_view text) {
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  return std::nullopt;
}

}  // namespace

// The first '=' divides the text: "a=b=c" has the key "a" and the value "b=c". "a=" is accepted
// with an empty value, " =x" is not.
bool GameConfig::isAssignment(std::string_view text) {
  const auto eq = text.find('=');
  return eq != std::string_view::npos && !trimmed(text.substr(0, eq)).empty();
}

bool GameConfig::loadText(std::string_view json, std::string source) {
  // Cleared before parsing, so a bad text leaves no old settings behind. Overrides go too, which
  // is why they must be applied after the file.
  values_.clear();
  warned_.clear();
  const JsonDocument doc = parseJsonDocument(json);
  if (!doc.ok()) {
    Log::warning(source + " is " + doc.error + "; every setting takes its default");
    return false;
  }
  if (!doc.root().isObject()) {
    Log::warning(source + " must hold one JSON object of settings; every setting takes its default");
    return false;
  }
  // Nested objects become dotted keys.
  const auto flatten = [&](const auto& self, const JsonValue& object, const std::string& prefix) -> void {
    for (const auto& [name, member] : object.members()) {
      const std::string key = prefix.empty() ? name : prefix + "." + name;
      // An object gets no entry of its own, only its members do, so an empty object leaves no key.
      if (member.isObject()) {
        self(self, member, key);
        continue;
      }
      Value v;
      v.origin = source;
      if (auto s = member.string()) {
        v.kind = Value::Kind::text;
        v.text = *s;
      } else if (auto n = member.number()) {
        v.kind = Value::Kind::number;
        v.number = *n;
        v.text = numberText(*n);
      } else if (auto f = member.boolean()) {
        v.kind = Value::Kind::flag;
        v.flag = *f;
        v.text = *f ? "true" : "false";
      } else {
        // The kind stays `other`, which no getter accepts: the key shows up in has and keys, but a
        // typed read warns with this description and takes the fallback.
        v.text = member.isArray() ? "a list" : "null";
      }
      values_[key] = std::move(v);
    }
  };
  // A lambda cannot name itself in its own initialiser, so it is handed to itself as the first
  // argument.
  flatten(flatten, doc.root(), "");
  return true;
}

bool GameConfig::loadAssets(const Assets& assets) {
  const AssetRead read = assets.read(kAssetPath);
  if (!read.ok()) {
    // loadText, which otherwise does the clearing, is not reached on this path.
    values_.clear();
    Log::warning("settings: " + read.error + "; every setting takes its default");
    return false;
  }
  return loadText(read.bytes, read.source);
}

bool GameConfig::applyOverride(std::string_view assignment, std::string_view origin) {
  if (!isAssignment(assignment)) return false;
  const auto eq = assignment.find('=');
  Value v;
  v.kind = Value::Kind::text;
  v.text = trimmed(assignment.substr(eq + 1));
  v.fromOverride = true;
  v.origin = std::string(origin);
  const std::string key = trimmed(assignment.substr(0, eq));
  // A new value deserves its own warning, even if the key's previous value was already reported.
  warned_.erase(key);
  values_[key] = std::move(v);
  return true;
}

// Cuts the list at each ';', so a value given here cannot contain one. "a=1;;b=2" gives the items
// "a=1", "" and "b=2"; the empty one is skipped silently. At the last item find returns npos, min
// caps it to the size 8, and start becomes 9, which ends the loop.
void GameConfig::applyOverrideList(std::string_view list, std::string_view origin) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    const std::string item = trimmed(list.substr(start, end - start));
    if (!item.empty() && !applyOverride(item, origin))
      Log::warning(std::string(origin) + ": '" + item + "' is not key=value; it is ignored");
    start = end + 1;
  }
}

void GameConfig::load(const Assets& assets, const std::vector<std::string>& sets) {
  // The result can be ignored: a failure is already logged and leaves an empty map, to which the
  // overrides still apply.
  loadAssets(assets);
  if (const char* env = std::getenv(std::string(kEnvironmentVariable).c_str()))
    applyOverrideList(env, kEnvironmentVariable);
  for (const std::string& set : sets)
    if (!applyOverride(set, "--set")) Log::warning("--set: '" + set + "' is not key=value; it is ignored");
}

// The pointer leads into values_, so it must not be kept across a load, which clears the map.
const GameConfig::Value* GameConfig::find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool GameConfig::has(std::string_view key) const { return find(key) != nullptr; }

std::vector<std::string> GameConfig::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, value] : values_) out.push_back(key);
  return out;
}

void GameConfig::warnOnce(std::string_view key, const Value& value, std::string_view wanted,
                          const std::string& fallback) const {
  // One entry per key, whatever type was asked for: a key misread as a number and later as a flag
  // is reported the first time only.
  if (!warned_.insert(std::string(key)).second) return;
  const std::string where = value.fromOverride ? "the override " + value.origin : value.origin;
  const std::string given = value.fromOverride ? "'" + value.text + "'"
                            : value.kind == Value::Kind::text   ? "the text \"" + value.text + "\""
                            : value.kind == Value::Kind::number ? "the number " + value.text
                            : value.kind == Value::Kind::flag   ? value.text
                                                                : value.text;
  Log::warning(where + ": setting '" + std::string(key) + "' must be " + std::string(wanted) + ", not " + given +
               "; the default " + fallback + " is used");
}

// Nothing is converted: a 5 in the file warns and gives the fallback, while the override "x=5"
// gives "5", because overrides are held as text.
std::string GameConfig::text(std::string_view key, std::string_view fallback) const {
  const Value* v = find(key);
  if (!v) return std::string(fallback);
  if (v->kind == Value::Kind::text) return v->text;
  warnOnce(key, *v, "a text", "\"" + std::string(fallback) + "\"");
  return std::string(fallback);
}

double GameConfig::number(std::string_view key, double fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (v->kind == Value::Kind::number) return v->number;
  // Only an override is parsed here; the quoted text "5" in the file is a wrong type.
  if (v->fromOverride)
    if (auto n = numberOf(v->text)) return *n;
  warnOnce(key, *v, "a number", numberText(fallback));
  return fallback;
}

bool GameConfig::flag(std::string_view key, bool fallback) const {
  const Value* v = find(key);
  if (!v) return fallback;
  if (v->kind == Value::Kind::flag) return v->flag;
  if (v->fromOverride)
    if (auto f = flagOf(v->text)) return *f;
  warnOnce(key, *v, v->fromOverride ? "true or false" : "true or false (a JSON flag)", fallback ? "true" : "false");
  return fallback;
}

}  // namespace tempest
