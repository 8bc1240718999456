/*
 * Tests the palette loader from two sides: the shipped asset must give fifteen fighters who can be
 * told apart, and JSON text built in the tests must be parsed or refused as expected. The tests of
 * shipped data load it afresh through shipped() and judge it with distance(), hueSat() or the
 * costume fields, so an edit to the asset alone can fail them. The parser tests hand their text
 * straight to parseFighterPalettes and look at the error string or at the parsed fields. Fighters
 * sit in the array at their own id, 1 to 15, and slot 0 answers for an id out of range.
 */
#include "look/FighterPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/storage/Assets.h"

namespace tempest::look {
namespace {

// Straight-line distance between two 0xRRGGBB colours, from 0 for equal ones to about 441 for
// black against white. The limits 30, 60 and 110 used below are on this scale: 0x000000 and
// 0x1e0000 are exactly 30 apart.
float distance(std::uint32_t a, std::uint32_t b) {
  const auto ch = [](std::uint32_t c, int s) { return static_cast<float>(c >> s & 0xff); };
  float d = 0;
  for (int s : {16, 8, 0}) d += (ch(a, s) - ch(b, s)) * (ch(a, s) - ch(b, s));
  return std::sqrt(d);
}

// Hue in degrees and saturation 0..1 of 0xRRGGBB.
std::pair<float, float> hueSat(std::uint32_t c) {
  // Shifting binds tighter than masking, so each channel is moved down first and then cut to 8
  // bits.
  const float r = static_cast<float>(c >> 16 & 0xff) / 255, g = static_cast<float>(c >> 8 & 0xff) / 255,
              b = static_cast<float>(c & 0xff) / 255;
  const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  // Greys have no hue. Leaving here also keeps the divisions by d, and for black the one by mx,
  // away from zero.
  if (d <= 0) return {0, 0};
  float h = 0;
  // fmod keeps the sign, so a red leaning towards blue comes out negative and is turned round
  // below: 0xff0080 gives about -30, which becomes 330.
  if (mx == r) h = 60 * std::fmod((g - b) / d, 6.0f);
  else if (mx == g) h = 60 * ((b - r) / d + 2);
  else h = 60 * ((r - g) / d + 4);
  if (h < 0) h += 360;
  // Saturation is the spread as a share of the strongest channel; mx is above zero here because d
  // is.
  return {h, d / mx};
}

// Loads anew on each call and hands errors back in the result. Only the first test asserts ok(),
// so if that one fails, read its message before those of the other tests on shipped data.
PaletteLoadResult shipped() { return loadFighterPalettes(AssetFolder(assetsDirectory())); }

TEST(FighterPalette, ShippedPalettesLoadForEveryFighter) {
  const PaletteLoadResult r = shipped();
  ASSERT_TRUE(r.ok()) << r.error;
  // The other tests reach fighters both by array index and through of(), which agree only while
  // slot n holds id n.
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(toInt(r.palettes.fighters[static_cast<std::size_t>(n)].id), n);
  EXPECT_GT(distance(r.palettes.playerOutline, r.palettes.enemyOutline), 30)
      << "the enemy side's outline tells mirror fights apart";
}

// At a glance: two fighters differ clearly in outfit, hair or skin, or in shape (hair,
// build, headgear, what hangs behind them, what they hold).
TEST(FighterPalette, EveryFighterIsTellApartAtAGlance) {
  const FighterPalettes p = shipped().palettes;
  for (int i = 1; i <= 15; ++i)
    for (int j = i + 1; j <= 15; ++j) {
      const FighterPalette& a = p.fighters[static_cast<std::size_t>(i)];
      const FighterPalette& b = p.fighters[static_cast<std::size_t>(j)];
      // The best separated of the three colours counts, not their sum: one strong contrast is
      // enough.
      const float colour = std::max({distance(a.outfitMain, b.outfitMain), distance(a.hair, b.hair),
                                     distance(a.skin, b.skin)});
      // Mask, shoulders and beard are left out on purpose of this list of shapes; a pair that
      // differs only in those must pass on colour.
      const bool shape = a.hairStyle != b.hairStyle || a.build != b.build || a.headgear != b.headgear ||
                         a.back != b.back || a.prop != b.prop;
      // A colour distance of 115 passes alone, 80 passes only with a different shape, and 50 fails
      // whatever the shape.
      EXPECT_TRUE(colour > 110 || (shape && colour > 60))
          << enumName(a.id) << " and " << enumName(b.id) << " look alike (" << colour << ")";
    }
}

TEST(FighterPalette, FightersNamedForAColourWearIt) {
  struct Case {
    CharacterIDs id;
    float hueLo, hueHi;  // degrees; lo > hi wraps through 0
  } cases[] = {
      {CharacterIDs::dravelpink, 300, 350},  {CharacterIDs::kessarinpink, 300, 350},
      {CharacterIDs::pemdogreen, 75, 160},   {CharacterIDs::zorvakgreen, 75, 160},
      {CharacterIDs::dravelyellow, 40, 62},  {CharacterIDs::ozzipurple, 255, 300},
      {CharacterIDs::zorvakred, 345, 15},
  };
  const FighterPalettes p = shipped().palettes;
  for (const Case& c : cases) {
    const FighterPalette& f = p.of(c.id);
    bool wears = false;
    // Either the outfit or the hair may carry the colour; skin, trim and aura do not count.
    for (std::uint32_t colour : {f.outfitMain, f.hair}) {
      const auto [h, s] = hueSat(colour);
      // The range 345 to 15 has lo above hi, so either half will do: 350 passes the first test, 10
      // the second, and 180 neither.
      const bool inside = c.hueLo < c.hueHi ? h >= c.hueLo && h <= c.hueHi : h >= c.hueLo || h <= c.hueHi;
      // The saturation floor matters most for red: hueSat gives grey the hue 0, which lies inside
      // 345 to 15.
      wears = wears || (inside && s > 0.35f);
    }
    EXPECT_TRUE(wears) << enumName(c.id);
  }
}

TEST(FighterPalette, BadAssetsAreRefusedWithTheReason) {
  // Holds the five colours without the enclosing braces, so that a case can append one more key to
  // an otherwise valid entry.
  const std::string good = R"("skin": "#f2c29c", "hair": "#1c1a26", "outfitMain": "#f27a1d",
                             "outfitTrim": "#2b4fb5", "aura": "#ffe35a")";
  std::string all;
  // Builds an entry for each fighter under its enum name; the comma goes before every entry but
  // the first, as JSON allows no trailing one.
  for (int n = 1; n <= 15; ++n)
    all += std::string(n > 1 ? ", " : "") + "\"" + std::string(enumName(*enumFromInt<CharacterIDs>(n))) + "\": {" +
           good + "}";
  // Most cases list tarvo alone, so the fault in his entry has to be reported even though the
  // other fourteen fighters are absent as well.
  struct Case {
    std::string text;
    const char* fragment;
  } cases[] = {
      {"{ not json", "not valid JSON"},
      {"{\"extra\": " + std::string(100000, '{') + std::string(100000, '}') + "}", "nested deeper than 64 levels"},
      {"[]", "top level"},
      {"{\"fighters\": {" + all + "}, \"extra\": 1}", "unknown key \"extra\""},
      {"{\"fighters\": {\"tarvo\": {" + good + "}}}", "no palette for pemdo"},
      {"{\"fighters\": {\"nobody\": {" + good + "}}}", "\"nobody\" is not a fighter"},
      {"{\"fighters\": {\"randomchar\": {" + good + "}}}", "not a fighter"},
      {R"({"fighters": {"tarvo": {"skin": "#f2c2", "hair": "#000000"}}})", "\"skin\" is not a colour"},
      {R"({"fighters": {"tarvo": {"skin": "#f2c29c"}}})", "missing \"hair\""},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"hairStyle\": \"afro\"}}}", "\"hairStyle\" must be one of"},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"glove\": true}}}", "unknown key \"glove\""},
      {R"({"outline": {"player": 3}, "fighters": {}})", "\"player\" must be a colour"},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"headgear\": \"crown\"}}}", "\"headgear\" must be one of"},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"prop\": 3}}}", "\"prop\" must be one of"},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"beard\": \"yes\"}}}", "\"beard\" must be true or false"},
      {"{\"fighters\": {\"tarvo\": {" + good + ", \"accent\": \"gold\"}}}", "\"accent\" is not a colour"},
  };
  for (const Case& c : cases) {
    const PaletteLoadResult r = parseFighterPalettes(c.text, "fighters.json");
    EXPECT_FALSE(r.ok()) << c.text;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    // rfind from position 0 can match only at the very start, so this checks that the message
    // opens with the source name passed in.
    EXPECT_EQ(r.error.rfind("fighters.json: ", 0), 0u) << r.error;
  }
  // The counterpart to the refusals: the same fifteen entries without the extra key must parse,
  // which also shows that the five colours are all an entry needs.
  EXPECT_TRUE(parseFighterPalettes("{\"fighters\": {" + all + "}}", "fighters.json").ok());
}

