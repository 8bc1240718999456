#include "economy/CurrencyCount.h"

#include <cmath>

namespace tempest {

std::int64_t CurrencyCount::shown(std::int64_t from, std::int64_t to, double elapsed) {
  if (!(elapsed < kDuration)) return to;  // also a NaN elapsed: the exact value
  const double t = elapsed <= 0 ? 0.0 : elapsed * 2.0;
  const double value = static_cast<double>(from) + static_cast<double>(to - from) * t;
  return static_cast<std::int64_t>(std::floor(value));
}

}  // namespace tempest
