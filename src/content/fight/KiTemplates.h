// A fighter template's Ki objects: the two blast templates at its hands (sharing a
// muzzle-flash template), the beam of its ultimate with the effects its head shows
// (the first-contact explosion and the clash sparks), all hidden children of the
// fighter's root. Their look comes from look/ (the blast ball with its trail
// and impact ring, the muzzle star, the beam's body and head, the big impact, the
// clash light) in the fighter's aura colour.
//
// Sizes (arena units, the root at the feet, facing local -x): a blast is a trigger
// circle of radius 2 flying 150 units/s (3 per physics step, less than the width of
// anything it can meet); the beam's head a trigger circle of radius 3 starting 8 in
// front of the body, clear of its own fighter, at chest height.
#pragma once

#include "foundation/Enums.h"
#include "platform/core/GameObject.h"

namespace tempest {

class Character;
class LineRenderer;
class Scene;
class Skill;

namespace look {
class BeamLook;
}

struct KiTemplateDef {
  Vec2 leftHand{-9.0f, 12.0f};   // where the left-hand blast appears
  Vec2 rightHand{-9.0f, 10.5f};
  float blastRadius = 2.0f;
  Vec2 beamOrigin{-8.0f, 10.0f};
  float beamHeadRadius = 3.0f;
  Vec2 explosionOffset{0.0f, 9.0f};  // the first-contact explosion, above the enemy's feet
};

// Adds the blast templates (to `skill`) and the beam template (to `character`).
void BuildKiTemplates(Scene& scene, GameObject& root, Character& character, Skill& skill, CharacterIDs id,
                      const KiTemplateDef& def = {});

// Hands the points of a beam's line to the beam's look every frame, so the look
// draws exactly the segment the beam computes.
class BeamLineLook : public ComponentOf<BeamLineLook> {
 public:
  Ref<LineRenderer> line;
  Ref<look::BeamLook> look;
  void LateUpdate() override;
};

}  // namespace tempest
