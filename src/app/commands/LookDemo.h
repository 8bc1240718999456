// Showcase scenes of the look, for screenshots (`tempest look-demo`), the look
// benchmark and tests: arenas, fighters posed at key moments, and every effect.
// The roster's pictures: roster.png (all fifteen side by side), poses_1..3.png (idle,
// attack, charge and hit, five fighters each, near phone size), portraits.png (the
// HUD's 96 px portraits with the display names) and closeup_1..4.png (four fighters
// large, for the details).
//
// The fighters here are posed by hand (FighterLook::manual) at chosen moments of
// their states, so each picture shows exactly the moment it is named after.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "look/ArenaBackground.h"
#include "look/FighterPose.h"
#include "foundation/Enums.h"

namespace tempest {
class Scene;
class GameObject;
class Engine;
}  // namespace tempest

namespace tempest::look {

// A fighter placed in a showcase scene.
struct ShowcaseFighter {
  CharacterIDs id = CharacterIDs::tarvo;
  bool enemySide = false;
  Vec2 position{0, -88};
  bool facingRight = true;  // turned 180° about y
  PoseClip clip = PoseClip::idle;
  double normalizedTime = 0;
  double stateLength = 0.3;
  float lean = 0;
  bool dashing = false;
  bool charging = false;  // shows the charge aura and ground ring
  bool stunned = false;   // shows the stun stars
  bool fullGauge = false;
};

// The camera of a showcase: the battle camera's usual view.
struct ShowcaseCamera {
  Vec2 centre{0, -75};
  float size = 40;  // orthographic half-height
};

// Builds a camera, the arena and the fighters into `scene`; returns the fighter
// roots in order.
std::vector<GameObject*> buildShowcase(Scene& scene, ArenaMap map, const ShowcaseCamera& camera,
                                       const std::vector<ShowcaseFighter>& fighters);

// A typical battle moment: both fighters, one charging with aura and ground ring, a
// blast in flight with its muzzle flash, a beam with its head, a hit spark, a block
// spark and stun stars. What the look benchmark draws.
void buildBattleShowcase(Scene& scene, ArenaMap map = ArenaMap::waiting_room);

// One picture of the demo.
struct DemoShot {
  std::string file;                    // e.g. "roster.png"
  std::function<void(Scene&)> build;   // fills the scene
  int frames = 2;                      // frames stepped before the picture
};
std::vector<DemoShot> demoShots();

// Renders every demo shot headless at 1280×720 (or $TEMPEST_WINDOW_SIZE, e.g.
// 2400x1080) into `directory` (created when missing). Returns 0, or 1 after logging
// what failed.
int runLookDemo(const std::filesystem::path& directory);

}  // namespace tempest::look
