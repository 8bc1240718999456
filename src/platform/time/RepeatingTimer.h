// A repeating timer that calls its tick on a worker thread, once per period
// (one second unless told otherwise). The countdown texts of the menus use it.
//
// The tick runs off the main thread: it must not touch game objects, only data it
// shares under its own lock (the countdown text the main thread shows).
//
// Ticks keep to the start time's grid (no drift); a tick that overruns the period
// drops the ticks it missed instead of running a burst. `stop` is race-free: once it
// returns the tick never runs again; if a tick is running on the worker, `stop`
// waits for it to finish. Stopping or destroying the timer from inside its own tick
// is allowed (the current tick completes, no further one starts). Destroying a
// running timer stops it.
#pragma once

#include <functional>
#include <memory>
#include <thread>

namespace tempest {

class RepeatingTimer {
 public:
  using Tick = std::function<void()>;

  explicit RepeatingTimer(Tick tick, double periodSeconds = 1.0);
  ~RepeatingTimer();
  RepeatingTimer(const RepeatingTimer&) = delete;
  RepeatingTimer& operator=(const RepeatingTimer&) = delete;

  // Starts ticking; the first tick comes one period from now. Nothing while running.
  void start();
  // See above. Nothing when not running.
  void stop();
  bool running() const;
  double periodSeconds() const { return periodSeconds_; }

 private:
  struct Run;
  bool onWorker() const { return thread_.get_id() == std::this_thread::get_id(); }

  std::shared_ptr<const Tick> tick_;
  double periodSeconds_;
  std::shared_ptr<Run> run_;
  std::thread thread_;
};

}  // namespace tempest
