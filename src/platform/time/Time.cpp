/*
 * Advances the frame clocks in `beginFrame`, which also feeds scaled time to an accumulator that
 * `nextFixedStep` spends in 0.02 s steps. The free functions forward to the current engine's
 * state.
 */
#include "platform/time/Time.h"

#include <algorithm>

#include "platform/core/EngineContext.h"

namespace tempest {

namespace {
// Fixed steps are counted with a tolerance so that 0.1 s frames give exactly 5 steps
// of 0.02 s despite binary rounding.
constexpr double kStepTolerance = 1e-9;
}  // namespace

void TimeState::beginFrame(double unscaledDelta) {
  unscaledDelta = std::clamp(unscaledDelta, 0.0, kMaximumDeltaTime);
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = unscaledDelta * timeScale_;
  unscaledTime_ += unscaledDelta;
  time_ += deltaTime_;
  // At scale 4 a frame of 1/3 s moves `time_` by 1.33 s but adds only 1/3 s here, so fixed time
  // falls behind.
  fixedAccumulator_ += std::min(deltaTime_, kMaximumDeltaTime);
}

// Call until false, or call `endFixedSteps`; otherwise `time()` and `deltaTime()` keep giving
// fixed-step values.
bool TimeState::nextFixedStep() {
  if (fixedAccumulator_ + kStepTolerance < kFixedDeltaTime || timeScale_ <= 0.0) {
    inFixedStep_ = false;
    return false;
  }
  fixedAccumulator_ -= kFixedDeltaTime;
  // The tolerance can let a step start slightly short, leaving a tiny negative remainder.
  if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  fixedTime_ += kFixedDeltaTime;
  inFixedStep_ = true;
  return true;
}

namespace Time {
double deltaTime() { return EngineContext::current().time().deltaTime(); }
double unscaledDeltaTime() { return EngineContext::current().time().unscaledDeltaTime(); }
double time() { return EngineContext::current().time().time(); }
double unscaledTime() { return EngineContext::current().time().unscaledTime(); }
double fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
double timeScale() { return EngineContext::current().time().timeScale(); }
void setTimeScale(double scale) { EngineContext::current().time().setTimeScale(scale); }
std::int64_t frameCount() { return EngineContext::current().time().frameCount(); }
}  // namespace Time

}  // namespace tempest
