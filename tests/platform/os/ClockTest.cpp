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

TEST(Clock, DateAndTimeTextReadsBackAndOnlyRealMomentsParse) {
  std::string why;
  for (const char* text : {"2026-12-24 18:30:05", "2024-02-29 00:00:00", "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    const auto ticks = Clock::parseDateTime(text, why);
    ASSERT_TRUE(ticks) << text << ": " << why;
    EXPECT_EQ(Clock::dateTimeTextOf(*ticks), text);
  }
  EXPECT_EQ(Clock::parseDateTime("2026-12-24 18:30:05", why), Clock::ticksOf(2026, 12, 24, 18, 30, 5));
  EXPECT_EQ(Clock::dateTimeTextOf(Clock::ticksOf(2026, 1, 1, 10) + kTicksPerSecond - 1), "2026-01-01 10:00:00");
  struct Bad {
    const char* text;
    const char* why;
  };
  const Bad bad[] = {
      {"2026-12-24", "is not of the form YYYY-MM-DD HH:MM:SS"},
      {"2026-12-24T18:30:05", "is not of the form"},
      {" 2026-12-24 18:30:05", "is not of the form"},
      {"2026-1-24 18:30:05", "is not of the form"},
      {"0000-01-01 00:00:00", "there is no year 0"},
      {"2026-00-10 00:00:00", "there is no month 0"},
      {"2026-02-29 00:00:00", "there is no day 29 in month 2 of 2026"},
      {"2026-04-31 00:00:00", "there is no day 31"},
      {"2026-04-01 24:00:00", "hours run from 00 to 23"},
      {"2026-04-01 23:60:00", "minutes run from 00 to 59"},
      {"2026-04-01 23:00:60", "seconds run from 00 to 59"},
  };
  for (const Bad& b : bad) {
    why.clear();
    EXPECT_FALSE(Clock::parseDateTime(b.text, why)) << b.text;
    EXPECT_NE(why.find(b.why), std::string::npos) << b.text << ": " << why;
  }
}

TEST(Clock, ARunningClockRunsOnFromWhereItWasSet) {
  double elapsed = 100;  // the source's seconds: real time, or the engine's unscaled time
  RunningClock clock(Clock::ticksOf(2026, 6, 1, 12), [&elapsed] { return elapsed; });
  EXPECT_EQ(clock.now(), Clock::ticksOf(2026, 6, 1, 12));
  elapsed += 90.5;
  EXPECT_EQ(clock.now(), Clock::ticksOf(2026, 6, 1, 12, 1, 30) + 5 * kTicksPerSecond / 10);
  clock.set(Clock::ticksOf(2027, 1, 1));
  EXPECT_EQ(clock.now(), Clock::ticksOf(2027, 1, 1));
  elapsed += 1;
  clock.advanceSeconds(3600);
  EXPECT_EQ(clock.now(), Clock::ticksOf(2027, 1, 1, 1, 0, 1));
  clock.advanceSeconds(-7200);
  EXPECT_EQ(clock.now(), Clock::ticksOf(2026, 12, 31, 23, 0, 1));
  clock.set(Clock::ticksOf(1, 1, 1, 0, 0, 5));
  clock.advanceSeconds(-60);
  EXPECT_EQ(clock.now(), 0u) << "never before year 1";
}

}  // namespace
}  // namespace tempest
