// Scene data of the battle HUD, the screen `gameplay` (a canvas 720 units high, as
// wide as the screen's aspect makes it, landscape): its widgets, their look, and the
// bindings of its buttons to GamePlay. Everything is placed by the zones of
// match/ScreenZones.h, which the battle camera reads too, inside the safe margins:
//
//   top zone     the player's avatar, name, hit-point and Ki bars at the top left, the
//                enemy's mirrored at the top right, the pause button at the top centre;
//                the bars run from the avatars to the pause button, so they grow and
//                shrink with the screen's width and never meet
//   counters     under each side's bars, "12 HITS" in large outlined text
//   bottom zone  left: the stick's square touch area with its ring and knob; right:
//                attack (largest) in the corner, block and flash combo beside it,
//                charge and Ki further in (Ki above charge), round buttons whose touch
//                areas are at least 48 dp and overlap no other; each press calls
//                On…(true) and each release On…(false); the push button of a beam
//                clash (hidden) between the two, left of the action buttons
//   centre       the two ready/go words, the knock-out word, the win and lose
//                banners, the pause notice, the survival round ("ROUND 2 / 14"), who
//                won (objResult) and the fight command's whole-screen tap target with
//                its "fight again" line (btnFightAgain) (all hidden)
//
// Widgets are named as GamePlay's fields (hpPlayerBar, btnPush, imgKO, ...) so tests
// and scripts address them by name; the buttons are btnAttack, btnBlock, btnCharge,
// btnKi and btnFlash, the stick's area is "stick".
#pragma once

#include <string>

#include "platform/render/Texture.h"

namespace tempest {

class GameObject;
class GamePlay;
class Scene;

// Creates the screen, hidden, as a root canvas of `scene` named "gameplay" (or as a
// full-size child of `parent`), and returns its GamePlay.
GamePlay& BuildGameplayScreen(Scene& scene, GameObject* parent = nullptr);

// A fighter's round portrait (`size` pixels square): look/FighterPortrait.h.
TexturePtr MakeFighterPortrait(const std::string& fighterName, int size = 128);

}  // namespace tempest
