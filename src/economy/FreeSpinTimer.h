// The free spin's period, shared by the lucky-spin page and the home screen: the
// moment of the last free spin (stored as decimal ticks under "LastFreeSpin"), the
// 899 s wait, and the countdown text that a one-second timer recomputes on a worker.
//
// Threads: `lastFreeSpin`, `flag` and the moment now are written on the main thread
// and read by the tick, so they are atomics; the tick only computes the countdown
// text from them and swaps it in under a lock; the main thread reads it with
// remaining(). The engine's clock is read on the main thread only (a test's clock and
// the headless one, driven by game time, are not made for other threads): the frame
// hands its reading over with Publish.
//
// A stored moment later than now (the clock was set back) counts as now: the wait
// starts again from now rather than lasting until the clock catches up. The stored
// value is rewritten to now when that is seen.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/os/Clock.h"
#include "platform/time/RepeatingTimer.h"

namespace tempest {

class KeyValueStore;

class FreeSpinTimer {
 public:
  static constexpr std::string_view kKey = "LastFreeSpin";
  enum class Format { hoursMinutesSeconds, minutesSeconds };

  explicit FreeSpinTimer(Format format) : format_(format) {}
  // A copy (of a component copied from a template) has the same settings and moment,
  // and no timer of its own yet.
  FreeSpinTimer(const FreeSpinTimer& other);
  FreeSpinTimer& operator=(const FreeSpinTimer&) = delete;
  ~FreeSpinTimer();

  std::atomic<Ticks> lastFreeSpin{0};
  std::atomic<bool> flag{false};  // the free spin is available (no countdown)
  double msToWait = 899000;

  // Reads "LastFreeSpin" (absent or unreadable: 0, the free spin is due). An
  // unreadable value is kept aside first.
  void Load(KeyValueStore* store, Ticks now);
  // Records a free spin now: stored, flag cleared, the text recomputed.
  void Reset(KeyValueStore* store, Ticks now);
  // More than msToWait has passed since lastFreeSpin (a later moment counts as now).
  bool IsFreeSpin(Ticks now) const;
  // Seconds left (negative once free).
  double SecondsLeft(Ticks now) const;
  // Recomputes the countdown text, unless the free spin is available.
  void UpdateRemaining(Ticks now);
  std::string remaining() const;
  // The text for `secondsLeft` in this timer's format ("00:14:59" or "14:59").
  std::string Text(double secondsLeft) const;

  // The clock's reading of this frame, for the tick (main thread).
  void Publish(Ticks now) { now_ = now; }
  // The worker timer (one tick a second unless told otherwise): created, started,
  // and UpdateRemaining run once.
  void Start(Ticks now, double periodSeconds = 1.0);
  void Stop();
  bool running() const;

 private:
  Format format_;
  std::atomic<Ticks> now_{0};
  mutable std::mutex textLock_;
  std::string strRemain_;
  std::unique_ptr<RepeatingTimer> t_;
};

}  // namespace tempest
