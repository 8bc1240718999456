// The look of the fight scene: the glue between the fight's components and the
// look's renderers.
//
//  * dressFighterTemplate gives a fighter template (content/FighterTemplates) its
//    figure and gives the template's own effect objects (the slots of Character,
//    Power, FXShadowAndMovement and the beam) their renderers. The template is
//    shared by both sides, so the figure asks the match which side it fights on.
//  * readFightFlags is the figure's flag reader: the flash-combo dash and charging
//    from the fighter's action flags, the side from the match.
//  * dressFightScene adds the arena backdrop, a camera on the battle camera's
//    object when it has none, the KO flash, and the looks of the survival arrival
//    effects.
#pragma once

#include "look/ArenaBackground.h"
#include "look/EffectRenderer.h"
#include "look/FighterLook.h"
#include "look/KiEffects.h"
#include "foundation/Enums.h"

namespace tempest {
class GameObject;
class Scene;
}  // namespace tempest

namespace tempest::look {

// Where the body centre of a fight template is: its origin is at the feet.
inline constexpr Vec3 kTemplateBodyCentre{0, 9.0f, 0};

// The figure of a fight template and the look of its effect objects; returns the
// figure.
FighterLook& dressFighterTemplate(GameObject& fighterRoot, CharacterIDs id);

// Flags of a fight's fighter (a Character on `root`): the dash of a flash combo (its
// flag is up and the strike has not begun), charging, and the side.
void readFightFlags(const GameObject& root, FighterLook& look, PoseInput& input);

// The five survival arrival effects: four arrivals (by index) and the overlay.
enum class ArrivalStyle : std::uint8_t { flash, burst, vortex, storm, overlay };

// An arrival effect at a fighter's feet: a flash, a burst, a vortex or a storm of
// bolts, or the column of light shown with each of them. About a second.
class ArrivalLook : public ComponentOf<ArrivalLook, EffectRenderer> {
 public:
  ArrivalStyle style = ArrivalStyle::flash;
  Color color = Color::hex(0xfff0a0);

  ArrivalLook() { lifetime = 1.1f; }
  void draw(Painter& painter) const override;
};

// On the battle camera: fires the camera's ScreenFlash in the frame the match ends
// (CGame::isGameOver turns true).
class KoFlashOnGameOver : public ComponentOf<KoFlashOnGameOver> {
 public:
  Ref<ScreenFlash> flash;
  void LateUpdate() override;

 private:
  bool wasOver_ = false;
};

// The fight scene's look; `map` picks the backdrop. The battle camera is the object
// named "BattleCamera" (given a Camera of size 40 if it has none).
void dressFightScene(Scene& scene, ArenaMap map);

}  // namespace tempest::look
