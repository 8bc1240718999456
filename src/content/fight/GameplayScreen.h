// Scene data of the battle HUD, the screen `gameplay` (reference 1280×720,
// landscape): its widgets, their look, and the bindings of its buttons to GamePlay.
//
//   top bar      the player's avatar, name, hit-point and Ki bars at the top left, the
//                enemy's mirrored at the top right, the pause button at the top centre
//   counters     under each side's bars, "12 HITS" in large outlined text
//   bottom left  the stick area with its ring and knob
//   bottom right attack (largest), block, charge, Ki and flash combo in an arc; each
//                press calls On…(true) and each release On…(false)
//   bottom       the push button of a beam clash (hidden), low between the panels
//                just left of the action buttons, below the fighters and the clash
//   centre       the two ready/go words, the knock-out word, the win and lose
//                banners, the pause notice and the "fight again" line (all hidden)
//
// Widgets are named as GamePlay's fields (hpPlayerBar, btnPush, imgKO, ...) so tests
// and scripts address them by name; the buttons are btnAttack, btnBlock, btnCharge,
// btnKi and btnFlash.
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
