// The device's local clock, behind an interface so tests can set the time.
//
// Moments are ticks of 100 ns since 0001-01-01 00:00 in local time (stored by the
// game as decimal text). Elapsed milliseconds between two moments are the unsigned
// 64-bit difference divided by 10 000.
//
// A tester sets the time with an AdjustableClock: the engine's clock started at a
// given moment (--clock, a script's `clock set`) runs on from there (RunningClock),
// with real time in a window and with unscaled game time headless, so a headless
// run reads the same moments every time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tempest {

using Ticks = std::uint64_t;

inline constexpr Ticks kTicksPerMillisecond = 10'000;
inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time now, in ticks.
  virtual Ticks now() const = 0;
  // Today's local date at midnight as one fixed text ("2026-12-23 00:00:00"): the same
  // all day, different between days.
  std::string dateText() const { return dateTextOf(now()); }
  // Day of the year of today, 1 for 1 January.
  int dayOfYear() const { return dayOfYearOf(now()); }

  static std::string dateTextOf(Ticks ticks);
  static int dayOfYearOf(Ticks ticks);
  // Ticks of a local calendar moment.
  static Ticks ticksOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "YYYY-MM-DD HH:MM:SS" of a moment (whole seconds, rounded down).
  static std::string dateTimeTextOf(Ticks ticks);
  // The moment written "YYYY-MM-DD HH:MM:SS" (years 1 to 9999, a real calendar day,
  // hours 00-23, minutes and seconds 00-59); nothing, with `why` saying what is wrong,
  // for any other text.
  static std::optional<Ticks> parseDateTime(std::string_view text, std::string& why);
};

// A clock whose time a tester sets.
class AdjustableClock : public Clock {
 public:
  virtual void set(Ticks ticks) = 0;
  // Moves the time on by `seconds` (back for a negative number, never before year 1).
  virtual void advanceSeconds(double seconds) = 0;
};

// Ticks of `seconds` (rounded to the nearest tick), negative allowed.
std::int64_t ticksOfSeconds(double seconds);
// `ticks` moved by `delta` ticks, kept within 0 and the largest moment.
Ticks shiftTicks(Ticks ticks, std::int64_t delta);

// Elapsed milliseconds from `earlier` to `later` as the game computes them.
inline std::uint64_t elapsedMilliseconds(Ticks earlier, Ticks later) {
  return (later - earlier) / kTicksPerMillisecond;
}

// The operating system's local time.
std::unique_ptr<Clock> makeSystemClock();

// A clock that reads what a test set; it stands still in between.
class FakeClock final : public AdjustableClock {
 public:
  explicit FakeClock(Ticks start = ticksOf(2026, 1, 1, 12)) : now_(start) {}
  Ticks now() const override { return now_; }
  void set(Ticks ticks) override { now_ = ticks; }
  void advanceSeconds(double seconds) override { now_ = shiftTicks(now_, ticksOfSeconds(seconds)); }

 private:
  Ticks now_;
};

// A clock started at a moment that runs on by `elapsedSeconds`, a steadily growing
// count of seconds (real time, or the engine's unscaled game time). set() and
// advanceSeconds() move the moment; it runs on from there.
class RunningClock final : public AdjustableClock {
 public:
  RunningClock(Ticks start, std::function<double()> elapsedSeconds);
  Ticks now() const override;
  void set(Ticks ticks) override;
  void advanceSeconds(double seconds) override;

 private:
  std::function<double()> elapsed_;
  Ticks base_;         // the moment at elapsed() == origin_
  double origin_ = 0;  // elapsed seconds when base_ was set
};

// Seconds of real time since an arbitrary start (a steady clock), for RunningClock.
double steadySeconds();

}  // namespace tempest
