/*
 * Checks evaluateEase in three passes: the end points and out-of-range times for the curves listed
 * in kAllEases, known values at chosen times, and the symmetry between in and out curves. The
 * value table pins the exact formulas, while the symmetry pass covers the stretches between those
 * points. Each pass puts the curve's name in a trace, so a failure inside a loop tells which curve
 * broke.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace tempest {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : kAllEases) {
    SCOPED_TRACE(toString(e));
    // A tolerance is used since curves built on powers of two or sines need not land exactly on 0
    // and 1 in float.
    EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(evaluateEase(e, -0.5f), 0.0f, 1e-6f);  // clamped
    EXPECT_NEAR(evaluateEase(e, 1.5f), 1.0f, 1e-6f);
  }
}

TEST(Ease, ValuesAtFixedPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the usual formulas. inOutCubic at 0.75 is 1 - (2 * 0.25)^3 / 2 =
  // 0.9375, inExpo at 0.5 is 2^-5 = 0.03125, and inCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
  // outBounce is sampled at 0.2 and 0.5 because these fall in different arcs of the bounce.
  const Case cases[] = {
      {Ease::linear, 0.3f, 0.3f},           {Ease::outQuad, 0.5f, 0.75f},
      {Ease::outQuad, 0.25f, 0.4375f},      {Ease::inQuad, 0.5f, 0.25f},
      {Ease::inOutQuad, 0.25f, 0.125f},     {Ease::inOutCubic, 0.25f, 0.0625f},
      {Ease::inOutCubic, 0.5f, 0.5f},       {Ease::inOutCubic, 0.75f, 0.9375f},
      {Ease::inCubic, 0.5f, 0.125f},        {Ease::outCubic, 0.5f, 0.875f},
      {Ease::inQuart, 0.5f, 0.0625f},       {Ease::outQuart, 0.5f, 0.9375f},
      {Ease::inOutQuint, 0.25f, 0.015625f}, {Ease::inSine, 0.5f, 0.29289322f},
      {Ease::outSine, 0.5f, 0.70710678f},   {Ease::inOutSine, 0.5f, 0.5f},
      {Ease::inExpo, 0.5f, 0.03125f},       {Ease::outExpo, 0.5f, 0.96875f},
      {Ease::inOutExpo, 0.25f, 0.015625f},  {Ease::inCirc, 0.6f, 0.2f},
      {Ease::inBack, 0.5f, -0.0876975f},  // dips below 0 before rising
      {Ease::outBack, 0.5f, 1.0876975f},  // overshoots
      {Ease::outElastic, 0.5f, 1.015625f},  {Ease::inElastic, 0.5f, -0.015625f},
      {Ease::outBounce, 0.5f, 0.765625f},   {Ease::outBounce, 0.2f, 0.3025f},
      {Ease::inBounce, 0.5f, 0.234375f},    {Ease::inOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::inQuad, Ease::outQuad},     {Ease::inCubic, Ease::outCubic},
                                         {Ease::inSine, Ease::outSine},     {Ease::inExpo, Ease::outExpo},
                                         {Ease::inBack, Ease::outBack},     {Ease::inElastic, Ease::outElastic},
                                         {Ease::inBounce, Ease::outBounce}, {Ease::inCirc, Ease::outCirc}};
  for (const auto& [in, out] : pairs)
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
      SCOPED_TRACE(std::string(toString(in)) + " at " + std::to_string(t));
      // An out curve is its in curve turned by half a turn: outQuad at 0.25 is 1 - 0.75^2 =
      // 0.4375. The step of 0.125 is exact in binary, so the loop does reach t = 1.
      EXPECT_NEAR(evaluateEase(out, t), 1.0f - evaluateEase(in, 1.0f - t), 1e-5f);
    }
}

}  // namespace
}  // namespace tempest
