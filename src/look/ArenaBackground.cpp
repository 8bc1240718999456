/*
 * Builds an arena's parallax background from shapes laid out in code and a colour palette read
 * from JSON. buildArenaBackground() fetches the map's palette, lets one map function fill a Layers
 * value, and hands the parts to a SkyLook and four ParallaxShapes components. When drawn, each
 * layer shifts by the camera's offset times its factor, which gives the depth; the sky's glow uses
 * the same formula so that it stays on the sun's disc in the far layer. Palettes are loaded once
 * per engine, with built-in colours to fall back on. Within a layer, list order is paint order.
 */
#include "look/ArenaBackground.h"

#include <algorithm>
#include <cmath>

#include "look/ContourBatch.h"
#include "look/EffectRenderer.h"
#include "foundation/Enums.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonDocument.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/Shading.h"
#include "platform/storage/Assets.h"
#include "platform/time/Time.h"

namespace tempest::look {

namespace {

constexpr float kHorizon = 0.8f;  // share of the view's height the sky gradient spans

// Indexed by the value of ArenaMap, and searched the other way by arenaMapFromName(), so the order
// here has to match the enumeration. The names double as the top-level keys of the palette file.
constexpr std::string_view kMapNames[] = {"waiting_room", "desert", "forest", "water"};
// The keys a map's palette may hold; parseArenaPalettes() rejects a file with any other. A new
// colour has to be added here, read there and given a fallback value.
constexpr const char* kPaletteKeys[] = {"sky",         "sun",        "far",         "farLight", "mid", "midLight",
                                        "ground",      "groundLight", "groundDark", "accent"};

// Reads exactly "#" and six hex digits in either case; short forms and values that are not text
// give nothing. For "#ff8800" each digit shifts the earlier ones up four bits: f, ff, ff8, ff88,
// ff880, ff8800.
std::optional<Color> parseColour(const JsonValue& v) {
  const std::optional<std::string> text = v.string();
  if (!text) return std::nullopt;
  const std::string& s = *text;
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  std::uint32_t rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = s[i];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    rgb = rgb << 4 | static_cast<std::uint32_t>(d);
  }
  return Color::hex(rgb);
}

// Sequential deterministic numbers for laying out a map.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : seed_(seed) {}
  // Hashes the seed with the next counter value, so a layout depends on the number and order of
  // draws. An extra draw in the middle of a map function changes what is placed after it.
  float next() { return hash01(seed_, n_++); }
  float range(float a, float b) { return a + (b - a) * next(); }

 private:
  std::uint32_t seed_;
  std::uint32_t n_ = 0;
};

// A ridge of peaks from x0 to x1: a closed polygon down to `bottom`.
std::vector<Vec2> ridge(Dice& dice, float x0, float x1, float step, float base, float height, float bottom,
                        bool smooth) {
  // The outline starts and ends on `bottom` so that it closes below the ridge. Peaks lie between
  // base and base + height, 0.7 to 1.3 steps apart; a jagged ridge adds a lower point half a step
  // after each peak, still short of the next one. With a step of 22 the low point is 11 along and
  // the next peak 15.4 to 28.6.
  std::vector<Vec2> pts;
  pts.push_back({x0, bottom});
  for (float x = x0; x <= x1 + 0.01f; x += step * dice.range(0.7f, 1.3f)) {
    const float h = base + height * dice.next();
    if (smooth) {
      pts.push_back({x, h});
    } else {
      pts.push_back({x, h});
      pts.push_back({x + step * 0.5f, base + height * 0.25f * dice.next()});
    }
  }
  pts.push_back({x1, bottom});
  if (smooth) {
    // Round the ridge with a pass of corner cutting.
    std::vector<Vec2> round{pts.front()};
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[i + 1];
      // Between two ridge points the cut keeps the points a quarter and three quarters of the way.
      // The last ridge point stays as it is, since its neighbour is the bottom corner and a cut
      // there would slope the side. Three ridge points a, b, c become five: two on ab, two on bc,
      // and c.
      if (i + 2 == pts.size()) {
        round.push_back(a);
        break;
      }
      round.push_back(a * 0.75f + b * 0.25f);
      round.push_back(a * 0.25f + b * 0.75f);
    }
    round.push_back(pts.back());
    return round;
  }
  return pts;
}

Shape rectShape(float x, float y, float w, float h, Paint fill) { return Shape::rect({x, y, w, h}, fill); }

// --- the four maps ---

struct Layers {
  // Shapes are painted in list order with y growing upwards, so the map functions push first what
  // lies behind.
  std::vector<Shape> far, clouds, middle, ground;
  Vec2 sun{0, -40};
  float sunGlow = 24;
};

