// Game time: frame time, the fixed physics step and the time scale.
//
// All durations are seconds. "Scaled" time stops while the time scale is 0 (pause);
// unscaled time always advances by the frame time. Hooks read time through `Time`,
// never the wall clock.
#pragma once

#include <cstdint>

namespace tempest {

class TimeState {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // Frames longer than this are cut short so a stall does not run a burst of steps.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  // The time scale is kept in 0..kMaxTimeScale (NaN counts as 0), and the fixed steps
  // of one frame catch up with at most kMaximumDeltaTime of scaled time, so no frame
  // runs an endless burst of steps whatever scale a caller or a file asks for.
  static constexpr double kMaxTimeScale = 4.0;
  static constexpr int kMaxFixedStepsPerFrame = 17;  // ceil(kMaximumDeltaTime / kFixedDeltaTime)

  // Starts frame number `frameCount()+1` lasting `unscaledDelta` seconds.
  void beginFrame(double unscaledDelta);
  // True while another fixed step is due in this frame; advances fixed time.
  bool nextFixedStep();

  double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale >= 0 ? (scale < kMaxTimeScale ? scale : kMaxTimeScale) : 0; }
  std::int64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }
  void endFixedSteps() { inFixedStep_ = false; }

 private:
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  double timeScale_ = 1.0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

// Read access for game code to the running engine's time.
namespace Time {
double deltaTime();          // scaled; inside FixedUpdate the fixed step
double unscaledDeltaTime();
double time();               // scaled seconds since start
double unscaledTime();
double fixedDeltaTime();
double timeScale();
void setTimeScale(double scale);
std::int64_t frameCount();
}  // namespace Time

}  // namespace tempest
