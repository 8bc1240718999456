/*
 * Checks the arena backdrops from their palette text to the drawn pixels. The parser is given the
 * shipped file and a set of broken texts, each of which must name its fault. The drawing tests
 * then build every map in a scene, render it and read pixels back, and check that parallax layers
 * shift with the camera by their factor.
 */
#include "look/ArenaBackground.h"

#include <gtest/gtest.h>

#include "platform/storage/Assets.h"
#include "foundation/Enums.h"
#include "look/LookFixture.h"

namespace tempest::look {
namespace {

using testing::LookTest;

TEST(ArenaPalette, ShippedPalettesLoadAndBadOnesAreRefused) {
  const ArenaPaletteLoadResult shipped = loadArenaPalettes(AssetFolder(assetsDirectory()));
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  // Each map has its own palette.
  for (ArenaMap a : kArenaMaps)
    for (ArenaMap b : kArenaMaps)
      if (a != b) {
        // Only the first sky colour is compared, so two maps may share other colours but not this
        // one.
        EXPECT_FALSE(shipped.palettes.of(a).sky[0] == shipped.palettes.of(b).sky[0]);
      }

  // A complete, valid palette for one map. The cases below reuse it, so that each text fails for
  // the reason it is meant to.
  const std::string map = R"({"sky": ["#000000", "#111111", "#222222", "#333333"], "sun": "#ffffff",
    "far": "#101010", "farLight": "#202020", "mid": "#303030", "midLight": "#404040", "ground": "#505050",
    "groundLight": "#606060", "groundDark": "#707070", "accent": "#808080"})";
  // Three of the four maps, leaving waiting_room for each case to omit, break or supply. The "fog"
  // case cuts the closing brace off the valid palette to append one more key.
  const std::string three = R"("desert": )" + map + R"(, "forest": )" + map + R"(, "water": )" + map;
  struct Case {
    std::string text;
    const char* fragment;
  } cases[] = {
      {"{", "not valid JSON"},
      {"{\"moon\":" + std::string(100000, '[') + std::string(100000, ']') + "}", "nested deeper than 64 levels"},
      {"{" + three + "}", "no palette for waiting_room"},
      {R"({"moon": {}, )" + three + "}", "unknown map \"moon\""},
      {R"({"waiting_room": {"sky": ["#000000"]}, )" + three + "}", "\"sky\" must list 4 colours"},
      {R"({"waiting_room": )" + map.substr(0, map.size() - 1) + R"(, "fog": "#000000"}, )" + three + "}",
       "unknown key \"fog\""},
  };
  for (const Case& c : cases) {
    const ArenaPaletteLoadResult r = parseArenaPalettes(c.text, "arenas.json");
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
  // The same pieces with nothing wrong must load, which shows that the errors above come from the
  // faults and not from the shared text.
  EXPECT_TRUE(parseArenaPalettes(R"({"waiting_room": )" + map + ", " + three + "}", "arenas.json").ok());
}

TEST(ArenaPalette, FightScenesPickTheirMap) {
  EXPECT_EQ(arenaMapForScene(GameScenes::waiting_room), ArenaMap::waiting_room);
  EXPECT_EQ(arenaMapForScene(GameScenes::desert), ArenaMap::desert);
  EXPECT_EQ(arenaMapForScene(GameScenes::forest), ArenaMap::forest);
  EXPECT_EQ(arenaMapForScene(GameScenes::water), ArenaMap::water);
  // A scene that is not a fight falls back to the waiting_room map.
  EXPECT_EQ(arenaMapForScene(GameScenes::home), ArenaMap::waiting_room);
  for (ArenaMap m : kArenaMaps) EXPECT_EQ(arenaMapFromName(arenaMapName(m)), m);
}

class ArenaTest : public LookTest {};

// Every map covers the whole view (sky on top), and its ground's lit edge lies
// right under the ground line.
TEST_F(ArenaTest, EveryMapFillsTheViewWithItsGroundAtTheGroundLine) {
  const ArenaPalettes& palettes = sharedArenaPalettes();
  for (ArenaMap map : kArenaMaps) {
    // The previous map is removed first, or its shapes could fill holes left by the next one.
    for (const auto& o : scene().rootObjects()) destroy(*o);
    engine().step();
    camera({0, -80}, 40);
    buildArenaBackground(scene(), map);
    render().drawFrame();
    // Magenta marks pixels that nothing was drawn on, so the count must equal the whole picture.
    EXPECT_EQ(countNot(0xff00ff), kWidth * kHeight) << arenaMapName(map) << " leaves the background showing";
    const Color edge = palettes.of(map).groundLight;
    const std::uint32_t expected = edge.premultiplied() & 0xffffff;
    int onEdge = 0, above = 0;
    // Samples five places just under the ground line and four units above it. Three matches below
    // are enough, since details may cover the edge, and one chance match above is allowed.
    for (float x : {-40.0f, -17.0f, 3.0f, 21.0f, 44.0f}) {
      onEdge += pixelAt({x, kGroundY - 0.6f}) == expected;
      above += pixelAt({x, kGroundY + 4}) == expected;
    }
    EXPECT_GE(onEdge, 3) << arenaMapName(map);
    EXPECT_LE(above, 1) << arenaMapName(map);
  }
}

// A layer with factor f moves with the camera by f: 0 stays in the world, 1 stays
// on the screen.
TEST_F(ArenaTest, LayersMoveWithTheCameraByTheirFactor) {
  Camera& cam = camera({0, 0}, 9, 0x000000);
  const auto layer = [&](const char* name, float factor, std::uint32_t colour) -> ParallaxShapes& {
    auto& r = scene().createObject(name).addComponent<ParallaxShapes>();
    r.factor = {factor, factor};
    r.reference = {0, 0};
    // The squares are stacked by factor, at heights 0, 1.5 and 3, so they don't overlap and each
    // can be read on its own.
    r.shapes.push_back(Shape::rect({-0.5f, -0.5f + 3 * factor, 1, 1}, Color::hex(colour)));
    return r;
  };
  layer("world", 0, 0xff0000);
  layer("half", 0.5f, 0x00ff00);
  layer("screen", 1, 0x0000ff);
  render().drawFrame();
  EXPECT_EQ(pixelAt({0, 0}), 0xff0000u);
  EXPECT_EQ(pixelAt({0, 1.5f}), 0x00ff00u);
  EXPECT_EQ(pixelAt({0, 3}), 0x0000ffu);
  // The camera moves by (4, 2). The half layer follows by (2, 1), from (0, 1.5) to (2, 2.5), and
  // the screen layer by the full amount, from (0, 3) to (4, 5).
  cam.transform().setPosition({4, 2, -10});
  render().drawFrame();
  EXPECT_EQ(pixelAt({0, 0}), 0xff0000u);
  EXPECT_EQ(pixelAt({2, 1 + 1.5f}), 0x00ff00u);
  EXPECT_EQ(pixelAt({4, 2 + 3}), 0x0000ffu);
}

}  // namespace
}  // namespace tempest::look