// Paints the floor up to kGroundY: the base colour, a light strip `edge` deep along the top, and a
// dark part from 22 below the top downwards. With an edge of 2 the plain colour shows for 20 units
// between them. Map functions call this before adding floor details, which it would otherwise
// cover.
void groundBase(Layers& l, const ArenaPalette& p, float edge = 2.0f) {
  l.ground.push_back(rectShape(-320, -300, 640, 300 + kGroundY, p.ground));
  l.ground.push_back(rectShape(-320, kGroundY - edge, 640, edge, p.groundLight));
  l.ground.push_back(rectShape(-320, -300, 640, 300 + kGroundY - 22, p.groundDark));
}

void clouds(Layers& l, Dice& dice, Color c, float y0, float y1) {
  for (int i = 0; i < 7; ++i) {
    // Seven slots of 480 / 7, about 68.6 units, each moved by up to 15 either way, keep
    // neighbouring centres at least 38 apart.
    const float x = -240 + 480.0f * static_cast<float>(i) / 7.0f + dice.range(-15, 15);
    const float y = dice.range(y0, y1), w = dice.range(8, 14);
    const Color shade = c.shade(-0.12f).withAlpha(0.8f), light = c.withAlpha(0.9f);
    // A flat-bottomed cloud: puffs over a rounded base, lit from above.
    l.clouds.push_back(Shape::capsule({x - w * 1.15f, y - w * 0.08f}, {x + w * 1.15f, y - w * 0.08f}, w * 0.22f, shade));
    const float puffs[4][3] = {{-0.85f, 0.05f, 0.42f}, {-0.25f, 0.3f, 0.6f}, {0.4f, 0.22f, 0.5f}, {0.95f, 0.0f, 0.36f}};
    // The shaded puffs all go in before the lit ones, so no shaded rim crosses a lit neighbour. It
    // also keeps equal colours together: ParallaxShapes fills such a run as one union, so
    // translucent puffs do not grow denser where they overlap. The lit puffs are smaller and sit
    // up and to the left, leaving shade at the lower right.
    for (const auto& q : puffs) l.clouds.push_back(Shape::circle({x + q[0] * w, y + q[1] * w}, q[2] * w, shade));
    for (const auto& q : puffs)
      l.clouds.push_back(Shape::circle({x + q[0] * w - w * 0.05f, y + q[1] * w + w * 0.08f}, q[2] * w * 0.86f, light));
  }
}

void waitingRoom(Layers& l, const ArenaPalette& p, Dice& dice) {
  l.sun = {35, -54};
  l.sunGlow = 24;
  l.far.push_back(Shape::circle({35, -54}, 7, p.sun));
  l.far.push_back(Shape::polygon(ridge(dice, -220, 220, 22, -68, 26, -220, false), p.farLight));
  l.far.push_back(Shape::polygon(ridge(dice, -220, 220, 16, -84, 18, -220, false), p.far));
  clouds(l, dice, p.sky[2].shade(0.25f), -45, -25);
  // A ruined temple: a row of pillars, some broken, and a gate in the middle.
  const Stroke none{};
  // Lit edges are gathered apart and appended after the gate, so they lie over the dark stone, and
  // the dark and light shapes form two runs that can each be filled at once.
  std::vector<Shape> lit;
  for (float x = -200; x <= 200; x += 34) {
    // Leaves room for the gate. Counting by 34 from -200, only the pillar at x = 4 is left out.
    if (std::fabs(x) < 20) continue;
    // Tops fall between -106 and -82. The slab added after the banners reaches up to -98, so it
    // hides the pillars' feet and the shortest pillars altogether, which leaves gaps in the row.
    const float top = -92 + dice.range(-14, 10);
    l.middle.push_back(rectShape(x - 2.4f, -200, 4.8f, top + 200, p.mid));
    lit.push_back(rectShape(x - 2.4f, -200, 1.3f, top + 200, p.midLight));
    if (dice.next() > 0.35f) lit.push_back(rectShape(x - 3.6f, top, 7.2f, 2.0f, p.midLight));
  }
  l.middle.push_back(rectShape(-14, -200, 4, 132, p.mid));
  l.middle.push_back(rectShape(10, -200, 4, 132, p.mid));
  l.middle.push_back(Shape::polygon({{-24, -66}, {24, -66}, {20, -62}, {-20, -62}}, p.mid, none));
  l.middle.push_back(rectShape(-19, -72, 38, 3, p.mid));
  l.middle.insert(l.middle.end(), lit.begin(), lit.end());
  // Banners.
  for (float x : {-14.0f, 10.0f}) {
    l.middle.push_back(Shape::polygon({{x + 0.5f, -74}, {x + 3.5f, -74}, {x + 3.5f, -88}, {x + 2, -85}, {x + 0.5f, -88}},
                                      p.accent, none));
  }
  l.middle.push_back(rectShape(-320, -200, 640, 200 - 98, p.mid.shade(-0.15f)));
  // Stone floor: a light edge, tile seams, cracks.
  groundBase(l, p, 1.6f);
  for (float x = -300; x <= 300; x += 13) {
    l.ground.push_back(Shape::polyline({{x, kGroundY - 1.6f}, {x - 2.2f, kGroundY - 12}}, 0.45f, p.groundDark));
    l.ground.push_back(Shape::polyline({{x + 6, kGroundY - 12}, {x + 5.4f, kGroundY - 21}}, 0.45f, p.groundDark));
  }
  l.ground.push_back(rectShape(-320, kGroundY - 12.3f, 640, 0.6f, p.groundDark));
  for (int i = 0; i < 14; ++i) {
    const float x = dice.range(-290, 290);
    l.ground.push_back(Shape::ellipse({x, kGroundY - dice.range(4, 10)}, {dice.range(1, 2.2f), 0.6f},
                                      p.groundDark.withAlpha(0.7f)));
  }
}

