// A fighter's movement streak and ground shadow. The streak is one object placed at
// the anchor on the side the fighter moves to; the shadow is hidden by the fighter
// throughout a fight. When either is shown is decided by the fighter (Character).
#pragma once

#include <cstdint>

#include "foundation/CSingleTons.h"

namespace tempest {

class FXShadowAndMovement : public ComponentOf<FXShadowAndMovement, CSingleTons> {
 public:
  Ref<GameObject> move_fx;             // the streak
  Ref<GameObject> move_fx_position1;   // anchor for a move to the left
  Ref<GameObject> move_fx_position2;   // anchor for a move to the right
  Ref<GameObject> shadow_fx;

  // direction > 0: the streak at the right anchor, shown; < 0: at the left anchor;
  // 0: nothing.
  void FXMovement(std::int32_t direction);
  void OffFX();
  void OffShadow();
};

}  // namespace tempest
