/*
 * Maps a curve and a linear progress to an eased progress, and a curve to its name. evaluateEase
 * clamps its input and then picks one closed formula. The polynomial curves go through the power
 * helpers, and the bounce curves are all built from outBounce. Nothing here keeps state, so a
 * result depends on the arguments alone and calls need no order.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace tempest {

namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// inOutBack squeezes each half to half height, which would halve the overshoot too. The larger
// constant makes up for that, so its dip is also about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature. Because n equals d × d, the first reaches 1 exactly at t =
// 1/d. Each later arc is shifted to its own centre and raised to its lowest point: at t = 1/d the
// second gives 7.5625 × (0.5/2.75)² + 0.75 = 1, so the arcs join without a jump. Expects t in [0,
// 1].
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float inPow(float t, int n) { return power(t, n); }
// The in curve turned half round: for n = 2 and t = 0.5 it gives 1 − 0.25 = 0.75.
float outPow(float t, int n) { return 1.0f - power(1.0f - t, n); }
// The factor 2^(n−1) makes the halves meet at 0.5: for n = 3, 4 × 0.125 = 0.5 on the left and 1 −
// 1/2 on the right.
float inOutPow(float t, int n) {
  return t < 0.5f ? power(2.0f, n - 1) * power(t, n) : 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // The formulas rely on this range: past 1, for example, the square root in inCirc would get a
  // negative argument.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::linear: return t;
    case Ease::inSine: return 1.0f - std::cos(t * kPiF / 2.0f);
    case Ease::outSine: return std::sin(t * kPiF / 2.0f);
    case Ease::inOutSine: return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
    case Ease::inQuad: return inPow(t, 2);
    case Ease::outQuad: return outPow(t, 2);
    case Ease::inOutQuad: return inOutPow(t, 2);
    case Ease::inCubic: return inPow(t, 3);
    case Ease::outCubic: return outPow(t, 3);
    case Ease::inOutCubic: return inOutPow(t, 3);
    case Ease::inQuart: return inPow(t, 4);
    case Ease::outQuart: return outPow(t, 4);
    case Ease::inOutQuart: return inOutPow(t, 4);
    case Ease::inQuint: return inPow(t, 5);
    case Ease::outQuint: return outPow(t, 5);
    case Ease::inOutQuint: return inOutPow(t, 5);
    // The formula alone would start at 2^−10, about 0.001, so the zero end is returned explicitly.
    case Ease::inExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::outExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::inOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::inCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::outCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::inOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case Ease::inBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::outBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::inOutBack:
      if (t < 0.5f) return (4.0f * t * t * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
      return ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) /
             2.0f;
    case Ease::inElastic:
      if (t == 0.0f || t == 1.0f) return t;
      // The 10.75 puts the sine at −1 when t = 1, so the swing grows into the end value.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPiF / 3.0f));
    case Ease::outElastic:
      if (t == 0.0f || t == 1.0f) return t;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPiF / 3.0f)) + 1.0f;
    case Ease::inOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      const float c = 2.0f * kPiF / 4.5f;
      // Both halves meet at t = 0.5: the sine's argument is −1.125 × c = −π/2 there, which gives
      // 0.5 on either side.
      if (t < 0.5f) return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f;
      return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
    }
    case Ease::inBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::outBounce: return outBounce(t);
    case Ease::inOutBounce:
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value that is not one of the enumerators; it then behaves as linear.
  return t;
}

const char* toString(Ease ease) {
  // There is no default case, so a compiler can warn when a new enumerator lacks a name.
  // evaluateEase is laid out the same way.
  switch (ease) {
    case Ease::linear: return "linear";
    case Ease::inSine: return "inSine";
    case Ease::outSine: return "outSine";
    case Ease::inOutSine: return "inOutSine";
    case Ease::inQuad: return "inQuad";
    case Ease::outQuad: return "outQuad";
    case Ease::inOutQuad: return "inOutQuad";
    case Ease::inCubic: return "inCubic";
    case Ease::outCubic: return "outCubic";
    case Ease::inOutCubic: return "inOutCubic";
    case Ease::inQuart: return "inQuart";
    case Ease::outQuart: return "outQuart";
    case Ease::inOutQuart: return "inOutQuart";
    case Ease::inQuint: return "inQuint";
    case Ease::outQuint: return "outQuint";
    case Ease::inOutQuint: return "inOutQuint";
    case Ease::inExpo: return "inExpo";
    case Ease::outExpo: return "outExpo";
    case Ease::inOutExpo: return "inOutExpo";
    case Ease::inCirc: return "inCirc";
    case Ease::outCirc: return "outCirc";
    case Ease::inOutCirc: return "inOutCirc";
    case Ease::inBack: return "inBack";
    case Ease::outBack: return "outBack";
    case Ease::inOutBack: return "inOutBack";
    case Ease::inElastic: return "inElastic";
    case Ease::outElastic: return "outElastic";
    case Ease::inOutElastic: return "inOutElastic";
    case Ease::inBounce: return "inBounce";
    case Ease::outBounce: return "outBounce";
    case Ease::inOutBounce: return "inOutBounce";
  }
  return "?";
}

}  // namespace tempest
