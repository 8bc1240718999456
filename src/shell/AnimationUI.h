// The attention animation some screens play on their buttons: one element after the
// other, each shaken (a 10° turn and back, 0.5 s each way) or pulsed (scale 1.2 and
// back, 0.1 s each way), round and round until stopped. A screen calls PlayQueue
// when it is shown and StopQueue when it is hidden; StopQueue puts every element back
// at rest. The tweens run in game time (a paused game freezes them).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace tempest {

struct AnimationUI {
  std::vector<Ref<GameObject>> images;  // scene data: the elements animated in turn
  std::int32_t index = 0;               // the element being animated
  AnimType _Type = AnimType::none;      // scene data
  std::vector<Tween> tweenRotate, tweenScale;

  void PlayQueue();
  void StopQueue();
};

}  // namespace tempest