void desert(Layers& l, const ArenaPalette& p, Dice& dice) {
  l.sun = {-45, -28};
  l.sunGlow = 26;
  l.far.push_back(Shape::circle({-45, -28}, 7, p.sun));
  l.far.push_back(Shape::polygon(ridge(dice, -220, 220, 30, -86, 10, -220, true), p.farLight));
  // Mesas: flat tops with a lit face.
  for (float x = -200; x <= 200; x += dice.range(45, 70)) {
    const float w = dice.range(16, 28), top = dice.range(-76, -64);
    l.far.push_back(Shape::polygon({{x - w, -200}, {x - w * 0.7f, top}, {x + w * 0.7f, top}, {x + w, -200}}, p.far));
    l.far.push_back(Shape::polygon({{x - w, -200}, {x - w * 0.7f, top}, {x - w * 0.45f, top}, {x - w * 0.7f, -200}},
                                   p.far.shade(0.12f)));
    l.far.push_back(rectShape(x - w * 0.7f, top, w * 1.4f, 1.2f, p.far.shade(0.25f)));
  }
  clouds(l, dice, Color::white(), -40, -22);
  // Dunes with cacti and rocks.
  l.middle.push_back(Shape::polygon(ridge(dice, -260, 260, 26, -97, 8, -220, true), p.mid));
  for (int i = 0; i < 9; ++i) {
    const float x = dice.range(-230, 230), h = dice.range(7, 12), base = -96;
    const Color c = p.midLight.shade(-0.35f);
    l.middle.push_back(Shape::capsule({x, base}, {x, base + h}, 1.3f, c));
    // Each arm is a short sideways capsule and an upright one from its end. For h = 10 the trunk
    // runs from -96 to -86, the left arm leaves it at -91.5 and ends at -88, and the right arm
    // leaves at -92.5 and ends at -89.5.
    l.middle.push_back(Shape::capsule({x, base + h * 0.45f}, {x - 3, base + h * 0.5f}, 0.8f, c));
    l.middle.push_back(Shape::capsule({x - 3, base + h * 0.5f}, {x - 3, base + h * 0.8f}, 0.8f, c));
    l.middle.push_back(Shape::capsule({x, base + h * 0.35f}, {x + 2.6f, base + h * 0.4f}, 0.75f, c));
    l.middle.push_back(Shape::capsule({x + 2.6f, base + h * 0.4f}, {x + 2.6f, base + h * 0.65f}, 0.75f, c));
  }
  // Sand: ripples and pebbles.
  groundBase(l, p, 1.4f);
  for (float x = -300; x <= 300; x += 11) {
    const float y = kGroundY - dice.range(3, 15);
    l.ground.push_back(Shape::polyline({{x, y}, {x + 4, y + 0.8f}, {x + 8, y}}, 0.5f, p.groundLight));
  }
  for (int i = 0; i < 18; ++i) {
    const float x = dice.range(-290, 290);
    const float r = dice.range(0.7f, 1.8f);
    l.ground.push_back(Shape::ellipse({x, kGroundY - dice.range(2, 14)}, {r * 1.4f, r * 0.8f}, p.groundDark));
  }
}

