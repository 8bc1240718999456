/*
 * Checks the balance shown during a count as a plain function of start, target and elapsed
 * seconds, with no screen or frames.
 */
#include "economy/CurrencyCount.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tempest {
namespace {

TEST(CurrencyCount, CountsFromTheOldBalanceToTheNewOneInHalfASecond) {
  struct Case { std::int64_t from, to; double elapsed; std::int64_t shown; };
  // 100 to 97 after 0.1 s is 99.4, shown as 99. Negative time shows the start, NaN the target.
  for (const Case& c : {Case{1000, 0, 0.0, 1000}, Case{1000, 0, 0.25, 500}, Case{0, 3, 0.25, 1},
                        Case{100, 97, 0.1, 99},  // rounded down, also on the way down
                        Case{1000, 0, 0.5, 0}, Case{1000, 0, 7.0, 0}, Case{5, 9, -1.0, 5},
                        Case{5, 9, std::nan(""), 9}}) {
    EXPECT_EQ(CurrencyCount::shown(c.from, c.to, c.elapsed), c.shown) << c.from << "->" << c.to << " at " << c.elapsed;
  }
}

}  // namespace
}  // namespace tempest
