// The device's local clock, behind an interface so tests can set the time.
//
// Moments are ticks of 100 ns since 0001-01-01 00:00 in local time (stored by the
// game as decimal text). Elapsed milliseconds between two moments are the unsigned
// 64-bit difference divided by 10 000.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
};

// Elapsed milliseconds from `earlier` to `later` as the game computes them.
inline std::uint64_t elapsedMilliseconds(Ticks earlier, Ticks later) {
  return (later - earlier) / kTicksPerMillisecond;
}

// The operating system's local time.
std::unique_ptr<Clock> makeSystemClock();

// A clock that reads what a test set.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(Ticks start = ticksOf(2026, 1, 1, 12)) : now_(start) {}
  Ticks now() const override { return now_; }
  void set(Ticks ticks) { now_ = ticks; }
  void advanceSeconds(double seconds) {
    now_ += static_cast<Ticks>(seconds * static_cast<double>(kTicksPerSecond));
  }

 private:
  Ticks now_;
};

}  // namespace tempest
