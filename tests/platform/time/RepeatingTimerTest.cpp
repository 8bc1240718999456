#include "platform/time/RepeatingTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tempest {
namespace {

using namespace std::chrono_literals;

// Counts ticks and lets the test wait (without sleeping) until enough have come.
struct TickLog {
  std::mutex mutex;
  std::condition_variable changed;
  int ticks = 0;
  std::thread::id thread;

  void tick() {
    std::lock_guard lock(mutex);
    ++ticks;
    thread = std::this_thread::get_id();
    changed.notify_all();
  }
  bool waitFor(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 20s, [&] { return ticks >= count; });
  }
  int count() {
    std::lock_guard lock(mutex);
    return ticks;
  }
};

constexpr double kFast = 0.001;  // seconds

TEST(RepeatingTimer, TicksRepeatedlyOnAWorkerThread) {
  TickLog log;
  RepeatingTimer timer([&] { log.tick(); }, kFast);
  EXPECT_FALSE(timer.running());
  timer.start();
  EXPECT_TRUE(timer.running());
  ASSERT_TRUE(log.waitFor(3));
  timer.stop();
  EXPECT_FALSE(timer.running());
  std::lock_guard lock(log.mutex);
  EXPECT_NE(log.thread, std::this_thread::get_id());
}

TEST(RepeatingTimer, DefaultPeriodIsOneSecond) {
  RepeatingTimer timer([] {});
  EXPECT_EQ(timer.periodSeconds(), 1.0);
}

// stop() waits for a tick in progress, so once it returns no tick is running or to come.
TEST(RepeatingTimer, StopWaitsForARunningTickAndNoneFollows) {
  std::atomic<bool> inTick{false};
  std::atomic<bool> release{false};
  TickLog log;
  RepeatingTimer timer(
      [&] {
        inTick = true;
        log.tick();
        while (!release) std::this_thread::yield();
        inTick = false;
      },
      kFast);
  timer.start();
  ASSERT_TRUE(log.waitFor(1));
  std::atomic<bool> tickRunningAfterStop{true};
  std::atomic<int> ticksAtStop{-1};
  std::thread stopper([&] {
    timer.stop();
    tickRunningAfterStop = inTick.load();
    ticksAtStop = log.count();
  });
  // The stopper may or may not have reached stop() yet: the tick may finish and a
  // second one begin; either way stop() returns only once no tick runs.
  release = true;
  stopper.join();
  EXPECT_FALSE(tickRunningAfterStop);
  EXPECT_EQ(log.count(), ticksAtStop.load()) << "the worker has ended: nothing can tick again";
}

TEST(RepeatingTimer, CanBeRestartedAfterStop) {
  TickLog log;
  RepeatingTimer timer([&] { log.tick(); }, kFast);
  timer.start();
  ASSERT_TRUE(log.waitFor(1));
  timer.stop();
  const int before = log.count();
  timer.start();
  ASSERT_TRUE(log.waitFor(before + 2));
}

// Waits until the worker has let go of the tick (it holds the only other owner).
bool waitReleased(const std::weak_ptr<int>& token) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!token.expired())
    if (std::chrono::steady_clock::now() > deadline) return false;
    else std::this_thread::yield();
  return true;
}

TEST(RepeatingTimer, StopFromItsOwnTick) {
  TickLog log;
  RepeatingTimer* self = nullptr;
  RepeatingTimer timer(
      [&] {
        log.tick();
        self->stop();
      },
      kFast);
  self = &timer;
  timer.start();
  ASSERT_TRUE(log.waitFor(1));
  timer.stop();  // joins the worker, which ended after its one tick
  EXPECT_EQ(log.count(), 1);
  EXPECT_FALSE(timer.running());
}

TEST(RepeatingTimer, DestroyFromItsOwnTick) {
  TickLog log;
  std::unique_ptr<RepeatingTimer> timer;
  std::weak_ptr<int> alive;
  std::atomic<bool> started{false};
  {
    auto token = std::make_shared<int>(0);
    alive = token;
    timer = std::make_unique<RepeatingTimer>(
        [&timer, &log, &started, token] {
          while (!started) std::this_thread::yield();
          timer.reset();  // the main thread leaves `timer` alone from here on
          log.tick();
        },
        kFast);
  }
  timer->start();
  started = true;
  ASSERT_TRUE(log.waitFor(1));
  ASSERT_TRUE(waitReleased(alive));
  EXPECT_EQ(log.count(), 1);
}

TEST(RepeatingTimer, DestroyingARunningTimerStopsIt) {
  TickLog log;
  std::weak_ptr<int> alive;
  {
    auto token = std::make_shared<int>(0);
    alive = token;
    RepeatingTimer timer([&log, token] { log.tick(); }, kFast);
    timer.start();
    ASSERT_TRUE(log.waitFor(2));
  }
  EXPECT_TRUE(alive.expired()) << "the destructor joined the worker";
}

}  // namespace
}  // namespace tempest