void forest(Layers& l, const ArenaPalette& p, Dice& dice) {
  l.sun = {60, -30};
  l.sunGlow = 22;
  l.far.push_back(Shape::circle({60, -30}, 6, p.sun));
  l.far.push_back(Shape::polygon(ridge(dice, -220, 220, 34, -70, 24, -220, true), p.farLight));
  l.far.push_back(Shape::polygon(ridge(dice, -220, 220, 24, -84, 16, -220, true), p.far));
  clouds(l, dice, Color::white(), -42, -24);
  // Two tree lines, each one silhouette (the upper envelope of its trees, so a whole
  // line is a single outline): round crowns behind in the lighter green, pines of two
  // tiers and crowns in front.
  for (int row = 0; row < 2; ++row) {
    struct Tree {
      float x, h;
      bool pine;
    };
    std::vector<Tree> trees;
    const float base = row == 0 ? -93.0f : -99.0f;
    for (float x = -250; x <= 250; x += dice.range(6, 11))
      trees.push_back({x, dice.range(12, 22), row == 1 && dice.next() < 0.75f});
    // The skyline of this row at x: the highest tree standing over it, or `base` between trees. It
    // captures `trees` by reference, so the list has to be complete before the outline is sampled.
    const auto height = [&](float x) {
      float top = base;
      for (const Tree& t : trees) {
        const float dx = std::fabs(x - t.x);
        if (t.pine) {
          for (int tier = 0; tier < 2; ++tier) {
            // Two stacked triangles, the upper one narrower. For h = 20 the lower starts 3 above
            // base, reaches 6.8 to each side and peaks at 13; the upper starts at 10, reaches 4.8
            // to each side and peaks at 20, the tree's full height.
            const float ty = base + t.h * (0.15f + 0.35f * static_cast<float>(tier));
            const float w = t.h * (0.34f - 0.1f * static_cast<float>(tier));
            if (dx < w) top = std::max(top, ty + t.h * 0.5f * (1 - dx / w));
          }
        } else {
          // Only the upper half of the crown's circle matters to a skyline. For h = 20 the radius
          // is 6.6 and the centre 11 above base, so the crown tops out at 17.6.
          const float r = t.h * 0.33f, cy = base + t.h * 0.55f;
          if (dx < r) top = std::max(top, cy + std::sqrt(r * r - dx * dx));
        }
      }
      return top;
    };
    std::vector<Vec2> outline{{-260, -200}};
    for (float x = -260; x <= 260; x += 0.6f) outline.push_back({x, height(x)});
    outline.push_back({260, -200});
    l.middle.push_back(Shape::polygon(std::move(outline), row == 0 ? p.midLight : p.mid));
  }
  // Grass over dirt, tufts and stones.
  groundBase(l, p, 3.0f);
  for (float x = -300; x <= 300; x += dice.range(4, 9)) {
    const float y = kGroundY - 0.2f;
    l.ground.push_back(Shape::polygon({{x - 1, y}, {x - 0.3f, y + 2.2f}, {x + 0.2f, y}, {x + 0.8f, y + 1.6f}, {x + 1.3f, y}},
                                      p.groundLight));
  }
  for (float x = -300; x <= 300; x += 15) {
    l.ground.push_back(Shape::polyline({{x, kGroundY - 6}, {x + 5, kGroundY - 6.6f}}, 0.5f, p.groundDark));
  }
  for (int i = 0; i < 16; ++i) {
    const float x = dice.range(-290, 290), r = dice.range(0.8f, 2.0f);
    l.ground.push_back(Shape::ellipse({x, kGroundY - dice.range(5, 16)}, {r * 1.3f, r * 0.8f}, p.groundDark));
  }
}

void water(Layers& l, const ArenaPalette& p, Dice& dice) {
  l.sun = {-20, -40};
  l.sunGlow = 28;
  l.far.push_back(Shape::circle({-20, -40}, 7.5f, p.sun));
  l.far.push_back(rectShape(-320, -220, 640, 220 - 88, p.farLight));
  // Islands with palms.
  for (float x = -200; x <= 200; x += dice.range(60, 90)) {
    const float w = dice.range(12, 22);
    l.far.push_back(Shape::ellipse({x, -88}, {w, dice.range(5, 9)}, p.far));
    for (int k = 0; k < 2; ++k) {
      const float px = x + dice.range(-w * 0.5f, w * 0.5f), h = dice.range(8, 12);
      l.far.push_back(Shape::polyline({{px, -86}, {px + 1.5f, -86 + h * 0.5f}, {px + 1, -86 + h}}, 0.9f, p.far));
      for (int f = 0; f < 4; ++f) {
        // Fronds leave at 20, 65, 110 and 155 degrees. The cosine changes sign past 90, so two
        // hang to the right and two to the left, with tips about 5.2, 2.3, -1.9 and -5 units from
        // the crown and 0.8 below it.
        const float a = (20 + 45.0f * static_cast<float>(f)) * kDeg2Rad;
        l.far.push_back(Shape::polyline({{px + 1, -86 + h},
                                         {px + 1 + std::cos(a) * 3.5f, -86 + h + std::sin(a) * 1.8f},
                                         {px + 1 + std::cos(a) * 5.5f, -86 + h - 0.8f}},
                                        0.8f, p.far));
      }
    }
  }
  clouds(l, dice, Color::white(), -40, -20);
  // The open sea with waves and sea stacks.
  l.middle.push_back(rectShape(-320, -220, 640, 220 - 94, p.mid));
  for (int i = 0; i < 40; ++i) {
    const float x = dice.range(-260, 260), y = dice.range(-104, -95);
    l.middle.push_back(Shape::polyline({{x, y}, {x + 2.5f, y + 0.5f}, {x + 5, y}}, 0.35f, p.midLight));
  }
  for (int i = 0; i < 5; ++i) {
    const float x = dice.range(-220, 220), w = dice.range(3, 5), h = dice.range(6, 12);
    l.middle.push_back(Shape::polygon({{x - w, -100}, {x - w * 0.6f, -100 + h}, {x + w * 0.4f, -100 + h * 1.05f}, {x + w, -100}},
                                      p.accent));
  }
  // Shallows: a foam line, light stripes, rocks breaking the surface.
  groundBase(l, p, 1.2f);
  for (float x = -300; x <= 300; x += 9) {
    const float y = kGroundY - dice.range(3, 16);
    l.ground.push_back(Shape::polyline({{x, y}, {x + 3, y + 0.6f}, {x + 6, y}}, 0.45f, p.groundLight.withAlpha(0.7f)));
  }
  for (float x = -300; x <= 300; x += dice.range(30, 55)) {
    const float w = dice.range(2.5f, 5);
    l.ground.push_back(Shape::ellipse({x, kGroundY - 0.5f}, {w, w * 0.55f}, p.accent));
    l.ground.push_back(Shape::ellipse({x - w * 0.3f, kGroundY + w * 0.12f}, {w * 0.4f, w * 0.2f}, p.accent.shade(0.2f)));
    l.ground.push_back(Shape::ellipse({x, kGroundY - 0.9f}, {w * 1.3f, 0.4f}, p.groundLight));
  }
}

}  // namespace

