/*
 * Turns the palette asset into a table of fighter palettes indexed by id, and keeps one such table
 * per engine. sharedPalettes loads on first use; the loader reads the bytes and hands them to the
 * parser, which checks each fighter's object through a Reader and stops at the first problem.
 * Results start out as the neutral fallback, so there is a full table to draw from even when an
 * error comes back. The name tables serve both directions, from asset text to enum value and back.
 */
#include "look/FighterPalette.h"

#include <cmath>
#include <optional>

#include "platform/app/Engine.h"
#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/storage/Assets.h"

namespace tempest::look {

namespace {

// The order of each table must match its enum, because byName casts the index found to the enum
// and the name functions at the end index by the enum value. A new enumerator needs its text at
// the same place. The text may differ from the member name: "long" stands for longHair.
constexpr std::string_view kHairStyles[] = {"spiky", "flame",   "long",  "mohawk", "bald", "dome",
                                            "horns", "topknot", "crop",  "curls",  "bob",  "braid"};
constexpr std::string_view kBuilds[] = {"slim", "normal", "heavy"};
constexpr std::string_view kSleeves[] = {"none", "short", "long"};
constexpr std::string_view kHeadgear[] = {"none",     "hood",     "brimHelm", "plumedHelm",
                                          "goggles",  "antennae", "circlet",  "ramHorns"};
constexpr std::string_view kMasks[] = {"none", "veil", "domino", "paint"};
constexpr std::string_view kBackPieces[] = {"none", "cape", "coat", "scarf", "wings", "pack"};
constexpr std::string_view kShoulders[] = {"none", "pauldron", "crystals", "mantle"};
constexpr std::string_view kProps[] = {"none", "lantern", "staff", "hammer", "fan",
                                       "shield", "hoop", "ribbon", "bell"};

template <class E, std::size_t N>
std::optional<E> byName(const std::string_view (&names)[N], std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

// Takes exactly "#" and six hex digits in either case. Each digit shifts the earlier ones up four
// bits, so "#1c1a26" gives 0x1, then 0x1c, and ends as 0x1c1a26.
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
  Reader(JsonValue object, std::string where) : object_(object), where_(std::move(where)) {}

  // An absent optional key returns true and leaves `out` as it was, so the caller's default
  // stands. A key that is present but malformed fails even when optional.
  bool colour(const char* key, std::uint32_t& out, bool required = true) {
    seen(key);
    const JsonValue v = object_.find(key);
    if (!v.exists()) return !required || fail(std::string("missing \"") + key + "\"");
    const std::optional<std::string> text = v.string();
    if (!text) return fail(std::string("\"") + key + "\" must be a colour text like \"#ff8800\"");
    const auto rgb = parseHex(*text);
    if (!rgb) return fail(std::string("\"") + key + "\" is not a colour like \"#ff8800\": " + *text);
    out = *rgb;
    return true;
  }
  bool flag(const char* key, bool& out) {
    seen(key);
    const JsonValue v = object_.find(key);
    if (!v.exists()) return true;
    const std::optional<bool> b = v.boolean();
    if (!b) return fail(std::string("\"") + key + "\" must be true or false");
    out = *b;
    return true;
  }
  template <class E, std::size_t N>
  bool choice(const char* key, const std::string_view (&names)[N], E& out) {
    seen(key);
    const JsonValue v = object_.find(key);
    if (!v.exists()) return true;
    // A value that is not text and a text not in the table both fall through to the same error,
    // which lists the accepted names.
    if (const std::optional<std::string> text = v.string())
      if (auto e = byName<E>(names, *text)) {
        out = *e;
        return true;
      }
    std::string list;
    for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return fail(std::string("\"") + key + "\" must be one of " + list);
  }
  // Call this after every key has been asked for: a key counts as known once a read has named it,
  // whether or not the object holds it.
  bool noOthers() {
    for (const auto& [key, value] : object_.members()) {
      bool known = false;
      for (const auto& k : seen_) known = known || k == key;
      if (!known) return fail("unknown key \"" + key + "\"");
    }
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  void seen(const char* key) { seen_.emplace_back(key); }
  // Keeps the first problem only, and returns false so that a read can report and give up in one
  // statement.
  bool fail(std::string problem) {
    if (error_.empty()) error_ = where_ + problem;
    return false;
  }
  JsonValue object_;
  std::string where_;
  std::vector<std::string> seen_;
  std::string error_;
};

// A neutral palette told apart by hue: h in 0..1.
std::uint32_t hsv(float h, float s, float v) {
  // Each channel is a ramp around the hue circle, clamped to 0..1 below, then pulled toward white
  // by low s and scaled by v. For h 0, s 0.55, v 0.75 red gives 0.75 and the others 0.3375, which
  // round to 191 and 86, so 0xbf5656.
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  const auto ch = [&](float c) {
    const float x = ((std::fmin(std::fmax(c, 0.0f), 1.0f) - 1) * s + 1) * v;
    return static_cast<std::uint32_t>(x * 255 + 0.5f);
  };
  return ch(r) << 16 | ch(g) << 8 | ch(b);
}

}  // namespace

// An id outside the table, a negative one included since the cast makes it huge, gets the neutral
// palette of slot 0.
const FighterPalette& FighterPalettes::of(CharacterIDs id) const {
  const auto i = static_cast<std::size_t>(toInt(id));
  return i < fighters.size() ? fighters[i] : fighters[0];
}

FighterPalettes fallbackPalettes() {
  FighterPalettes p;
  for (std::size_t i = 0; i < p.fighters.size(); ++i) {
    FighterPalette& f = p.fighters[i];
    f.id = enumFromInt<CharacterIDs>(static_cast<std::int32_t>(i)).value_or(CharacterIDs::noname);
    // Ids 1 to 15 step round the hue circle in fifteenths, so each gets its own hue. Skin, hair
    // and the costume fields keep the struct's defaults.
    const float h = static_cast<float>(i) / 15.0f;
    f.outfitMain = hsv(h, 0.55f, 0.75f);
    f.outfitTrim = hsv(h, 0.3f, 0.4f);
    f.aura = hsv(h, 0.5f, 1.0f);
  }
  return p;
}

PaletteLoadResult parseFighterPalettes(std::string_view jsonText, std::string_view sourceName) {
  PaletteLoadResult result;
  // Slots 0 and 16 are never written from the asset, so they keep these neutral palettes after a
  // successful parse too.
  result.palettes = fallbackPalettes();
  const std::string src(sourceName);
  const JsonDocument parsed = parseJsonDocument(jsonText);
  if (!parsed.ok()) {
    result.error = src + ": " + parsed.error;
    return result;
  }
  const JsonValue doc = parsed.root();
  if (!doc.isObject()) {
    result.error = src + ": the top level must be an object";
    return result;
  }
  if (const JsonValue outline = doc.find("outline"); outline.exists()) {
    if (!outline.isObject()) {
      result.error = src + ": \"outline\" must be an object";
      return result;
    }
    Reader r(outline, src + ": outline: ");
    if (!r.colour("player", result.palettes.playerOutline, false) ||
        !r.colour("enemy", result.palettes.enemyOutline, false) || !r.noOthers()) {
      result.error = r.error();
      return result;
    }
  }
  const JsonValue fighters = doc.find("fighters");
  if (!fighters.isObject()) {
    result.error = src + ": \"fighters\" must be an object keyed by fighter name";
    return result;
  }
  for (const auto& [key, value] : doc.members())
    if (key != "outline" && key != "fighters") {
      result.error = src + ": unknown key \"" + key + "\"";
      return result;
    }

  std::array<bool, 17> present{};
  for (const auto& [name, entry] : fighters.members()) {
    const auto id = parseEnum<CharacterIDs>(name);
    // An unknown name becomes -1, so one range check turns away both unknown names and ids that
    // are not fighters.
    const int n = id ? toInt(*id) : -1;
    if (n < 1 || n > 15) {
      result.error = src + ": \"" + name + "\" is not a fighter (use the names of CharacterIDs 1..15)";
      return result;
    }
    if (!entry.isObject()) {
      result.error = src + ": " + name + ": must be an object";
      return result;
    }
    // Starts from the struct's defaults, not from the fallback entry, so an omitted optional key
    // does not pick up a fallback hue.
    FighterPalette f;
    f.id = *id;
    Reader r(entry, src + ": " + name + ": ");
    // The chain stops at the first failure, and its order matters. The accent is preset to the
    // trim colour inside its own call, so outfitTrim must have been read by then, and noOthers
    // comes last because it needs all the keys named.
    const bool ok = r.colour("skin", f.skin) && r.colour("hair", f.hair) && r.colour("outfitMain", f.outfitMain) &&
                    r.colour("outfitTrim", f.outfitTrim) && r.colour("aura", f.aura) &&
                    r.colour("eyes", f.eyes, false) && r.choice("hairStyle", kHairStyles, f.hairStyle) &&
                    r.choice("build", kBuilds, f.build) && r.choice("sleeves", kSleeves, f.sleeves) &&
                    r.flag("gloves", f.gloves) && r.flag("wristbands", f.wristbands) && r.flag("beard", f.beard) &&
                    r.choice("headgear", kHeadgear, f.headgear) && r.choice("mask", kMasks, f.mask) &&
                    r.choice("back", kBackPieces, f.back) && r.choice("shoulders", kShoulders, f.shoulders) &&
                    r.choice("prop", kProps, f.prop) && r.colour("accent", f.accent = f.outfitTrim, false) &&
                    r.noOthers();
    if (!ok) {
      result.error = r.error();
      return result;
    }
    result.palettes.fighters[static_cast<std::size_t>(n)] = f;
    present[static_cast<std::size_t>(n)] = true;
  }
  // A fighter left out of the asset is an error rather than a silent neutral palette.
  for (int n = 1; n <= 15; ++n)
    if (!present[static_cast<std::size_t>(n)]) {
      result.error = src + ": no palette for " +
                     std::string(enumName(*enumFromInt<CharacterIDs>(n)));
      return result;
    }
  return result;
}

PaletteLoadResult loadFighterPalettes(const Assets& assets) {
  const AssetRead read = assets.read(kFighterPalettesAsset);
  if (!read.ok()) {
    PaletteLoadResult r;
    r.palettes = fallbackPalettes();
    r.error = read.error;
    return r;
  }
  return parseFighterPalettes(read.bytes, read.source);
}

namespace {
// The palettes of one engine, read on first use.
struct SharedPalettes {
  std::optional<FighterPalettes> palettes;
};
}  // namespace

const FighterPalettes& sharedPalettes() {
  Engine& engine = Engine::current();
  SharedPalettes& shared = engine.state<SharedPalettes>();
  // The table is stored even when loading failed, so the asset is read and the error logged once
  // per engine, not at every draw. Later calls leave it unchanged, so references handed out
  // earlier keep their contents.
  if (!shared.palettes) {
    PaletteLoadResult r = loadFighterPalettes(engine.assets());
    if (!r.ok()) Log::error("fighter palettes: " + r.error + "; drawing fighters in neutral colours");
    shared.palettes = std::move(r.palettes);
  }
  return *shared.palettes;
}

// This and the functions below give back the text that choice() accepts for the same value. The
// index is not checked, so the argument must be a declared enumerator.
std::string_view hairStyleName(HairStyle style) { return kHairStyles[static_cast<std::size_t>(style)]; }
std::string_view buildName(Build build) { return kBuilds[static_cast<std::size_t>(build)]; }
std::string_view sleevesName(Sleeves sleeves) { return kSleeves[static_cast<std::size_t>(sleeves)]; }
std::string_view headgearName(Headgear headgear) { return kHeadgear[static_cast<std::size_t>(headgear)]; }
std::string_view maskName(Mask mask) { return kMasks[static_cast<std::size_t>(mask)]; }
std::string_view backPieceName(BackPiece back) { return kBackPieces[static_cast<std::size_t>(back)]; }
std::string_view shouldersName(Shoulders shoulders) { return kShoulders[static_cast<std::size_t>(shoulders)]; }
std::string_view propName(Prop prop) { return kProps[static_cast<std::size_t>(prop)]; }

}  // namespace tempest::look