TEST(FighterPalette, CostumePiecesAreReadAndDefaultToNone) {
  const std::string colours = R"("skin": "#f2c29c", "hair": "#1c1a26", "outfitMain": "#f27a1d",
                                 "outfitTrim": "#2b4fb5", "aura": "#ffe35a")";
  std::string all;
  // Starts at 2 because tarvo's entry is written by hand below; each piece therefore begins with a
  // comma.
  for (int n = 2; n <= 15; ++n)
    all += ", \"" + std::string(enumName(*enumFromInt<CharacterIDs>(n))) + "\": {" + colours + "}";
  const PaletteLoadResult r = parseFighterPalettes(
      "{\"fighters\": {\"tarvo\": {" + colours +
          R"(, "headgear": "plumedHelm", "mask": "veil", "back": "wings", "shoulders": "crystals",
             "prop": "hoop", "beard": true, "hairStyle": "braid", "accent": "#102030"})" + all + "}}",
      "fighters.json");
  ASSERT_TRUE(r.ok()) << r.error;
  const FighterPalette& t = r.palettes.of(CharacterIDs::tarvo);
  EXPECT_EQ(t.headgear, Headgear::plumedHelm);
  EXPECT_EQ(t.mask, Mask::veil);
  EXPECT_EQ(t.back, BackPiece::wings);
  EXPECT_EQ(t.shoulders, Shoulders::crystals);
  EXPECT_EQ(t.prop, Prop::hoop);
  EXPECT_EQ(t.hairStyle, HairStyle::braid);
  EXPECT_TRUE(t.beard);
  EXPECT_EQ(t.accent, 0x102030u);
  // pemdo was given the five colours only, so his costume fields show the defaults.
  const FighterPalette& p = r.palettes.of(CharacterIDs::pemdo);
  EXPECT_EQ(p.headgear, Headgear::none);
  EXPECT_EQ(p.mask, Mask::none);
  EXPECT_EQ(p.back, BackPiece::none);
  EXPECT_EQ(p.shoulders, Shoulders::none);
  EXPECT_EQ(p.prop, Prop::none);
  EXPECT_FALSE(p.beard);
  EXPECT_EQ(p.accent, p.outfitTrim) << "props and helms take the trim colour unless told otherwise";
}

