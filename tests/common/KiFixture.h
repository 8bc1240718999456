// Helpers for fights with blasts and beams in flight: what is alive in the scene,
// by tag or name, and beams released as an ultimate releases them.
//
// Header-only, for test binaries that link the game's content library.
#pragma once

#include <string>
#include <vector>

#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"

namespace tempest::testing {

// Root objects of `scene` that are shown and not being destroyed, by tag.
inline std::vector<GameObject*> LiveRootsTagged(Scene& scene, const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : scene.rootObjects())
    if (o->compareTag(tag) && !o->isDestroying() && o->activeSelf()) out.push_back(o);
  return out;
}

// The same by name.
inline int LiveRootsNamed(Scene& scene, const std::string& name) {
  int n = 0;
  for (GameObject* o : scene.rootObjects())
    if (o->name() == name && !o->isDestroying() && o->activeSelf()) ++n;
  return n;
}

// Releases `c`'s beam at once, as the ultimate's release state does, and returns
// it. No frame may run afterwards: the animator would play the ultimate it sees
// under way and release another beam. Use UltimateBeam for beams that fly.
inline Beam& ReleaseBeam(Character& c) {
  c.animationController.isUltimate = true;
  c.DoUltimate();
  return *c.mBeamObj;
}

// Asks each fighter for its ultimate as a player does (charging, then the Ki button
// with 100 Ki), steps until every beam is out and returns them (none on a timeout).
inline std::vector<Beam*> UltimateBeams(Engine& engine, std::vector<Character*> fighters, int maxFrames = 200) {
  for (Character* c : fighters) c->OnChargeMobile(true);
  engine.stepFrames(2);
  for (Character* c : fighters) {
    c->controller.mPower->current = 100;
    c->mBeamObj = nullptr;
    c->OnKiMobile(true);
    c->OnKiMobile(false);
  }
  std::vector<Beam*> beams;
  for (int i = 0; i < maxFrames; ++i) {
    beams.clear();
    for (Character* c : fighters)
      if (c->mBeamObj) beams.push_back(c->mBeamObj.get());
    if (beams.size() == fighters.size()) return beams;
    engine.step();
  }
  return {};
}
inline Beam* UltimateBeam(Engine& engine, Character& c) {
  const std::vector<Beam*> beams = UltimateBeams(engine, {&c});
  return beams.empty() ? nullptr : beams[0];
}

inline BeamCollision& HeadOf(Beam& beam) { return *beam.head->getComponent<BeamCollision>(); }

}  // namespace tempest::testing
