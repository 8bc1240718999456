// The black market over time: the first visit, two hours later, the paid refresh,
// a clock set back, an unreadable stored moment, and the countdown computed on a
// worker while the main thread only shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "economy/StoreFixture.h"
#include "economy/TimerBlackMarket.h"
#include "platform/device/Notifications.h"

namespace tempest::testing {
namespace {

// Owns its strings, because the views passed to schedule need not outlive the call.
struct Scheduled {
  std::int32_t id;
  double delay;
  std::string title, text;
};

// The device's notifications as the test sees them: every schedule and cancel.
class RecordedNotifications final : public Notifications {
 public:
  // Keeps references to the fixture's vectors, so the tests can still read what was recorded after
  // the device has taken ownership of this object.
  RecordedNotifications(std::vector<Scheduled>& s, std::vector<std::int32_t>& c) : scheduled_(s), cancelled_(c) {}
  void schedule(std::int32_t id, double delay, std::string_view title, std::string_view text) override {
    scheduled_.push_back({id, delay, std::string(title), std::string(text)});
  }
  void cancel(std::int32_t id) override { cancelled_.push_back(id); }
  std::vector<PendingNotification> pending() const override { return {}; }

 private:
  std::vector<Scheduled>& scheduled_;
  std::vector<std::int32_t>& cancelled_;
};

class BlackMarketTest : public StoreScreensTest {
 protected:
  // Members are built before this body runs, so the references bind to live vectors although those
  // are declared last. Installing the recorder before the market is opened catches the very first
  // schedule.
  BlackMarketTest() { device->setNotifications(std::make_unique<RecordedNotifications>(scheduled, cancelled)); }
  TimerBlackMarket& market() { return *screen(ButtonID::black_market).getComponent<TimerBlackMarket>(); }
  void open() {
    ui->NextScreen(ButtonID::black_market);
    engine().stepFrames(2);
  }
  void close() {
    ui->BackToPrevious();
    engine().stepFrames(1);
  }
  // The text on screen, which can lag behind the computed strRemain until a frame runs.
  std::string label() { return market().txtTimeRefresh->text; }
  std::optional<std::string> stored() const { return store->durable.getString(TimerBlackMarket::kLastRefreshKey); }
  std::vector<Scheduled> scheduled;
  std::vector<std::int32_t> cancelled;
};

TEST_F(BlackMarketTest, TheFirstVisitStartsAPeriodAndTwoHoursLaterTheMerchantComesAgain) {
  open();
  EXPECT_EQ(stored(), std::to_string(kStart));
  EXPECT_EQ(label(), "2h 00m ");
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].delay, 7200);
  EXPECT_EQ(scheduled[0].title, "Hello!");
  EXPECT_EQ(scheduled[0].text, "Merchant has arrived!");
  EXPECT_EQ(store->durable.getInt(TimerBlackMarket::kNotificationKey), scheduled[0].id);

  // 3330 of the 7200 seconds are gone, leaving 3870: 1 h 4 min 30 s. The seconds are dropped,
  // giving "1h 04m ".
  clock->advanceSeconds(55 * 60 + 30);
  market().UpdateRemaining();  // what the next tick computes
  EXPECT_EQ(market().strRemain, "1h 04m ");

  close();
  // Now 3330 + 7200 = 10530 seconds since the stored moment, well past the period, yet the moment
  // must not move until the market is opened again.
  clock->advanceSeconds(2 * 3600);  // away from the screen: the period simply runs out
  EXPECT_EQ(stored(), std::to_string(kStart));
  open();
  EXPECT_EQ(stored(), std::to_string(clock->now())) << "refreshed on the first frame shown";
  ASSERT_EQ(scheduled.size(), 2u);
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0], scheduled[0].id) << "the old notification is replaced";
  EXPECT_EQ(label(), "2h 00m ");
}

