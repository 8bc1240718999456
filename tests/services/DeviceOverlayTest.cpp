// The desktop's advert card and toast follow what the device plays and shows.
#include "services/DeviceOverlay.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/device/Device.h"
#include "services/AdsBootstrap.h"
#include "services/Msg_Toaster.h"
#include "services/Rewarded_Ad_Ref.h"

namespace tempest {
namespace {

// Builds the overlay in the kept scene beside a Device and steps the engine to see the card and
// the toast follow it. A rewarded request or a toast message goes to the device, and the overlay
// shows the change after the next frame. The overlay's own button acts back on the device by
// ending the advert.
class DeviceOverlayTest : public testing::EngineTest {};

TEST_F(DeviceOverlayTest, TheCardCountsDownAndItsSkipButtonPaysNothing) {
  Device& device = engine().addSystem<Device>();
  GameObject& root = BuildDeviceOverlay(engine().scenes().keptScene());
  auto& overlay = *root.getComponent<DeviceOverlay>();
  engine().scenes().keptScene().createObject("Ads").addComponent<AdsBootstrap>();
  int rewards = 0;
  struct Screen : ComponentOf<Screen> {
    // A local struct cannot use the test's variables, so it gets a pointer. The pointer is read
    // only when a message arrives, so setting it after addComponent is early enough.
    int* rewards = nullptr;
    void Awake() override {
      onMessage("VideoWatches", [this](const MessageArgs&) { ++*rewards; });
    }
  };
  auto& screen = scene().createObject("Shop").addComponent<Screen>();
  screen.rewards = &rewards;
  engine().stepSeconds(1);
  EXPECT_FALSE(overlay.card->activeSelf());

  CallRewardedAd(screen.gameObject());
  engine().step();
  EXPECT_TRUE(overlay.card->activeSelf());
  EXPECT_EQ(overlay.cardKind->text, "Network 1 - rewarded video");
  EXPECT_EQ(overlay.countdown->text, "5");
  EXPECT_EQ(overlay.close->gameObject().find("Text")->getComponent<Text>()->text, "Skip");
  engine().stepSeconds(2.5);
  // The countdown rounds up: about 2.5 of the 5 seconds are left, which shows as "3".
  EXPECT_EQ(overlay.countdown->text, "3");
  overlay.close->click();
  // Rewards arrive a frame after their event, so two frames would reveal one paid by mistake.
  engine().stepFrames(2);
  EXPECT_FALSE(overlay.card->activeSelf());
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(device.playing());
}

TEST_F(DeviceOverlayTest, TheToastShowsForAboutTwoSeconds) {
  engine().addSystem<Device>();
  GameObject& root = BuildDeviceOverlay(engine().scenes().keptScene());
  auto& overlay = *root.getComponent<DeviceOverlay>();
  testing::LogCapture log;
  Msg_Toaster::ShowToastMessage("video not Available");
  engine().step();
  EXPECT_TRUE(overlay.toast->activeSelf());
  EXPECT_EQ(overlay.toastText->text, "video not Available");
  EXPECT_TRUE(log.contains("toast: video not Available"));
  engine().stepSeconds(1.8);
  EXPECT_TRUE(overlay.toast->activeSelf());
  // 1.8 and 0.4 seconds add up to 2.2, just past the toast's time.
  engine().stepSeconds(0.4);
  EXPECT_FALSE(overlay.toast->activeSelf());
}

}  // namespace
}  // namespace tempest
