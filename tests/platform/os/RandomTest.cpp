#include "platform/os/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <vector>

namespace tempest {
namespace {

std::vector<std::uint64_t> firstNumbers(Random r, int n) {
  std::vector<std::uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}

TEST(Random, SameSeedSameNumbersAndReseedRestarts) {
  EXPECT_EQ(firstNumbers(Random(42), 100), firstNumbers(Random(42), 100));
  EXPECT_NE(firstNumbers(Random(42), 100), firstNumbers(Random(43), 100));
  Random r(7);
  const auto first = firstNumbers(r, 10);
  for (int i = 0; i < 5; ++i) r.next();
  r.reseed(7);
  EXPECT_EQ(firstNumbers(r, 10), first);
  EXPECT_EQ(r.seed(), 7u);
}

// Replays and recorded fights depend on these exact numbers on every platform.
TEST(Random, SequenceIsPinned) {
  Random r(0x5eed);
  const std::vector<int> draws = {r.range(0, 100), r.range(0, 100), r.range(0, 100), r.range(0, 100)};
  EXPECT_EQ(draws, (std::vector<int>{0, 47, 46, 83}));
  Random pinned(1);
  EXPECT_EQ(pinned.next(), 0xb3f2af6d0fc710c5ULL) << "xoshiro256** seeded through splitmix64";
}

TEST(Random, IntegerRangesStayInBoundsAndReachBothEnds) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{0, 2}, {-3, 4}, {0, 2147483647}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}};
  Random r(99);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    if (static_cast<long long>(c.hi) - c.lo <= 7) {
      EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo)) << c.lo << ".." << c.hi;
    }
  }
  EXPECT_EQ(r.range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(r.range(5, 1), 5);
}

TEST(Random, RealRangesStayInBounds) {
  struct Case {
    float lo, hi;
  };
  const Case cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {1e-8f, 1.0000001f}, {-FLT_MAX, FLT_MAX}, {3.0f, 3.0f}};
  Random r(5);
  for (const Case& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      const float v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LE(v, c.hi) << c.lo << ".." << c.hi;
    }
  }
  for (int i = 0; i < 2000; ++i) {
    const double v = r.value();
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

}  // namespace
}  // namespace tempest
