// Fighter palettes and figure styles: the colours and shapes that tell the fifteen
// fighters apart, read from assets/look/fighters.json.
//
// Colours are 0xRRGGBB. Each fighter has skin, hair, outfit main, outfit trim and
// aura colours, plus a hair style, a build and a few outfit details. The enemy side
// draws its outlines in a different dark tint than the player's, so two copies of
// the same fighter in a mirror fight differ.
//
// Asset format (unknown keys are errors, so typos fail at load):
//   {
//     "outline": {"player": "#15132b", "enemy": "#4a0f1d"},
//     "fighters": {
//       "tarvo": {"skin": "#f2c29c", "hair": "#1c1a26", "outfitMain": "#f27a1d",
//                 "outfitTrim": "#2b4fb5", "aura": "#ffe35a",
//                 "eyes": "#20202c",                  // optional
//                 "hairStyle": "spiky", "build": "normal",
//                 "sleeves": "none", "gloves": false, "wristbands": true}
//     }
//   }
// Every fighter id 1..15 must be present, by its member name in CharacterIDs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "look/FighterPose.h"
#include "foundation/Enums.h"

namespace tempest {
class Assets;
}  // namespace tempest

namespace tempest::look {

inline constexpr const char* kFighterPalettesAsset = "look/fighters.json";

enum class HairStyle : std::uint8_t {
  spiky,    // a crown of spikes swept back
  flame,    // one tall upswept flame, a widow's peak
  longHair, // a mane down the back, a fringe
  mohawk,   // a crest of spikes over a shaven head
  bald,     // a shaven head with a shine
  dome,     // a smooth crested skull with a gem (no hair)
  horns,    // short hair and two curved horns (hair colour is the horns')
  topknot,  // a bun on top and a headband
};

enum class Sleeves : std::uint8_t { none, shortSleeves, longSleeves };

struct FighterPalette {
  CharacterIDs id = CharacterIDs::noname;
  std::uint32_t skin = 0xe8b890;
  std::uint32_t hair = 0x30303a;
  std::uint32_t outfitMain = 0x8a8a96;
  std::uint32_t outfitTrim = 0x4a4a56;
  std::uint32_t aura = 0xffffff;
  std::uint32_t eyes = 0x20202c;
  HairStyle hairStyle = HairStyle::spiky;
  Build build = Build::normal;
  Sleeves sleeves = Sleeves::none;
  bool gloves = false;      // hands in the trim colour
  bool wristbands = false;  // trim bands at the wrists
};

struct FighterPalettes {
  std::uint32_t playerOutline = 0x15132b;
  std::uint32_t enemyOutline = 0x4a0f1d;
  // Indexed by fighter id (0 and 16 hold a neutral palette).
  std::array<FighterPalette, 17> fighters{};

  const FighterPalette& of(CharacterIDs id) const;
  std::uint32_t outline(bool enemySide) const { return enemySide ? enemyOutline : playerOutline; }
};

struct PaletteLoadResult {
  FighterPalettes palettes;
  std::string error;  // empty on success: "<file>: <problem>"
  bool ok() const { return error.empty(); }
};

// Parses the asset text; `sourceName` starts every error.
PaletteLoadResult parseFighterPalettes(std::string_view jsonText, std::string_view sourceName);
// Reads the asset; a missing or bad asset gives an error, never an exception.
PaletteLoadResult loadFighterPalettes(const Assets& assets);

// Palettes with no asset: neutral greys told apart by hue. Used (with a logged error)
// when the asset cannot be read, so the game still draws fighters.
FighterPalettes fallbackPalettes();

// The palettes the game draws with: the asset read once per engine through the
// engine's assets, or the fallback with the error logged. Needs an engine.
const FighterPalettes& sharedPalettes();

// Names used in the asset.
std::string_view hairStyleName(HairStyle style);
std::string_view buildName(Build build);
std::string_view sleevesName(Sleeves sleeves);

}  // namespace tempest::look
