/*
 * Converts between calendar dates and ticks of 100 ns counted from 0001-01-01, with a day count
 * from 1970-01-01 as the step between. Parsing checks a text completely before it builds ticks,
 * and printing walks the same path backwards. The running clock keeps a base in ticks and a
 * reading of an elapsed-seconds source, and joins them with arithmetic that stops at the ends of
 * the range instead of wrapping.
 */
#include "platform/os/Clock.h"

#include <chrono>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace tempest {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day comes last: January and February belong to
  // the year before.
  y -= m <= 2;
  // Blocks of 400 years, or 146097 days. Subtracting 399 rounds negative years down: year -1 falls
  // in era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 gives the days before it: April 31, May 61.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

// The inverse of daysFromCivil, with the same eras and March-based years.
Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing: day 1460, the 29 February that ends the fourth year,
  // gives 1459 / 365 = 3, where 1460 / 365 would already give 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = 719162;

// Made signed before the subtraction, so days before 1970 come out negative.
std::int64_t dayNumber(Ticks ticks) { return static_cast<std::int64_t>(ticks / kTicksPerDay) - kEpochDays; }

class SystemClock final : public Clock {
 public:
  Ticks now() const override {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const std::time_t seconds = static_cast<std::time_t>(duration_cast<std::chrono::seconds>(since).count());
    // localtime_r works in whole seconds, so the fraction is kept apart and added to the local
    // time at the end.
    const auto subTicks = static_cast<Ticks>(duration_cast<nanoseconds>(since).count() % 1'000'000'000 / 100);
    std::tm local{};
    localtime_r(&seconds, &local);
    return ticksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec) +
           subTicks;
  }
};

}  // namespace

// Checks nothing: the caller passes a real date from year 1 on. 0001-01-01 at midnight gives 0;
// anything earlier would wrap in the unsigned cast.
Ticks Clock::ticksOf(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
  const std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
  return static_cast<Ticks>(seconds) * kTicksPerSecond;
}

// The time is fixed text, so all ticks of one day give the same string.
std::string Clock::dateTextOf(Ticks ticks) {
  const Civil c = civilFromDays(dayNumber(ticks));
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u 00:00:00", static_cast<long long>(c.year), c.month, c.day);
  return text;
}

int Clock::dayOfYearOf(Ticks ticks) {
  const std::int64_t days = dayNumber(ticks);
  const Civil c = civilFromDays(days);
  // Counted from 1, so 1 February gives 31 + 1 = 32.
  return static_cast<int>(days - daysFromCivil(c.year, 1, 1)) + 1;
}

std::unique_ptr<Clock> makeSystemClock() { return std::make_unique<SystemClock>(); }

std::string Clock::dateTimeTextOf(Ticks ticks) {
  const Civil c = civilFromDays(dayNumber(ticks));
  // For 45296 seconds the fields below come out as 12:34:56.
  const Ticks secondsOfDay = (ticks % kTicksPerDay) / kTicksPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02u:%02u:%02u", static_cast<long long>(c.year), c.month, c.day,
                static_cast<unsigned>(secondsOfDay / 3600), static_cast<unsigned>(secondsOfDay / 60 % 60),
                static_cast<unsigned>(secondsOfDay % 60));
  return text;
}

std::optional<Ticks> Clock::parseDateTime(std::string_view text, std::string& why) {
  // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, the separators between.
  constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
  // The length is tested first, which keeps text[i] in range in the loop.
  bool shaped = text.size() == kForm.size();
  for (std::size_t i = 0; shaped && i < kForm.size(); ++i)
    shaped = kForm[i] == 'd' ? (text[i] >= '0' && text[i] <= '9') : text[i] == kForm[i];
  if (!shaped) {
    why = "'" + std::string(text) + "' is not of the form YYYY-MM-DD HH:MM:SS";
    return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t length) {
    int v = 0;
    for (std::size_t i = at; i < at + length; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The order matters: the month must be known to be 1 to 12 before it indexes kDays.
  if (year < 1) why = "there is no year 0";
  else if (month < 1 || month > 12) why = "there is no month " + std::to_string(month);
  else if (day < 1 || day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
    why = "there is no day " + std::to_string(day) + " in month " + std::to_string(month) + " of " +
          std::to_string(year);
  else if (hour > 23) why = "hours run from 00 to 23, not " + std::to_string(hour);
  else if (minute > 59) why = "minutes run from 00 to 59, not " + std::to_string(minute);
  else if (second > 59) why = "seconds run from 00 to 59, not " + std::to_string(second);
  else return ticksOf(year, month, day, hour, minute, second);
  // Puts the text in front of the reason chosen above. On success why is left as it was.
  why = "'" + std::string(text) + "': " + why;
  return std::nullopt;
}

std::int64_t ticksOfSeconds(double seconds) {
  constexpr double kLimit = 9.0e18;
  const double t = std::round(seconds * static_cast<double>(kTicksPerSecond));
  // Written as a negated test so that NaN, which fails every comparison, ends here too. The limit
  // lies below 2^63, so the casts stay in range.
  if (!(t > -kLimit)) return static_cast<std::int64_t>(-kLimit);
  if (!(t < kLimit)) return static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(t);
}

Ticks shiftTicks(Ticks ticks, std::int64_t delta) {
  if (delta < 0) {
    // Adding 1 before negating keeps the lowest int64 from overflowing: for -5, -(-4) + 1 = 5.
    const Ticks back = static_cast<Ticks>(-(delta + 1)) + 1;
    return back > ticks ? 0 : ticks - back;
  }
  const Ticks on = static_cast<Ticks>(delta);
  // Compared with the room left, since the sum itself could wrap.
  return on > UINT64_MAX - ticks ? UINT64_MAX : ticks + on;
}

// The source is called here already, so it must not be empty, and elapsed_ has to be initialised
// before origin_.
RunningClock::RunningClock(Ticks start, std::function<double()> elapsedSeconds)
    : elapsed_(std::move(elapsedSeconds)), base_(start), origin_(elapsed_()) {}

// Worked out afresh from the base each time, so rounding errors do not pile up.
Ticks RunningClock::now() const { return shiftTicks(base_, ticksOfSeconds(elapsed_() - origin_)); }

void RunningClock::set(Ticks ticks) {
  base_ = ticks;
  origin_ = elapsed_();
}

// Folds the time run so far into the new base: base 100 s, 5 s run and 10 s added give base 115 s.
// Negative seconds go back, at most to 0.
void RunningClock::advanceSeconds(double seconds) { set(shiftTicks(now(), ticksOfSeconds(seconds))); }

// Not a time of day: only the difference between two readings means anything.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tempest
