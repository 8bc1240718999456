/*
 * Moves one shared streak object to the anchor for the requested side and shows it, and hides the
 * streak or the shadow on request; unset references are skipped.
 */
#include "fighter/FXShadowAndMovement.h"

namespace tempest {

void FXShadowAndMovement::FXMovement(std::int32_t direction) {
  if (direction == 0 || !move_fx) return;
  const Ref<GameObject>& anchor = direction > 0 ? move_fx_position2 : move_fx_position1;
  if (anchor) {
    Transform& t = move_fx->transform();
    const Vec3 p = anchor->transform().position();
    // Position and rotation are written only when they differ, so repeated calls with a still
    // anchor leave the transform untouched.
    if (t.position() != p) t.setPosition(p);
    const Quat r = anchor->transform().rotation();
    if (t.rotation() != r) t.setRotation(r);
  }
  move_fx->setActive(true);
}

void FXShadowAndMovement::OffFX() {
  if (move_fx) move_fx->setActive(false);
}

void FXShadowAndMovement::OffShadow() {
  if (shadow_fx) shadow_fx->setActive(false);
}

}  // namespace tempest
