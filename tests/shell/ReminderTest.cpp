// The come-back reminder the application root schedules when the home scene is loaded.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "foundation/StartupRoot.h"
#include "platform/device/Device.h"
#include "platform/storage/MemoryStore.h"
#include "shell/Ref_GameObjects.h"

namespace tempest {
namespace {

// Runs a one-member start-up chain under a fake clock and inspects the notification left pending
// once the home scene is loaded. The clock, the store and the notifications are put in place
// before the root is made, as the root uses them when it completes. PushNotification reads the
// stored id, cancels that reminder, schedules a new one and stores its id.
class Reporter : public ComponentOf<Reporter, CSingleTons> {
 public:
  void Start() override { reportStartupComplete(gameObject()); }
};

class ReminderTest : public testing::EngineTest {
 protected:
  ReminderTest() {
    engine().setStore(std::make_unique<MemoryStore>());
    auto fake = std::make_unique<FakeClock>(Clock::ticksOf(2026, 5, 1, 10));
    // The engine takes over the clock, so a plain pointer is kept to move the time later; the
    // notifications below are handled the same way.
    clock = fake.get();
    engine().setClock(std::move(fake));
    DesktopNotificationsOptions options;
    // Due times come from the same fake clock, so moving it moves them by exactly as much.
    options.now = [this] { return clock->now(); };
    auto owned = std::make_unique<DesktopNotifications>(std::move(options));
    notifications = owned.get();
    Device::get().setNotifications(std::move(owned));
    engine().scenes().registerScene(GameScenes::home, "home", [](Scene&) {});
    root = &scene().createObject("Ref_GameObjects").addComponent<Ref_GameObjects>();
    root->mMethods.push_back({"Member", [](GameObject& o) { o.addComponent<Reporter>(); }});
  }
  FakeClock* clock = nullptr;
  DesktopNotifications* notifications = nullptr;
  Ref_GameObjects* root = nullptr;
};

TEST_F(ReminderTest, TheStartUpLeavesOneReminderFourHoursAheadAndStoresItsId) {
  engine().stepFrames(1);
  ASSERT_FALSE(root->isComplete);
  EXPECT_TRUE(notifications->pending().empty()) << "nothing before the home scene is loaded";
  engine().stepFrames(10);
  ASSERT_TRUE(root->isComplete);
  ASSERT_EQ(notifications->pending().size(), 1u);
  const PendingNotification first = notifications->pending()[0];
  EXPECT_EQ(first.title, "Hello!");
  EXPECT_EQ(first.text, "Have you free time to play?");
  // The clock stands at 10:00, and four hours on is 14:00.
  EXPECT_EQ(first.due, Clock::ticksOf(2026, 5, 1, 14));
  EXPECT_EQ(engine().store()->getInt(Ref_GameObjects::kReminderKey), first.id);
  EXPECT_GE(first.id, 0);

  // The next start, an hour later: the stored id is cancelled, one reminder remains.
  clock->advanceSeconds(3600);
  // Takes an id different from the stored one, or cancelling the old reminder would hit this entry
  // as well.
  notifications->schedule(first.id == 1 ? 2 : 1, 7200, "Hello!", "Merchant has arrived!");  // another's stays
  root->PushNotification();
  const auto pending = notifications->pending();
  // The foreign entry and the new reminder: had the old one stayed, there would be three.
  ASSERT_EQ(pending.size(), 2u);
  const PendingNotification& reminder = pending[0].text == "Merchant has arrived!" ? pending[1] : pending[0];
  EXPECT_EQ(reminder.due, Clock::ticksOf(2026, 5, 1, 15));
  EXPECT_EQ(engine().store()->getInt(Ref_GameObjects::kReminderKey), reminder.id);
}

}  // namespace
}  // namespace tempest
