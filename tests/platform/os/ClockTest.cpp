#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace tempest {
namespace {

TEST(Clock, TicksCountHundredNanosecondsFromYearOne) {
  EXPECT_EQ(Clock::ticksOf(1, 1, 1), 0u);
  EXPECT_EQ(Clock::ticksOf(1, 1, 2), kTicksPerDay);
  // The same moments as the platform the saved moments come from counts them.
  EXPECT_EQ(Clock::ticksOf(1970, 1, 1), 621'355'968'000'000'000ULL);
  EXPECT_EQ(Clock::ticksOf(2000, 1, 1), 630'822'816'000'000'000ULL);
  EXPECT_EQ(Clock::ticksOf(2026, 3, 1, 13, 14, 15) - Clock::ticksOf(2026, 3, 1),
            (13ULL * 3600 + 14 * 60 + 15) * kTicksPerSecond);
  EXPECT_EQ(Clock::ticksOf(2024, 3, 1) - Clock::ticksOf(2024, 2, 28), 2 * kTicksPerDay) << "leap day";
}

TEST(Clock, ElapsedMillisecondsIsTheUnsignedDifference) {
  const Ticks start = Clock::ticksOf(2026, 5, 1, 10);
  EXPECT_EQ(elapsedMilliseconds(start, start), 0u);
  EXPECT_EQ(elapsedMilliseconds(start, start + 899 * kTicksPerSecond), 899'000u);
  EXPECT_EQ(elapsedMilliseconds(start, start + 9'999), 0u) << "whole milliseconds only";
  // A clock set back gives a huge elapsed time, never a negative one.
  EXPECT_EQ(elapsedMilliseconds(start, start - 1), std::numeric_limits<std::uint64_t>::max() / kTicksPerMillisecond);
}

TEST(Clock, DateTextIsOneTextPerLocalDay) {
  const Ticks midnight = Clock::ticksOf(2026, 12, 23);
  EXPECT_EQ(Clock::dateTextOf(midnight), "2026-12-23 00:00:00");
  EXPECT_EQ(Clock::dateTextOf(midnight + kTicksPerDay - 1), "2026-12-23 00:00:00") << "last tick of the day";
  EXPECT_EQ(Clock::dateTextOf(Clock::ticksOf(2026, 12, 23, 12, 30)), "2026-12-23 00:00:00");
  EXPECT_EQ(Clock::dateTextOf(midnight + kTicksPerDay), "2026-12-24 00:00:00");
  EXPECT_EQ(Clock::dateTextOf(Clock::ticksOf(2026, 12, 31, 23, 59, 59)), "2026-12-31 00:00:00");
  EXPECT_EQ(Clock::dateTextOf(Clock::ticksOf(2027, 1, 1)), "2027-01-01 00:00:00");
  EXPECT_EQ(Clock::dateTextOf(0), "0001-01-01 00:00:00");
}

TEST(Clock, DayOfYear) {
  struct Case {
    int year, month, day, expected;
  };
  const Case cases[] = {
      {2026, 1, 1, 1}, {2026, 1, 31, 31}, {2026, 2, 1, 32}, {2026, 12, 31, 365}, {2024, 12, 31, 366}, {2024, 3, 1, 61},
      {2100, 3, 1, 60},  // not a leap year
      {2000, 3, 1, 61},  // a leap year
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clock::dayOfYearOf(Clock::ticksOf(c.year, c.month, c.day, 23, 59, 59)), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(Clock::dayOfYearOf(Clock::ticksOf(c.year, c.month, c.day)), c.expected);
  }
}

TEST(Clock, FakeClockIsReadThroughTheInterface) {
  FakeClock fake(Clock::ticksOf(2026, 1, 31, 23, 59, 58));
  const Clock& clock = fake;
  EXPECT_EQ(clock.dateText(), "2026-01-31 00:00:00");
  EXPECT_EQ(clock.dayOfYear(), 31);
  const Ticks before = clock.now();
  fake.advanceSeconds(2.5);
  EXPECT_EQ(elapsedMilliseconds(before, clock.now()), 2'500u);
  EXPECT_EQ(clock.dateText(), "2026-02-01 00:00:00");
  EXPECT_EQ(clock.dayOfYear(), 32);
  fake.set(Clock::ticksOf(2026, 1, 1));
  EXPECT_EQ(clock.dayOfYear(), 1);
}

TEST(Clock, SystemClockReadsTheLocalDateOfToday) {
  auto clock = makeSystemClock();
  const Ticks now = clock->now();
  EXPECT_GT(now, Clock::ticksOf(2020, 1, 1));
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int dayOfYear = clock->dayOfYear();
  // Unless the day turned between the two readings.
  if (local.tm_hour != 0 || local.tm_min != 0) {
    EXPECT_EQ(dayOfYear, local.tm_yday + 1);
  }
}

}  // namespace
}  // namespace tempest
