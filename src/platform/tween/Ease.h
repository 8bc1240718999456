// Easing curves: progress in [0, 1] → eased progress, with f(0) = 0 and f(1) = 1.
//
// The usual family (Robert Penner's curves). `back` and `elastic` leave [0, 1] on the
// way (overshoot); tweens apply the eased value unclamped. Back uses an overshoot of
// 1.70158, elastic a period of 0.3 (in/out) and 0.45 (in-out), bounce four bounces.
#pragma once

#include <functional>

namespace tempest {

enum class Ease {
  linear,
  inSine, outSine, inOutSine,
  inQuad, outQuad, inOutQuad,
  inCubic, outCubic, inOutCubic,
  inQuart, outQuart, inOutQuart,
  inQuint, outQuint, inOutQuint,
  inExpo, outExpo, inOutExpo,
  inCirc, outCirc, inOutCirc,
  inBack, outBack, inOutBack,
  inElastic, outElastic, inOutElastic,
  inBounce, outBounce, inOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::outQuad;
inline constexpr Ease kAllEases[] = {
    Ease::linear,    Ease::inSine,    Ease::outSine,    Ease::inOutSine,    Ease::inQuad,    Ease::outQuad,
    Ease::inOutQuad, Ease::inCubic,   Ease::outCubic,   Ease::inOutCubic,   Ease::inQuart,   Ease::outQuart,
    Ease::inOutQuart, Ease::inQuint,  Ease::outQuint,   Ease::inOutQuint,   Ease::inExpo,    Ease::outExpo,
    Ease::inOutExpo, Ease::inCirc,    Ease::outCirc,    Ease::inOutCirc,    Ease::inBack,    Ease::outBack,
    Ease::inOutBack, Ease::inElastic, Ease::outElastic, Ease::inOutElastic, Ease::inBounce,  Ease::outBounce,
    Ease::inOutBounce,
};

// A caller's own curve; it should map 0 to 0 and 1 to 1.
using EaseFunction = std::function<float(float)>;

// `t` is clamped to [0, 1] first.
float evaluateEase(Ease ease, float t);
const char* toString(Ease ease);

}  // namespace tempest
