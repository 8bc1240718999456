#include "platform/time/RepeatingTimer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/log/Log.h"

namespace tempest {

// What one start() shares with its worker thread; it outlives the timer when the
// timer is destroyed from its own tick.
struct RepeatingTimer::Run {
  std::mutex mutex;
  std::condition_variable wake;
  bool stopRequested = false;
};

RepeatingTimer::RepeatingTimer(Tick tick, double periodSeconds)
    : tick_(std::make_shared<const Tick>(std::move(tick))), periodSeconds_(periodSeconds > 0 ? periodSeconds : 1.0) {
  if (!(periodSeconds > 0)) Log::warning("repeating timer: a period must be positive; using 1 s");
}

RepeatingTimer::~RepeatingTimer() {
  stop();
  // Destroyed from its own tick: the worker finishes that tick and exits by itself.
  if (thread_.joinable()) thread_.detach();
}

bool RepeatingTimer::running() const {
  if (!run_) return false;
  std::lock_guard lock(run_->mutex);
  return !run_->stopRequested;
}

void RepeatingTimer::start() {
  if (running()) return;
  if (thread_.joinable()) {
    if (onWorker()) {
      Log::warning("repeating timer: cannot restart from its own tick");
      return;
    }
    thread_.join();
  }
  run_ = std::make_shared<Run>();
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(periodSeconds_));
  // Held until thread_ is assigned: the worker takes it first, so a tick that stops
  // the timer sees its own thread.
  std::lock_guard started(run_->mutex);
  thread_ = std::thread([run = run_, tick = tick_, period] {
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now() + period;
    std::unique_lock lock(run->mutex);
    for (;;) {
      if (run->wake.wait_until(lock, due, [&] { return run->stopRequested; })) return;
      lock.unlock();
      if (*tick) (*tick)();
      lock.lock();
      if (run->stopRequested) return;
      due += period;
      const auto now = Clock::now();
      if (due <= now) due = now + period;
    }
  });
}

void RepeatingTimer::stop() {
  if (!run_) return;
  {
    std::lock_guard lock(run_->mutex);
    run_->stopRequested = true;
  }
  run_->wake.notify_all();
  if (thread_.joinable() && !onWorker()) thread_.join();
}

}  // namespace tempest
