#include "platform/os/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tempest {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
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

std::int64_t dayNumber(Ticks ticks) { return static_cast<std::int64_t>(ticks / kTicksPerDay) - kEpochDays; }

class SystemClock final : public Clock {
 public:
  Ticks now() const override {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const std::time_t seconds = static_cast<std::time_t>(duration_cast<std::chrono::seconds>(since).count());
    const auto subTicks = static_cast<Ticks>(duration_cast<nanoseconds>(since).count() % 1'000'000'000 / 100);
    std::tm local{};
    localtime_r(&seconds, &local);
    return ticksOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   local.tm_sec) +
           subTicks;
  }
};

}  // namespace

Ticks Clock::ticksOf(int year, int month, int day, int hour, int minute, int second) {
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
  const std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
  return static_cast<Ticks>(seconds) * kTicksPerSecond;
}

std::string Clock::dateTextOf(Ticks ticks) {
  const Civil c = civilFromDays(dayNumber(ticks));
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u 00:00:00", static_cast<long long>(c.year), c.month, c.day);
  return text;
}

int Clock::dayOfYearOf(Ticks ticks) {
  const std::int64_t days = dayNumber(ticks);
  const Civil c = civilFromDays(days);
  return static_cast<int>(days - daysFromCivil(c.year, 1, 1)) + 1;
}

std::unique_ptr<Clock> makeSystemClock() { return std::make_unique<SystemClock>(); }

}  // namespace tempest