// --- names ---

std::string_view arenaMapName(ArenaMap map) { return kMapNames[static_cast<std::size_t>(map)]; }

std::optional<ArenaMap> arenaMapFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kMapNames); ++i)
    if (kMapNames[i] == name) return static_cast<ArenaMap>(i);
  return std::nullopt;
}

// Build indices and ArenaMap values are separate numberings, so they are matched by name. The
// waiting room, the home screen and any unknown index share the default.
ArenaMap arenaMapForScene(int buildIndex) {
  switch (buildIndex) {
    case GameScenes::desert: return ArenaMap::desert;
    case GameScenes::forest: return ArenaMap::forest;
    case GameScenes::water: return ArenaMap::water;
    default: return ArenaMap::waiting_room;
  }
}

// --- palettes ---

ArenaPalettes fallbackArenaPalettes() {
  ArenaPalettes all;
  for (ArenaPalette& p : all.maps) {
    p.sky = {Color::hex(0x203060), Color::hex(0x40609a), Color::hex(0x7090c0), Color::hex(0xa0b8d8)};
    p.sun = Color::hex(0xfff0c0);
    p.far = Color::hex(0x4a5a7a);
    p.farLight = Color::hex(0x6a7a9a);
    p.mid = Color::hex(0x3a4456);
    p.midLight = Color::hex(0x56627a);
    p.ground = Color::hex(0x6a6a72);
    p.groundLight = Color::hex(0x8a8a94);
    p.groundDark = Color::hex(0x44444c);
    p.accent = Color::hex(0x8a4a3a);
  }
  return all;
}

// Starts from the fallback colours and overwrites them as entries are read, so every palette can
// be drawn even after an error. The first problem ends the parse with `error` naming the source
// and the cause. A valid file holds every map, each with all its colours.
ArenaPaletteLoadResult parseArenaPalettes(std::string_view jsonText, std::string_view sourceName) {
  ArenaPaletteLoadResult r;
  r.palettes = fallbackArenaPalettes();
  const std::string src(sourceName);
  const JsonDocument parsed = parseJsonDocument(jsonText);
  if (!parsed.ok()) {
    r.error = src + ": " + parsed.error;
    return r;
  }
  const JsonValue doc = parsed.root();
  if (!doc.isObject()) {
    r.error = src + ": the top level must be an object keyed by map name";
    return r;
  }
  // Unknown names are looked for before the maps are read, so a misspelt "dessert" is reported as
  // such and not as a missing palette for desert.
  for (const auto& [name, entry] : doc.members())
    if (!arenaMapFromName(name)) {
      r.error = src + ": unknown map \"" + name + "\"";
      return r;
    }
  for (ArenaMap map : kArenaMaps) {
    const std::string name(arenaMapName(map));
    const JsonValue it = doc.find(name);
    if (!it.isObject()) {
      r.error = src + ": no palette for " + name;
      return r;
    }
    for (const auto& [key, value] : it.members()) {
      bool known = false;
      for (const char* k : kPaletteKeys) known = known || key == k;
      if (!known) {
        r.error = src + ": " + name + ": unknown key \"" + key + "\"";
        return r;
      }
    }
    ArenaPalette& p = r.palettes.maps[static_cast<std::size_t>(map)];
    // Writes `out` only when the text is a colour; otherwise it sets the error and returns false,
    // which makes the || chain below stop at the first bad key.
    const auto colour = [&](const char* key, Color& out) {
      const auto c = parseColour(it.find(key));
      if (!c) {
        r.error = src + ": " + name + ": \"" + key + "\" must be a colour like \"#ff8800\"";
        return false;
      }
      out = *c;
      return true;
    };
    const JsonValue sky = it.find("sky");
    if (!sky.isArray() || sky.size() != p.sky.size()) {
      r.error = src + ": " + name + ": \"sky\" must list 4 colours, top to horizon";
      return r;
    }
    for (std::size_t i = 0; i < p.sky.size(); ++i) {
      const auto c = parseColour(sky.at(i));
      if (!c) {
        r.error = src + ": " + name + ": \"sky\" must list 4 colours, top to horizon";
        return r;
      }
      p.sky[i] = *c;
    }
    if (!colour("sun", p.sun) || !colour("far", p.far) || !colour("farLight", p.farLight) || !colour("mid", p.mid) ||
        !colour("midLight", p.midLight) || !colour("ground", p.ground) || !colour("groundLight", p.groundLight) ||
        !colour("groundDark", p.groundDark) || !colour("accent", p.accent))
      return r;
  }
  return r;
}

