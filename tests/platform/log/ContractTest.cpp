// The contract tier: fail-if logs where and why and returns; assertions stop with
// their message (forced on here, so release builds check them too).
#define TEMPEST_ASSERTIONS 1
#include "platform/log/Contract.h"

#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

constexpr int kHalfCheckLine = __LINE__ + 2;
int half(int n) {
  TEMPEST_FAIL_IF(n % 2 != 0, -1, "cannot halve " + std::to_string(n));
  return n / 2;
}

void countDown(int& n) {
  TEMPEST_FAIL_IF(n <= 0, void(), "nothing left to count");
  --n;
}

TEST(Contract, FailIfLogsFileLineMessageAndConditionAndReturnsTheValue) {
  testing::LogCapture log;
  EXPECT_EQ(half(8), 4);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(half(7), -1);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0],
            "tests/platform/log/ContractTest.cpp:" + std::to_string(kHalfCheckLine) + ": cannot halve 7 (n % 2 != 0)");
  int n = 1;
  countDown(n);
  countDown(n);  // returns early, logged
  EXPECT_EQ(n, 0);
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("nothing left to count (n <= 0)"));
}

void needsPositive(int n) { TEMPEST_ASSERT(n > 0, "a count must be positive"); }

TEST(ContractDeathTest, AFailedAssertionStopsWithWhereWhatAndWhy) {
  needsPositive(1);  // holds: nothing happens
  EXPECT_DEATH(needsPositive(-3),
               "tests/platform/log/ContractTest.cpp:[0-9]+: assertion failed: n > 0: a count must be positive");
}

TEST(ContractDeathTest, StopPrintsItsMessage) {
  EXPECT_DEATH(contract::stop("the store vanished"), "fatal: the store vanished");
}

}  // namespace
}  // namespace tempest
