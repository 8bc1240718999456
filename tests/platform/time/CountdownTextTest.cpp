/*
 * Runs a CountdownText with a period of a millisecond and reads its text while the worker replaces
 * it. The first text is computed by start on the calling thread, later ones on the worker until
 * stop returns, and refresh still computes one after that.
 */
#include "platform/time/CountdownText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tempest {
namespace {

using namespace std::chrono_literals;

// The text is computed on the timer's worker and read whole by another thread while
// it changes; ThreadSanitizer runs this test.
TEST(CountdownText, TheWorkerReplacesTheTextWholeWhileTheMainThreadReadsIt) {
  std::atomic<int> computed{0};
  std::atomic<bool> offMain{false};
  const auto main = std::this_thread::get_id();
  CountdownText countdown(
      [&] {
        if (std::this_thread::get_id() != main) offMain = true;
        const int n = ++computed;
        // One letter repeated, with length and letter both changing: n = 1 gives "bb", n = 2 gives
        // "ccc". A mixture of two neighbouring texts would hold two different letters.
        return std::string(static_cast<std::size_t>(n % 7 + 1), static_cast<char>('a' + n % 26));
      },
      0.001);
  EXPECT_EQ(countdown.text(), "");
  countdown.start();
  EXPECT_EQ(computed.load(), 1) << "computed once at the start, on the caller's thread";
  // The limit ends the loop if the worker never ticks.
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (computed < 50 && std::chrono::steady_clock::now() < until) {
    const std::string t = countdown.text();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.find_first_not_of(t[0]), std::string::npos) << "never half of a new text: " << t;
  }
  EXPECT_TRUE(offMain.load());
  countdown.stop();
  const int after = computed;
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(computed.load(), after) << "no tick once stop has returned";
  countdown.refresh();
  EXPECT_EQ(computed.load(), after + 1);
}

}  // namespace
}  // namespace tempest