ArenaPaletteLoadResult loadArenaPalettes(const Assets& assets) {
  const AssetRead read = assets.read(kArenaPalettesAsset);
  if (!read.ok()) {
    ArenaPaletteLoadResult r;
    r.palettes = fallbackArenaPalettes();
    r.error = read.error;
    return r;
  }
  return parseArenaPalettes(read.bytes, read.source);
}

namespace {
// The arena palettes of one engine, read on first use.
struct SharedArenaPalettes {
  std::optional<ArenaPalettes> palettes;
};
}  // namespace

// Reads the file on the first call for this engine. The result of a failed load is kept as well,
// so the file is not read again and the error is logged once. The reference points into the
// engine's state.
const ArenaPalettes& sharedArenaPalettes() {
  Engine& engine = Engine::current();
  SharedArenaPalettes& shared = engine.state<SharedArenaPalettes>();
  if (!shared.palettes) {
    ArenaPaletteLoadResult r = loadArenaPalettes(engine.assets());
    if (!r.ok()) Log::error("arena palettes: " + r.error + "; drawing arenas in neutral colours");
    shared.palettes = std::move(r.palettes);
  }
  return *shared.palettes;
}

// --- renderers ---

void SkyLook::draw(Painter& painter) const {
  Surface& target = painter.target();
  const IRect clip = painter.clip().intersect(target.bounds());
  if (clip.empty()) return;
  // The height of the whole target, not of the clip, so a partly redrawn view gets the same
  // colours in the same rows.
  const float h = static_cast<float>(target.height());
  const float alpha = painter.opacity();
  // The sun's glow: fine rings of light added to the rows they cross (nearly free,
  // since every row is written anyway).
  const Vec2 cam = ParallaxShapes::cameraCentre(painter);
  // The same offset that ParallaxShapes::draw() gives a layer. sunFactor has to equal the far
  // layer's factor, or the glow leaves the disc as the camera moves.
  const Vec2 sunAt = painter.transform().apply(sun + (cam - sunReference) * sunFactor);
  const float ringPx = sunGlow * painter.transform().meanScale();
  constexpr int kRings = 10;
  for (int y = clip.y; y < clip.bottom(); ++y) {
    // The horizon colour is reached about where the far silhouettes stand.
    const float t = std::clamp((static_cast<float>(y) + 0.5f) / (h * kHorizon), 0.0f, 1.0f) * 3.0f;
    // t runs from 0 to 3 over the top 80% of the view and picks two neighbouring stops. At a
    // height of 500, row 200 gives t = 1.504, just over half way from stop 1 to stop 2. The cap at
    // 2 keeps t = 3 on the last pair, where it yields stop 3.
    const int i = std::min(2, static_cast<int>(t));
    Color c = lerp(stops[static_cast<std::size_t>(i)], stops[static_cast<std::size_t>(i + 1)], t - static_cast<float>(i));
    c.a *= alpha;
    std::uint32_t* row = target.row(y);
    shading::blendSpan(row + clip.x, clip.w, c.premultiplied(), BlendMode::normal);
    if (ringPx <= 0 || sunColor.a <= 0) continue;
    const float dy = static_cast<float>(y) + 0.5f - sunAt.y;
    if (std::fabs(dy) >= ringPx) continue;
    // Each ring is painted over the wider one with a little more sun colour, so the glow builds up
    // inwards: with ringPx = 100 the radii are 100, 91, 82 and so on down to 19. For an opaque
    // sunColor, ten steps of 3.5% add 35% of its colour in the middle.
    Color lit = c;
    for (int k = 0; k < kRings; ++k) {
      const float r = ringPx * (1.0f - 0.09f * static_cast<float>(k));
      // Radii shrink with k, so once one ring misses this row the remaining ones do too.
      if (std::fabs(dy) >= r) break;
      const float half = std::sqrt(r * r - dy * dy);
      const int x0 = std::max(clip.x, static_cast<int>(sunAt.x - half + 0.5f));
      const int x1 = std::min(clip.right(), static_cast<int>(sunAt.x + half + 0.5f));
      const float add = sunColor.a * 0.035f;
      lit = {std::min(1.0f, lit.r + sunColor.r * add), std::min(1.0f, lit.g + sunColor.g * add),
             std::min(1.0f, lit.b + sunColor.b * add), lit.a};
      if (x1 > x0) shading::blendSpan(row + x0, x1 - x0, lit.premultiplied(), BlendMode::normal);
    }
  }
}

