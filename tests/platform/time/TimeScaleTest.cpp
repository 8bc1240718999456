// The time scale a caller or a file asks for cannot make a frame endless.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/time/Time.h"

namespace tempest {
namespace {

// Drives one frame in the order the tests rely on: beginFrame, nextFixedStep until it answers
// false, endFixedSteps. The limit of 1000000 ends the loop if the steps never run out, so an
// endless frame fails an expectation instead of hanging the test run.
int StepsOfOneFrame(TimeState& time, double frameTime) {
  time.beginFrame(frameTime);
  int steps = 0;
  while (time.nextFixedStep() && steps < 1000000) ++steps;
  time.endFixedSteps();
  return steps;
}

TEST(TimeScale, IsKeptInItsRange) {
  struct Case {
    double asked, kept;
  };
  // NaN compares false with every bound, so it needs a defined result of its own, here 0.
  const Case cases[] = {{1e300, TimeState::kMaxTimeScale},
                        {std::numeric_limits<double>::infinity(), TimeState::kMaxTimeScale},
                        {std::nan(""), 0.0},
                        {-1.0, 0.0},
                        {0.5, 0.5},
                        {1.0, 1.0}};
  for (const Case& c : cases) {
    TimeState time;
    time.setTimeScale(c.asked);
    EXPECT_EQ(time.timeScale(), c.kept) << c.asked;
  }
}

TEST(TimeScale, AFrameRunsABoundedNumberOfFixedSteps) {
  TimeState time;
  // Neither 0.1 nor 0.02 is exact in binary, so rounding must not turn the fifth step into a
  // missing one.
  EXPECT_EQ(StepsOfOneFrame(time, 0.1), 5) << "0.1 s frames give exactly 5 steps of 0.02 s";
  time.setTimeScale(1e300);
  for (int frame = 0; frame < 10; ++frame)
    EXPECT_LE(StepsOfOneFrame(time, 1.0 / 60.0), TimeState::kMaxFixedStepsPerFrame);
  time.setTimeScale(TimeState::kMaxTimeScale);
  EXPECT_LE(StepsOfOneFrame(time, 10.0), TimeState::kMaxFixedStepsPerFrame) << "a stalled frame catches up in bounds";
  time.setTimeScale(0);
  // The same TimeState has just run a 10 s frame, so 0 also shows that no whole step is still owed
  // from it.
  EXPECT_EQ(StepsOfOneFrame(time, 1.0 / 60.0), 0);
}

}  // namespace
}  // namespace tempest