TEST_F(BlackMarketTest, APaidRefreshNeeds2000ZeniAndAConfirmation) {
  open();
  // Half an hour into the period the countdown would stand at an hour and a half, so the full two
  // hours at the end can only come from the refresh.
  clock->advanceSeconds(1800);
  // One zeni below the price. The button still accepts the press; the refusal comes as a dialog,
  // and no price is taken.
  profile().mZeni = 1999;
  ASSERT_TRUE(press(*market().btnRefresh));
  EXPECT_EQ(topDialog(), "dialogue_confirm");
  EXPECT_EQ(dialogText(), "Not enough money to refresh now!");
  EXPECT_EQ(profile().mZeni, 1999);
  dialogs->HideDialogue();

  profile().mZeni = 2000;
  ASSERT_TRUE(press(*market().btnRefresh));
  EXPECT_EQ(topDialog(), "dialogue_yes_no");
  EXPECT_EQ(dialogText(), "Do you want to refresh now?");
  // Counted after the question is already up, so only what the confirmation itself saves is
  // measured.
  const int commits = store->commits;
  dialogs->DoCallBack();  // yes
  engine().stepFrames(1);
  EXPECT_EQ(profile().mZeni, 0);
  EXPECT_EQ(topDialog(), "none");
  EXPECT_EQ(store->commits, commits + 1) << "price, moment and notification in one commit";
  EXPECT_EQ(durableProfile().mZeni, 0);
  EXPECT_EQ(stored(), std::to_string(clock->now()));
  EXPECT_EQ(label(), "2h 00m ");
  EXPECT_EQ(scheduled.size(), 2u);
  EXPECT_EQ(market().txtZeni->text, "0");
}

TEST_F(BlackMarketTest, AStoredMomentAfterNowCountsAsNowSoAClockSetBackNeverLocksTheMarket) {
  // Taken literally, a moment thirty days ahead would keep the merchant away for thirty days and
  // two hours.
  store->setString(TimerBlackMarket::kLastRefreshKey, std::to_string(kStart + 30 * kTicksPerDay));
  open();
  EXPECT_EQ(stored(), std::to_string(kStart)) << "the period starts again from now";
  EXPECT_EQ(label(), "2h 00m ");

  close();
  // The moment stored by the first visit is now three days ahead of the clock, so the same rule
  // must apply on reopening.
  clock->set(kStart - 3 * kTicksPerDay);  // set back while away
  open();
  EXPECT_EQ(stored(), std::to_string(clock->now()));
  // One second past the 7200-second period, with the screen left open, so a single frame is enough
  // to refresh.
  clock->advanceSeconds(7201);
  engine().stepFrames(1);
  EXPECT_EQ(stored(), std::to_string(clock->now())) << "never locked: two hours later it refreshes";
}

TEST_F(BlackMarketTest, AnUnreadableMomentIsKeptAsideAndAFreshPeriodStarts) {
  store->setString(TimerBlackMarket::kLastRefreshKey, "soon-ish");
  store->setString("mDailyMission.other", "untouched");
  open();
  EXPECT_EQ(stored(), std::to_string(kStart));
  // The old text moves to a key ending in the current moment, and the normal key is free for the
  // new period.
  EXPECT_EQ(store->durable.getString("LastRefresh.unreadable." + std::to_string(kStart)), "soon-ish");
  EXPECT_EQ(store->getString("mDailyMission.other"), "untouched");
  EXPECT_EQ(label(), "2h 00m ");
}

TEST_F(BlackMarketTest, TheCountdownIsComputedOnAWorkerAndOnlyShownByTheMainThread) {
  open();
  // 181 seconds gone leave 7019: 1 h 56 min 59 s, shown as "1h 56m " once a frame runs.
  clock->advanceSeconds(3 * 60 + 1);
  // No frame runs: only the worker's tick can notice the clock.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The worker runs in real time, not on the test's clock, so this polls against a steady clock.
  // The ten-second limit turns a worker that never ticks into a failed expectation instead of a
  // hang.
  while (!clock->readOffMain() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(clock->readOffMain());
  // Reading the clock comes before the result is ready, so the worker gets a moment to finish. The
  // unchanged label then shows that computing alone does not touch the screen.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(label(), "2h 00m ") << "shown only by the main thread's frame";
  engine().stepFrames(1);
  EXPECT_EQ(label(), "1h 56m ");
  close();
  const bool before = clock->readOffMain();
  EXPECT_TRUE(before);
  EXPECT_FALSE(market().isActiveAndEnabled());
}

}  // namespace
}  // namespace tempest::testing