Vec2 ParallaxShapes::cameraCentre(Painter& painter) {
  // The painter maps this object's local units to pixels; the centre of the target
  // is where the camera looks. Objects carrying parallax layers sit at the origin.
  const Surface& s = painter.target();
  return painter.transform().inverse().apply(
      {static_cast<float>(s.width()) * 0.5f, static_cast<float>(s.height()) * 0.5f});
}

namespace {

// The box may be larger than the shape but must not be smaller, as draw() skips whatever lies
// outside the view. Ellipses use their longer half-axis in both directions, which covers any
// rotation; for a rect, `center` is a corner and not the middle.
Rect boundsOf(const Shape& s) {
  Vec2 lo{0, 0}, hi{0, 0};
  const auto span = [&](Vec2 c, Vec2 r) {
    lo = c - r;
    hi = c + r;
  };
  switch (s.kind) {
    case Shape::Kind::circle:
    case Shape::Kind::ring:
    case Shape::Kind::arc:
      span(s.center, Vec2{s.radius + s.width});
      break;
    case Shape::Kind::ellipse:
    case Shape::Kind::glow:
    case Shape::Kind::sector:
      span(s.center, Vec2{std::max(s.size.x, s.size.y)});
      break;
    case Shape::Kind::capsule:
      lo = glm::min(s.center, s.end) - Vec2{s.radius};
      hi = glm::max(s.center, s.end) + Vec2{s.radius};
      break;
    case Shape::Kind::rect:
      lo = s.center;
      hi = s.center + s.size;
      break;
    case Shape::Kind::polygon:
    case Shape::Kind::polyline:
      if (s.points.empty()) break;
      lo = hi = s.points.front();
      for (const Vec2& q : s.points) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
      lo -= Vec2{s.width};
      hi += Vec2{s.width};
      break;
  }
  return Rect::fromCorners(lo, hi);
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Solid shapes without outlines can be filled together with their neighbours.
bool batchable(const Shape& s) {
  // A batch is filled with one paint from outlines alone, so a shape with its own outline or a
  // fill that is not solid has to draw itself. So does a rounded rect, because draw() passes only
  // its four corners to the batch.
  if (s.outline.visible() || s.fill.kind != Paint::Kind::solid) return false;
  switch (s.kind) {
    case Shape::Kind::circle:
    case Shape::Kind::ellipse:
    case Shape::Kind::capsule:
    case Shape::Kind::polygon:
    case Shape::Kind::polyline:
      return true;
    case Shape::Kind::rect:
      return s.radius <= 0;
    default:
      return false;
  }
}

}  // namespace

void ParallaxShapes::draw(Painter& painter) const {
  // Taken before the translate below, because cameraCentre() inverts the painter's current
  // transform and would otherwise include this layer's own shift.
  const Vec2 cam = cameraCentre(painter);
  // A factor of 0 leaves the layer fixed in the world, and 1 makes it follow the camera fully. At
  // 0.86, a camera 10 units from the reference shifts the layer by 8.6, so on screen it moves as
  // if by 1.4 and seems far away.
  Vec2 shift = (cam - reference) * factor;
  if (drift != 0 && wrap > 0) {
    // Keeps a steady positive drift within half a wrap either side of the layer's place. With a
    // wrap of 480, a drift of 1.2 at time 250 gives 300, which is over 240 and becomes -180.
    const float d = std::fmod(static_cast<float>(Time::time()) * drift, wrap);
    shift.x += d > wrap * 0.5f ? d - wrap : d;
  }
  painter.translate(shift);
  // The boxes are worked out on the first draw and kept while the number of shapes stays the same,
  // so shapes count as fixed once drawn.
  if (bounds_.size() != shapes.size()) {
    bounds_.clear();
    for (const Shape& s : shapes) bounds_.push_back(boundsOf(s));
  }
  // What the view shows, in the shapes' own units.
  const IRect c = painter.clip();
  const Affine2 inv = painter.transform().inverse();
  // All four corners of the clip are mapped back, since under a rotated transform two opposite
  // ones would not bound the view.
  Vec2 lo = inv.apply({static_cast<float>(c.x), static_cast<float>(c.y)}), hi = lo;
  for (Vec2 q : {Vec2{static_cast<float>(c.right()), static_cast<float>(c.y)},
                 Vec2{static_cast<float>(c.x), static_cast<float>(c.bottom())},
                 Vec2{static_cast<float>(c.right()), static_cast<float>(c.bottom())}}) {
    const Vec2 l = inv.apply(q);
    lo = glm::min(lo, l);
    hi = glm::max(hi, l);
  }
  const Rect view = Rect::fromCorners(lo, hi);
  // Consecutive solid shapes of one colour are filled as one union.
  ContourBatch& batch = batch_;
  batch.clear();
  Paint batchPaint;
  const auto flush = [&] {
    if (!batch.empty()) batch.fill(painter, batchPaint);
    batch.clear();
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    // A shape out of view is skipped without a flush, so the shapes on either side of it can still
    // join one batch.
    if (!overlaps(bounds_[i], view)) continue;
    if (!batchable(s)) {
      // What has been gathered so far lies behind this shape, so it has to be painted first.
      flush();
      s.draw(painter);
      continue;
    }
    // A batch has a single paint, so a change of colour or blend mode ends it. The fill waits
    // until then, which is why a last flush follows the loop.
    if (!batch.empty() && !(batchPaint.color == s.fill.color && batchPaint.blend == s.fill.blend)) flush();
    batchPaint = s.fill;
    switch (s.kind) {
      case Shape::Kind::circle: batch.circle(painter, s.center, s.radius); break;
      case Shape::Kind::ellipse: batch.ellipse(painter, s.center, s.size, s.rotation); break;
      case Shape::Kind::capsule: batch.capsule(painter, s.center, s.end, s.radius); break;
      case Shape::Kind::polygon: batch.polygon(s.points); break;
      case Shape::Kind::polyline: batch.bands(s.points, s.width); break;
      case Shape::Kind::rect: {
        const Vec2 q[4] = {s.center, s.center + Vec2{s.size.x, 0}, s.center + s.size, s.center + Vec2{0, s.size.y}};
        batch.polygon(q);
        break;
      }
      default: break;
    }
  }
  flush();
}

// --- builder ---

ArenaObjects buildArenaBackground(Scene& scene, ArenaMap map) {
  const ArenaPalette& p = sharedArenaPalettes().of(map);
  // The seed depends only on the map, so each map has its own layout and gets the same one
  // whenever it is built.
  Dice dice(0xa7e1u + static_cast<std::uint32_t>(map) * 7919u);
  Layers layers;
  switch (map) {
    case ArenaMap::waiting_room: waitingRoom(layers, p, dice); break;
    case ArenaMap::desert: desert(layers, p, dice); break;
    case ArenaMap::forest: forest(layers, p, dice); break;
    case ArenaMap::water: water(layers, p, dice); break;
  }
  ArenaObjects out;
  out.root = &scene.createObject("Arena");
  out.sky = &scene.createObject("sky", out.root);
  auto& sky = out.sky->addComponent<SkyLook>();
  sky.stops = p.sky;
  sky.sun = layers.sun;
  sky.sunGlow = layers.sunGlow;
  sky.sunColor = p.sun;
  sky.sunFactor = {0.86f, 0.8f};  // as the far layer the sun's disc is on

  const auto layer = [&](const char* name, std::vector<Shape> shapes, const char* sorting, int order, Vec2 factor,
                         float drift = 0) {
    GameObject& o = scene.createObject(name, out.root);
    auto& r = o.addComponent<ParallaxShapes>();
    r.shapes = std::move(shapes);
    r.sortingLayer = sorting;
    r.orderInLayer = order;
    r.factor = factor;
    r.drift = drift;
    return &o;
  };
  // Orders 0, 1 and 2 within the "Far" sorting layer put the clouds over the far silhouettes and
  // the middle layer over both. The factors fall from back to front, apart from the clouds, which
  // follow the camera most closely.
  out.far = layer("far", std::move(layers.far), "Far", 0, {0.86f, 0.8f});
  layer("clouds", std::move(layers.clouds), "Far", 1, {0.92f, 0.88f}, 1.2f);
  out.middle = layer("middle", std::move(layers.middle), "Far", 2, {0.55f, 0.5f});
  // A factor of 0 keeps the floor still in the world, so its top edge stays at kGroundY wherever
  // the camera goes.
  out.ground = layer("ground", std::move(layers.ground), "Default", -100, {0, 0});
  return out;
}

}  // namespace tempest::look
