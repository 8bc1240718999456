#include "look/FighterPalette.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/storage/Assets.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace tempest::look {

namespace {

using json = Json;

constexpr std::string_view kHairStyles[] = {"spiky", "flame", "long", "mohawk", "bald", "dome", "horns", "topknot"};
constexpr std::string_view kBuilds[] = {"slim", "normal", "heavy"};
constexpr std::string_view kSleeves[] = {"none", "short", "long"};

template <class E, std::size_t N>
std::optional<E> byName(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

std::optional<std::uint32_t> parseHex(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    std::uint32_t d = 0;
    if (c >= '0' && c <= '9') d = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f') d = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') d = static_cast<std::uint32_t>(c - 'A' + 10);
    else return std::nullopt;
    v = v << 4 | d;
  }
  return v;
}

// Reads the fields of one object, reporting the first problem.
class Reader {
 public:
  Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {}

  bool colour(const char* key, std::uint32_t& out, bool required = true) {
    seen(key);
    const auto it = object_.find(key);
    if (it == object_.end()) return !required || fail(std::string("missing \"") + key + "\"");
    if (!it->is_string()) return fail(std::string("\"") + key + "\" must be a colour text like \"#ff8800\"");
    const auto v = parseHex(it->get<std::string>());
    if (!v) return fail(std::string("\"") + key + "\" is not a colour like \"#ff8800\": " + it->get<std::string>());
    out = *v;
    return true;
  }
  bool flag(const char* key, bool& out) {
    seen(key);
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (!it->is_boolean()) return fail(std::string("\"") + key + "\" must be true or false");
    out = it->get<bool>();
    return true;
  }
  template <class E, std::size_t N>
  bool choice(const char* key, const std::string_view (&names)[N], E& out) {
    seen(key);
    const auto it = object_.find(key);
    if (it == object_.end()) return true;
    if (it->is_string())
      if (auto v = byName<E>(names, it->get<std::string>())) {
        out = *v;
        return true;
      }
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return fail(std::string("\"") + key + "\" must be one of " + list);
  }
  bool noOthers() {
    for (const auto& [key, value] : object_.items()) {
      bool known = false;
      for (const auto& k : seen_) known = known || k == key;
      if (!known) return fail("unknown key \"" + key + "\"");
    }
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  void seen(const char* key) { seen_.emplace_back(key); }
  bool fail(std::string problem) {
    if (error_.empty()) error_ = where_ + problem;
    return false;
  }
  const json& object_;
  std::string where_;
  std::vector<std::string> seen_;
  std::string error_;
};

// A neutral palette told apart by hue: h in 0..1.
std::uint32_t hsv(float h, float s, float v) {
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  const auto ch = [&](float c) {
    const float x = ((std::fmin(std::fmax(c, 0.0f), 1.0f) - 1) * s + 1) * v;
    return static_cast<std::uint32_t>(x * 255 + 0.5f);
  };
  return ch(r) << 16 | ch(g) << 8 | ch(b);
}

}  // namespace

const FighterPalette& FighterPalettes::of(CharacterIDs id) const {
  const auto i = static_cast<std::size_t>(toInt(id));
  return i < fighters.size() ? fighters[i] : fighters[0];
}

FighterPalettes fallbackPalettes() {
  FighterPalettes p;
  for (std::size_t i = 0; i < p.fighters.size(); ++i) {
    FighterPalette& f = p.fighters[i];
    f.id = enumFromInt<CharacterIDs>(static_cast<std::int32_t>(i)).value_or(CharacterIDs::noname);
    const float h = static_cast<float>(i) / 15.0f;
    f.outfitMain = hsv(h, 0.55f, 0.75f);
    f.outfitTrim = hsv(h, 0.3f, 0.4f);
    f.aura = hsv(h, 0.5f, 1.0f);
  }
  return p;
}

PaletteLoadResult parseFighterPalettes(std::string_view jsonText, std::string_view sourceName) {
  PaletteLoadResult result;
  result.palettes = fallbackPalettes();
  const std::string src(sourceName);
  std::string error;
  const std::optional<json> parsed = parseJson(jsonText, error);
  if (!parsed) {
    result.error = src + ": not valid JSON: " + error;
    return result;
  }
  const json& doc = *parsed;
  if (!doc.is_object()) {
    result.error = src + ": the top level must be an object";
    return result;
  }
  if (auto it = doc.find("outline"); it != doc.end()) {
    if (!it->is_object()) {
      result.error = src + ": \"outline\" must be an object";
      return result;
    }
    Reader r(*it, src + ": outline: ");
    if (!r.colour("player", result.palettes.playerOutline, false) ||
        !r.colour("enemy", result.palettes.enemyOutline, false) || !r.noOthers()) {
      result.error = r.error();
      return result;
    }
  }
  const auto fighters = doc.find("fighters");
  if (fighters == doc.end() || !fighters->is_object()) {
    result.error = src + ": \"fighters\" must be an object keyed by fighter name";
    return result;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "outline" && key != "fighters") {
      result.error = src + ": unknown key \"" + key + "\"";
      return result;
    }

  std::array<bool, 17> present{};
  for (const auto& [name, entry] : fighters->items()) {
    const auto id = parseEnum<CharacterIDs>(name);
    const int n = id ? toInt(*id) : -1;
    if (n < 1 || n > 15) {
      result.error = src + ": \"" + name + "\" is not a fighter (use the names of CharacterIDs 1..15)";
      return result;
    }
    if (!entry.is_object()) {
      result.error = src + ": " + name + ": must be an object";
      return result;
    }
    FighterPalette f;
    f.id = *id;
    Reader r(entry, src + ": " + name + ": ");
    const bool ok = r.colour("skin", f.skin) && r.colour("hair", f.hair) && r.colour("outfitMain", f.outfitMain) &&
                    r.colour("outfitTrim", f.outfitTrim) && r.colour("aura", f.aura) &&
                    r.colour("eyes", f.eyes, false) && r.choice("hairStyle", kHairStyles, f.hairStyle) &&
                    r.choice("build", kBuilds, f.build) && r.choice("sleeves", kSleeves, f.sleeves) &&
                    r.flag("gloves", f.gloves) && r.flag("wristbands", f.wristbands) && r.noOthers();
    if (!ok) {
      result.error = r.error();
      return result;
    }
    result.palettes.fighters[static_cast<std::size_t>(n)] = f;
    present[static_cast<std::size_t>(n)] = true;
  }
  for (int n = 1; n <= 15; ++n)
    if (!present[static_cast<std::size_t>(n)]) {
      result.error = src + ": no palette for " +
                     std::string(enumName(*enumFromInt<CharacterIDs>(n)));
      return result;
    }
  return result;
}

PaletteLoadResult loadFighterPalettes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PaletteLoadResult r;
    r.palettes = fallbackPalettes();
    r.error = path.string() + ": cannot be read";
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseFighterPalettes(text.str(), path.string());
}

const FighterPalettes& sharedPalettes() {
  static const FighterPalettes palettes = [] {
    PaletteLoadResult r = loadFighterPalettes(assetsDirectory() / "look/fighters.json");
    if (!r.ok()) Log::error("fighter palettes: " + r.error + "; drawing fighters in neutral colours");
    return r.palettes;
  }();
  return palettes;
}

std::string_view hairStyleName(HairStyle style) { return kHairStyles[static_cast<std::size_t>(style)]; }
std::string_view buildName(Build build) { return kBuilds[static_cast<std::size_t>(build)]; }
std::string_view sleevesName(Sleeves sleeves) { return kSleeves[static_cast<std::size_t>(sleeves)]; }

}  // namespace tempest::look
