// A countdown label's text, recomputed once a second on a worker thread.
//
// The menus' countdowns (the black market's next arrival, ...) show a text that a
// one-second RepeatingTimer recomputes off the main thread; the main thread reads it
// every frame. `compute` runs on the worker (and on the caller's thread in
// `refresh`), so it may read only what is safe to read from any thread: atomics,
// the system clock, its own captures. The text is replaced and read whole under one
// lock, so a reader never sees half of a new text.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/time/RepeatingTimer.h"

namespace tempest {

class CountdownText {
 public:
  using Compute = std::function<std::string()>;

  explicit CountdownText(Compute compute, double periodSeconds = 1.0);
  ~CountdownText();  // stops the timer first
  CountdownText(const CountdownText&) = delete;
  CountdownText& operator=(const CountdownText&) = delete;

  // Starts the ticks (the first one period from now) and computes the text once now.
  void start();
  // Stops the ticks; once it returns `compute` is not running and never runs again
  // from the timer.
  void stop();
  bool running() const { return timer_.running(); }
  // Recomputes the text now, on the caller's thread.
  void refresh();
  // The text as last computed (empty before the first).
  std::string text() const;

 private:
  struct Shared {
    Compute compute;
    mutable std::mutex mutex;
    std::string text;
    void update();
  };
  std::shared_ptr<Shared> shared_;
  RepeatingTimer timer_;
};

}  // namespace tempest
