// The free-spin countdown's worker: it computes the text from the moment the main
// thread hands over while the main thread reads it (ThreadSanitizer watches this).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "economy/FreeSpinTimer.h"

namespace tempest {
namespace {

TEST(FreeSpinTimer, TheWorkerFollowsTheMomentsTheFrameHandsOver) {
  const Ticks last = Clock::ticksOf(2026, 5, 1, 10);
  FreeSpinTimer timer(FreeSpinTimer::Format::minutesSeconds);
  timer.lastFreeSpin = last;
  timer.Start(last, 0.005);
  EXPECT_EQ(timer.remaining(), "14:59");
  // Frames hand over later moments while the worker ticks; the text follows.
  std::string seen;
  for (int frame = 0; frame < 2000 && seen != "13:59"; ++frame) {
    timer.Publish(last + 60 * kTicksPerSecond);
    seen = timer.remaining();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(seen, "13:59");
  timer.flag = true;  // available: the worker leaves the text alone
  timer.Publish(last + 120 * kTicksPerSecond);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(timer.remaining(), "13:59");
  timer.Stop();
  EXPECT_FALSE(timer.running());
}

TEST(FreeSpinTimer, TextsAndThePeriodsEdge) {
  FreeSpinTimer wheel(FreeSpinTimer::Format::hoursMinutesSeconds), home(FreeSpinTimer::Format::minutesSeconds);
  EXPECT_EQ(wheel.Text(899), "00:14:59");
  EXPECT_EQ(home.Text(839), "13:59");
  EXPECT_EQ(home.Text(59.6), "00:60") << "seconds are rounded, as the countdown always did";
  const Ticks last = Clock::ticksOf(2026, 5, 1, 10);
  home.lastFreeSpin = last;
  EXPECT_FALSE(home.IsFreeSpin(last + 899000 * kTicksPerMillisecond)) << "exactly 899 s: not yet";
  EXPECT_TRUE(home.IsFreeSpin(last + 899001 * kTicksPerMillisecond));
  EXPECT_FALSE(home.IsFreeSpin(last - kTicksPerDay)) << "a moment in the future counts as now";
}

}  // namespace
}  // namespace tempest
