// One-line builders that give objects their look. Scene builders call them; they
// add renderers and child objects only, never game components, so the fight's own
// components (Character, Power, KiBlastController, Beam, ...) keep their slots and
// the builders work before or after those are attached.
//
// The fight's fighter templates are dressed by dressFighterTemplate (FightLook.h),
// which gives the template's own effect objects their renderers. addFighterLook is
// for a fighter root whose origin is the body centre and that has no effect
// objects of its own yet (previews, menu displays, benchmarks): it makes them, and
// the caller wires them into the slots:
//   FighterLookParts look = addFighterLook(root, CharacterIDs::tarvo, enemySide);
//   power.ki_fx = look.chargeAura; power.ki_ground_fx = look.groundAura;
//   power.maxPower_fx = look.fullGauge; character.objStunedFX = look.stunStars;
//   character.objHitted = look.hitSpark; character.objBlockEffect = look.blockSpark;
//   fx.move_fx = look.moveStreak; fx.move_fx_position1 = look.streakLeft;
//   fx.move_fx_position2 = look.streakRight; fx.shadow_fx = look.shadow;
// Every effect object starts hidden, as the fight expects; the spark objects are
// templates that the fighter copies where they stand (they remove themselves after
// 0.2 s). The figure reads the fighter's Animator (anywhere under the root).
#pragma once

#include "look/ArenaBackground.h"
#include "look/FighterEffects.h"
#include "look/FighterLook.h"
#include "look/KiEffects.h"
#include "foundation/Enums.h"

namespace tempest::look {

struct FighterLookParts {
  GameObject* figure = nullptr;  // "look": the FighterLook renderer
  FighterLook* look = nullptr;
  GameObject* chargeAura = nullptr;   // round the body (hidden)
  GameObject* groundAura = nullptr;   // under the feet: ground ring / landing dust (hidden)
  GameObject* fullGauge = nullptr;    // hidden
  GameObject* stunStars = nullptr;    // hidden
  GameObject* moveStreak = nullptr;   // hidden
  GameObject* streakLeft = nullptr;   // anchor for a move to the left
  GameObject* streakRight = nullptr;  // anchor for a move to the right
  GameObject* shadow = nullptr;       // shown (a fight hides it)
  GameObject* hitSpark = nullptr;     // template, hidden: where a hit on this fighter shows
  GameObject* blockSpark = nullptr;   // template, hidden: in front of the blocker
};

// Local positions on a fighter root (the body centre; the figure faces local −x).
inline constexpr Vec3 kFeetLocal{0, -8.6f, 0};
inline constexpr Vec3 kHitSparkLocal{-2.0f, 1.5f, -0.5f};
inline constexpr Vec3 kBlockSparkLocal{-4.5f, 2.0f, -0.5f};
// Where a blast leaves a hand (front hand throws "left", back hand "right").
inline constexpr Vec3 kBlastOriginLocal{-9.0f, 3.0f, 0};

FighterLookParts addFighterLook(GameObject& fighterRoot, CharacterIDs id, bool enemySide);

// --- Ki templates (for the blast and beam objects of the fight) ---

// The blast object's look, and its impact as a hidden child "impact" (the blast
// shows it when it explodes). Returns the impact object.
GameObject* addKiBlastLook(GameObject& blast, CharacterIDs id);
// A muzzle-flash template's look (the blast copies it and destroys the copy).
void addMuzzleFlashLook(GameObject& flash, CharacterIDs id);
// A stand-alone impact burst (0.2 s); `big` makes the beam's first-contact explosion.
void addImpactLook(GameObject& impact, CharacterIDs id, bool big = false);

struct BeamLookParts {
  BeamLook* body = nullptr;
  BeamHeadLook* head = nullptr;
};
// The beam template: the body drawn from `rear` (the end that stays) to `head` (the
// front that moves), and the head's sphere on `head`.
BeamLookParts addBeamLook(GameObject& beamRoot, GameObject& rear, GameObject& head, CharacterIDs id);
// The clash point: light and sparks in both fighters' colours. Show it where the
// heads meet.
ClashSparksLook& addClashLook(GameObject& point, CharacterIDs player, CharacterIDs enemy);
// The one-frame white flash of a knock-out, on the battle camera's object.
ScreenFlash& addKoFlash(GameObject& cameraObject);

// The aura colour of a fighter.
Color auraColor(CharacterIDs id);

}  // namespace tempest::look