// A family shares its headgear; each member differs from the others in a costume
// piece or its hair, not only in colour.
TEST(FighterPalette, FamiliesShareTheirHeadgearAndDifferInMoreThanColour) {
  using C = CharacterIDs;
  const std::vector<std::vector<C>> families = {
      {C::zorvak, C::zorvak1, C::zorvakred, C::zorvakgreen},
      {C::dravelpink, C::dravelemberhorn, C::dravelyellow},
      {C::pemdo, C::pemdogreen},
      {C::ozzi, C::ozzipurple},
  };
  const FighterPalettes p = shipped().palettes;
  // Colours and build are left out, so two members who differ only in those compare equal here.
  const auto pieces = [](const FighterPalette& f) {
    return std::tuple{f.hairStyle, f.beard, f.mask, f.back, f.shoulders, f.prop};
  };
  // Counts the plumed helm as a brim helm, so a family may mix the two and still share its
  // headgear.
  const auto helm = [](Headgear h) { return h == Headgear::plumedHelm ? Headgear::brimHelm : h; };
  for (const auto& family : families)
    for (std::size_t i = 0; i < family.size(); ++i)
      for (std::size_t j = i + 1; j < family.size(); ++j) {
        const FighterPalette& a = p.of(family[i]);
        const FighterPalette& b = p.of(family[j]);
        // Checking a is enough: helm() never turns another headgear into none, so the equality
        // below rules out none for b too.
        EXPECT_NE(a.headgear, Headgear::none) << enumName(a.id);
        EXPECT_EQ(helm(a.headgear), helm(b.headgear)) << enumName(a.id) << " and " << enumName(b.id);
        // Compares the headgear without helm(), so plumed against brim is itself a difference.
        EXPECT_TRUE(pieces(a) != pieces(b) || a.headgear != b.headgear)
            << enumName(a.id) << " and " << enumName(b.id) << " differ only in colour";
      }
}

TEST(FighterPalette, AMissingFileLeavesDrawableNeutralPalettes) {
  testing::TempDir dir;
  // The folder is empty, so the result must carry both an error and palettes that can still be
  // used.
  const PaletteLoadResult r = loadFighterPalettes(AssetFolder(dir.path()));
  EXPECT_NE(r.error.find("missing asset look/fighters.json"), std::string::npos) << r.error;
  // The fallback still tells fighters apart by hue.
  for (int i = 1; i <= 15; ++i)
    for (int j = i + 1; j <= 15; ++j)
      EXPECT_NE(r.palettes.fighters[static_cast<std::size_t>(i)].outfitMain,
                r.palettes.fighters[static_cast<std::size_t>(j)].outfitMain);
  // Compares addresses: an id outside the range must yield slot 0 itself, not a copy or a read
  // past the array.
  EXPECT_EQ(&r.palettes.of(static_cast<CharacterIDs>(99)), &r.palettes.fighters[0]);
}

}  // namespace
}  // namespace tempest::look
