/*
 * Builds the table of modes from JSON text or, on any error, from built-in values. ModeTable loads
 * it on first use and keeps it in the engine's state; loadModeTable reads the asset and
 * parseModeTable checks it field by field. A file is taken whole or not at all, so its entries
 * never mix with built-in ones. ModeRecord then hands out copies with the chosen difficulty set.
 */
#include "modes/ModeTable.h"

#include <optional>

#include "platform/app/Engine.h"
#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/storage/Assets.h"

namespace tempest {

namespace {

// Mode and Difficulty values serve directly as indices below these counts, so a new enumerator
// needs a matching change here and in the built-in table.
constexpr int kModes = 5, kDifficulties = 4;

DifficultyInfo level(int difficulty, RewardType type, std::int32_t value) {
  return {static_cast<Difficulty>(difficulty), type, value};
}

// `values` must hold at least kDifficulties amounts, since the loop indexes it unchecked. All
// levels share one reward type.
ModeInfo mode(Mode id, std::string title, std::string detail, RewardType type, std::vector<std::int32_t> values) {
  ModeInfo m;
  m.mode_id = id;
  m.titleMode = std::move(title);
  m.detailMode = std::move(detail);
  for (int d = 0; d < kDifficulties; ++d) m.difficulties.push_back(level(d, type, values[static_cast<std::size_t>(d)]));
  m.currDiff = m.difficulties.front();
  return m;
}

// An empty optional means not loaded yet, which keeps that state distinct from any loaded table.
struct SharedModeTable {
  std::optional<std::vector<ModeInfo>> modes;
};

}  // namespace

// The entries must stay in Mode value order, because ModeRecord finds them by index.
std::vector<ModeInfo> defaultModeTable() {
  return {
      mode(Mode::versus, "VERSUS", "Pick your fighter and your opponent, then fight one round.", RewardType::zeni,
           {30, 60, 120, 240}),
      mode(Mode::tournament, "WORLD TOURNAMENT", "Four fighters, a semifinal and a final.", RewardType::zeni,
           {200, 400, 800, 1600}),
      mode(Mode::arcade, "ARCADE", "Your fighter against a random opponent.", RewardType::zeni, {40, 80, 160, 320}),
      mode(Mode::survival, "SURVIVAL", "Every other fighter, one after another.", RewardType::zeni, {10, 20, 40, 80}),
      mode(Mode::training, "TRAINING", "Practise your moves against any fighter.", RewardType::none, {0, 0, 0, 0}),
  };
}

ModeTableLoad parseModeTable(std::string_view text, const std::string& source) {
  ModeTableLoad result;
  // Replaces whatever has been collected with the full built-in table, so even a failure in the
  // final loop, after some modes were already pushed, returns a complete result.
  auto fail = [&](const std::string& what) {
    result.modes = defaultModeTable();
    result.error = source + ": " + what;
    return result;
  };
  const JsonDocument doc = parseJsonDocument(text);
  if (!doc.ok()) return fail(doc.error);
  const JsonValue list = doc.root().find("modes");
  if (!list.isArray()) return fail("\"modes\" is not a list");
  // One slot per mode lets the file list them in any order, while a filled slot reveals a
  // duplicate and an empty one a missing mode.
  std::vector<std::optional<ModeInfo>> found(kModes);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonValue entry = list.at(i);
    const std::string at = "modes[" + std::to_string(i) + "]";
    const auto name = entry.find("mode").string();
    const auto id = name ? parseEnum<Mode>(*name) : std::nullopt;
    // Mode::none is refused as well, as it has no slot to index.
    if (!id || *id == Mode::none) return fail(at + ".mode is not one of versus, tournament, arcade, survival, training");
    const auto index = static_cast<std::size_t>(*id);
    if (found[index]) return fail(at + ".mode: " + *name + " is listed twice");
    const auto title = entry.find("title").string();
    const auto detail = entry.find("detail").string();
    if (!title || !detail) return fail(at + ": \"title\" and \"detail\" must be texts");
    const JsonValue levels = entry.find("difficulties");
    if (!levels.isArray() || levels.size() != kDifficulties)
      return fail(at + ".difficulties must list four (easy, medium, hard, hell)");
    ModeInfo m;
    m.mode_id = *id;
    m.titleMode = *title;
    m.detailMode = *detail;
    for (std::size_t d = 0; d < kDifficulties; ++d) {
      const JsonValue l = levels.at(d);
      const std::string lat = at + ".difficulties[" + std::to_string(d) + "]";
      const auto reward = l.find("reward").string();
      const auto type = reward ? parseEnum<RewardType>(*reward) : std::nullopt;
      if (!type || *type == RewardType::character) return fail(lat + ".reward is not one of none, zeni, diamond");
      const auto value = l.find("value").number();
      // The range tests come first because converting a double that does not fit the integer type
      // is undefined. The round trip then rejects fractions: 2.5 becomes 2 and differs, while 30.0
      // passes.
      if (!value || *value < 0 || *value > 1'000'000 || *value != static_cast<double>(static_cast<std::int32_t>(*value)))
        return fail(lat + ".value is not a whole number from 0 to 1000000");
      m.difficulties.push_back(level(static_cast<int>(d), *type, static_cast<std::int32_t>(*value)));
    }
    m.currDiff = m.difficulties.front();
    found[index] = std::move(m);
  }
  // Walks the slots in enum order, so the result is sorted whatever the file's order, and the
  // error names the first absent mode.
  for (int i = 0; i < kModes; ++i) {
    if (!found[static_cast<std::size_t>(i)])
      return fail("no entry for the mode " + std::string(enumName(static_cast<Mode>(i))));
    result.modes.push_back(std::move(*found[static_cast<std::size_t>(i)]));
  }
  return result;
}

ModeTableLoad loadModeTable(const Assets& assets) {
  const AssetRead read = assets.read(kModesAsset);
  // A failed read gives the same kind of result as a failed parse, so callers need only check
  // ok().
  if (!read.ok()) {
    ModeTableLoad r;
    r.modes = defaultModeTable();
    r.error = read.error;
    return r;
  }
  return parseModeTable(read.bytes, read.source);
}

const std::vector<ModeInfo>& ModeTable() {
  Engine& engine = Engine::current();
  SharedModeTable& shared = engine.state<SharedModeTable>();
  if (!shared.modes) {
    ModeTableLoad r = loadModeTable(engine.assets());
    if (!r.ok()) Log::error("modes: " + r.error + "; using the built-in modes and rewards");
    // The fallback is stored too, so a bad file is logged once per engine and not read again.
    shared.modes = std::move(r.modes);
  }
  return *shared.modes;
}

ModeInfo ModeRecord(Mode mode, Difficulty difficulty) {
  const std::vector<ModeInfo>& table = ModeTable();
  const int m = static_cast<int>(mode);
  // Taken as a copy, so setting currDiff below leaves the shared table untouched. A mode out of
  // range gets the last record.
  ModeInfo record = m >= 0 && m < kModes ? table[static_cast<std::size_t>(m)] : table.back();
  const int d = static_cast<int>(difficulty);
  // An out-of-range difficulty keeps the first level. With the built-in table, versus at index 2
  // yields 120 zeni.
  if (d >= 0 && d < kDifficulties) record.currDiff = record.difficulties[static_cast<std::size_t>(d)];
  return record;
}

}  // namespace tempest
