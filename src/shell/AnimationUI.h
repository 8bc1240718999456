// The small attention animation some screens play on their buttons: element after
// element of `images`, a pulse (scale 1.2 and back, 0.1 s each way) or a shake
// (rotation to 10 degrees about the axis facing the viewer and back, 0.5 s each
// way), until stopped. A plain record held by a screen's component, which plays it
// when the screen is shown and stops it when it is hidden.
//
// The tweens run on scaled game time (a paused game freezes them) and die with their
// element. StopQueue kills them and puts every element back at rest; the holder
// calls it before the record goes.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Enums.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace tempest {

struct AnimationUI {
  static constexpr float kScaleTo = 1.2f;
  static constexpr double kScaleSec = 0.1;
  static constexpr float kShakeDegrees = 10;
  static constexpr double kShakeSec = 0.5;

  std::vector<Ref<RectTransform>> images;  // scene data
  std::int32_t index = 0;
  AnimType _Type = AnimType::none;
  std::vector<Tween> tweenRotate, tweenScale;

  void PlayQueue();
  void StopQueue();

 private:
  // Every start of the queue gets a new number, so callbacks of a stopped run end it.
  std::uint64_t run_ = 0;
  void step(std::uint64_t run);
};

}  // namespace tempest
