// The quick entrance of a screen or a dialog: each time its object is shown it fades
// in from `startAlpha` (a CanvasGroup on the object) and, when `pop` is set, grows
// from `startScale` to its size, over `duration` seconds of unscaled time (a dialog
// opened with the game paused still animates).
//
// It never holds input: the object takes touches from the first frame it is shown,
// and the fade starts visible enough to read (the look of a widget, not whether it
// can be pressed, changes during the entrance).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace tempest {

class UITransition : public ComponentOf<UITransition> {
 public:
  float duration = 0.18f;   // scene data; at most kMaxDuration
  float startAlpha = 0.35f;
  float startScale = 0.92f;
  Ref<GameObject> pop;      // scene data: the object that grows (a dialog's panel); none: only the fade

  static constexpr float kMaxDuration = 0.25f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tempest
