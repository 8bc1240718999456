// Arena backdrops: a sky gradient, far silhouettes, a middle layer and the ground
// strip at y = −105, each map in its own palette (assets/look/arenas.json).
//
// Depth comes from parallax: a layer moves with the camera by its `factor` (1: it
// stays put on screen like the sky, 0: it is fixed in the world like the ground).
// The camera's position is read from the painter's transform at draw time, so any
// camera (the battle camera, the ultimate close-up) sees the same depth and no
// component order can make a layer lag a frame behind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "look/ContourBatch.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shape.h"

namespace tempest {
class Assets;
class Scene;
class GameObject;
}  // namespace tempest

namespace tempest::look {

// The fight's maps: the waiting room is the default fight's arena.
enum class ArenaMap : std::uint8_t { waiting_room, desert, forest, water };
inline constexpr std::array kArenaMaps = {ArenaMap::waiting_room, ArenaMap::desert, ArenaMap::forest, ArenaMap::water};

std::string_view arenaMapName(ArenaMap map);
std::optional<ArenaMap> arenaMapFromName(std::string_view name);
// The map of a fight scene by build index (GameScenes): 2 → waiting room, 3 desert,
// 4 forest, 5 water; anything else → the waiting room.
ArenaMap arenaMapForScene(int buildIndex);

// The ground line every arena shares.
inline constexpr float kGroundY = -105.0f;

struct ArenaPalette {
  std::array<Color, 4> sky{};  // top of the screen to the horizon
  Color sun, far, farLight, mid, midLight, ground, groundLight, groundDark, accent;
};

struct ArenaPalettes {
  std::array<ArenaPalette, kArenaMaps.size()> maps{};
  const ArenaPalette& of(ArenaMap map) const { return maps[static_cast<std::size_t>(map)]; }
};

struct ArenaPaletteLoadResult {
  ArenaPalettes palettes;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Asset format: {"waiting_room": {"sky": ["#..", "#..", "#..", "#.."], "sun": "#..",
// "far": .., "farLight": .., "mid": .., "midLight": .., "ground": .., "groundLight": ..,
// "groundDark": .., "accent": ..}, "desert": {...}, "forest": {...}, "water": {...}}.
// Every map and key is required; unknown keys are errors.
ArenaPaletteLoadResult parseArenaPalettes(std::string_view jsonText, std::string_view sourceName);
inline constexpr const char* kArenaPalettesAsset = "look/arenas.json";
// Reads the asset; a missing or bad asset gives an error, never an exception.
ArenaPaletteLoadResult loadArenaPalettes(const Assets& assets);
ArenaPalettes fallbackArenaPalettes();
// The asset read once per engine through the engine's assets; the fallback (and a
// logged error) if bad. Needs an engine.
const ArenaPalettes& sharedArenaPalettes();

// A vertical gradient over the whole view, written straight into the frame (it is
// opaque and covers everything, so it is drawn first and fast), with the sun's glow.
class SkyLook : public ComponentOf<SkyLook, Renderer> {
 public:
  std::array<Color, 4> stops{};  // top of the view to its bottom
  // The sun's glow, flat rings of light round `sun` (world units where the camera
  // stands at `sunReference`, moving with the camera by `sunFactor`). The disc is
  // drawn by the far layer.
  Vec2 sun{0, -40};
  Vec2 sunReference{0, -62};
  Vec2 sunFactor{0.86f, 0.8f};
  float sunGlow = 0;  // radius, units; 0: no glow
  Color sunColor = Color::white();
  SkyLook() { sortingLayer = "Background"; orderInLayer = -100; }
  void draw(Painter& painter) const override;
};

// Shapes that move with the camera by `factor`. The shapes are drawn where they are
// given when the camera stands at `reference`; elsewhere they shift by
// (camera − reference) × factor.
class ParallaxShapes : public ComponentOf<ParallaxShapes, Renderer> {
 public:
  std::vector<Shape> shapes;
  Vec2 factor{0, 0};
  Vec2 reference{0, -62};
  // Shapes that drift sideways by this many units per second (clouds, waves), in
  // scaled time, wrapping every `wrap` units.
  float drift = 0;
  float wrap = 480;

  void draw(Painter& painter) const override;
  // The camera's centre in world units, read from a painter's transform.
  static Vec2 cameraCentre(Painter& painter);

 private:
  // Drawing caches: bounds of each shape, and the batch consecutive shapes of one
  // colour are filled through.
  mutable std::vector<Rect> bounds_;
  mutable ContourBatch batch_;
};

struct ArenaObjects {
  GameObject* root = nullptr;
  GameObject* sky = nullptr;
  GameObject* far = nullptr;
  GameObject* middle = nullptr;
  GameObject* ground = nullptr;
};

// Builds the backdrop of `map` as children of a new root "Arena" in `scene`.
ArenaObjects buildArenaBackground(Scene& scene, ArenaMap map);

}  // namespace tempest::look
