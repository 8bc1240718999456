// The fifteen fighter templates (ids 1-15) of the fight scene.
//
// A template is an inactive root tagged "character" carrying Character, Power,
// Skill, LookEnemy, FXShadowAndMovement, a floating 2D body and a capsule; the
// match copies and activates it to spawn a fighter. Its origin is at the feet (a
// fighter standing on the ground line has y = -105) and, like every fighter model,
// it faces its local -x axis; a spawn point turned 180° about y faces it right.
//
// Sizes (arena units) follow the art direction: a body capsule 6 wide and 16 high,
// hands reaching 9 in front of the body centre and the kicking foot 11, so a hand
// attack started 20 from the enemy (the AI's melee range) lunges into contact and
// the kick that ends the chain lands from 10.
//
// Below the root: the hit boxes, the effect templates, the Ki templates (blasts at
// the hands, the beam; content/KiTemplates.h) and the ultimate close-up: a camera
// 6 in front of the chest that, while shown, covers the whole screen over the
// battle camera (a full-screen close-up; the HUD is hidden meanwhile).
#pragma once

#include "foundation/Enums.h"
#include "platform/math/Math.h"

namespace tempest {

class Scene;
class GameObject;

// Collision layers of the fight scene.
inline constexpr int kLayerArena = 0;
inline constexpr int kLayerFighter = 8;
inline constexpr int kLayerHitBox = 9;
inline constexpr int kLayerProjectile = 10;

// Drawing order of the fight's cameras: the ultimate close-up covers the battle view.
inline constexpr float kBattleCameraDepth = 0.0f;
inline constexpr float kUltimateCameraDepth = 10.0f;

struct FighterTemplateDef {
  Vec2 bodySize{6.0f, 16.0f};
  Vec2 leftHand{-7.0f, 12.0f};   // hit box 0
  Vec2 rightHand{-7.0f, 10.0f};  // hit box 1
  Vec2 foot{-8.5f, 4.0f};        // hit box 2, the kick
  float handRadius = 2.0f;
  float footRadius = 2.5f;
  float drag = 10.0f;             // the floating body: no gravity, mass 1
  Vec2 beamOrigin{-8.0f, 10.0f};
  float beamHeadRadius = 3.0f;
};

// Builds the template of fighter `id` under `parent` (inactive).
GameObject& BuildFighterTemplate(Scene& scene, GameObject* parent, CharacterIDs id,
                                 const FighterTemplateDef& def = {});

}  // namespace tempest
