// Fighter palettes and figure styles: the colours and shapes that tell the fifteen
// fighters apart, read from assets/look/fighters.json.
//
// Colours are 0xRRGGBB. Each fighter has skin, hair, outfit main, outfit trim and
// aura colours, plus a hair style, a build and the costume pieces that give each its
// silhouette (headgear, mask, a back piece, a shoulder piece, a prop). The enemy side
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
//                 "sleeves": "none", "gloves": false, "wristbands": true,
//                 // optional costume pieces (default "none" / false / the trim colour):
//                 "headgear": "hood", "mask": "veil", "back": "coat",
//                 "shoulders": "pauldron", "prop": "lantern", "beard": true,
//                 "accent": "#ffd970"}                 // props, plumes, horns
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
  crop,     // short cropped hair close to the skull
  curls,    // a round cloud of curls
  bob,      // a sharp chin-length bob with a straight fringe
  braid,    // hair drawn back into one long braid down the back
};

// What sits on the head, over the hair.
enum class Headgear : std::uint8_t {
  none,
  hood,        // a cloth hood with a pointed peak behind (main colour)
  brimHelm,    // a round kettle helm with a wide brim (accent colour)
  plumedHelm,  // the kettle helm with a tall plume (plume in the trim colour)
  goggles,     // a strap and two round lenses on the brow (lenses in the accent colour)
  antennae,    // two feathered feelers (hair colour)
  circlet,     // a thin band with a jewel on the brow (trim colour)
  ramHorns,    // two horns curled round the ears (accent colour)
};

// What covers part of the face.
enum class Mask : std::uint8_t {
  none,
  veil,    // a cloth over nose and mouth (trim colour)
  domino,  // a band across the eyes (the main colour, darker)
  paint,   // two marks on the cheek (trim colour)
};

// What hangs behind the figure.
enum class BackPiece : std::uint8_t {
  none,
  cape,   // from the shoulders to the knees (trim colour)
  coat,   // coat tails from the waist to the calves (main colour)
  scarf,  // a long scarf streaming back from the neck (trim colour)
  wings,  // two wing panels with eye spots (main colour, spots in the accent)
  pack,   // a timber-frame pack towering over the shoulders (accent colour)
};

// What sits on the shoulders.
enum class Shoulders : std::uint8_t {
  none,
  pauldron,  // plates capping the front upper arm (accent colour)
  crystals,  // crystal shards grown from the shoulders (aura colour)
  mantle,    // a thick fleece or fur collar over both shoulders (trim colour)
};

// What a hand holds. The back hand holds lantern, staff and hammer, the front hand
// fan, hoop, bell and ribbon wand (its ribbon streams behind the figure); the shield
// sits on the front forearm.
enum class Prop : std::uint8_t { none, lantern, staff, hammer, fan, shield, hoop, ribbon, bell };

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
  bool beard = false;       // a beard in the hair colour
  Headgear headgear = Headgear::none;
  Mask mask = Mask::none;
  BackPiece back = BackPiece::none;
  Shoulders shoulders = Shoulders::none;
  Prop prop = Prop::none;
  std::uint32_t accent = 0x4a4a56;  // props, helms, horns; the trim colour unless given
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
std::string_view headgearName(Headgear headgear);
std::string_view maskName(Mask mask);
std::string_view backPieceName(BackPiece back);
std::string_view shouldersName(Shoulders shoulders);
std::string_view propName(Prop prop);

}  // namespace tempest::look
