// The rewarded-video order, the reward's delivery, interstitials on panels and the
// AdsKit waiting panel, played by the desktop advert backends headless.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "profile/UserManager.h"
#include "services/AdCallingFunctions.h"
#include "services/AdsBootstrap.h"
#include "services/AdsKit.h"
#include "services/Msg_Toaster.h"
#include "services/Rewarded_Ad_Ref.h"
#include "services/SecondaryAdsListener.h"

namespace tempest {
namespace {

using testing::LogCapture;

// A paying screen: counts the rewards it is given.
class PayingScreen : public ComponentOf<PayingScreen> {
 public:
  int rewards = 0;
  void Awake() override {
    // The handler ignores the arguments and only counts, so a test sees how many times a screen
    // was paid and not how much.
    onMessage("VideoWatches", [this](const MessageArgs&) { ++rewards; });
  }
};

// Each test gets its own engine, and start() must run before device_ is used. device_ is a plain
// pointer to a system added to that engine, so it is good only until restart() replaces the
// engine.
class AdvertsTest : public ::testing::Test {
 protected:
  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scenes().activeScene(); }
  // A new run of the game.
  void restart() {
    // Cleared first because it points at a system of the engine that the next line destroys.
    device_ = nullptr;
    // Destroys the old engine before the new one is built. The assignment below would by itself
    // construct the new engine while the old one still existed.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
  }

  // The networks' behaviours, then the kept objects that set the networks up.
  void start(AdBehaviour n1, AdBehaviour n2, AdBehaviour n3) {
    // The behaviours go in before the ads objects are created, so the first load of each network
    // already follows them.
    device_ = &engine().addSystem<Device>(DeviceConfig{.network1 = n1, .network2 = n2, .network3 = n3});
    GameObject& ads = engine().scenes().keptScene().createObject("Ads");
    ads.addComponent<AdsBootstrap>();
    ads.addComponent<SecondaryAdsListener>();
    engine().stepSeconds(1.0);  // every load has completed
  }
  // Puts the screen in the active scene. The name only matters to tests that have two screens at
  // once.
  PayingScreen& screen(const std::string& name = "Shop") {
    return scene().createObject(name).addComponent<PayingScreen>();
  }
  // Seconds of game time, unscaled.
  void play(double seconds) { engine().stepSeconds(seconds); }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
  Device* device_ = nullptr;
};

TEST_F(AdvertsTest, NetworkOneIsPreferredWhenEveryNetworkIsReadyAndPaysOneFrameAfterItsEvent) {
  start(AdBehaviour::hasVideo, AdBehaviour::hasVideo, AdBehaviour::hasVideo);
  // Capturing starts after start(), so lines logged while the networks were set up cannot satisfy
  // the checks.
  LogCapture log;
  PayingScreen& shop = screen();
  CallRewardedAd(shop.gameObject());
  ASSERT_TRUE(device_->playing());
  EXPECT_EQ(device_->playing()->network, 1);
  EXPECT_TRUE(device_->playing()->rewarded);
  EXPECT_DOUBLE_EQ(device_->playing()->lengthSec, 5.0);
  // 4.9 of the 5.0 seconds have been played, so the video has not ended and nothing may be paid
  // yet.
  play(4.9);
  EXPECT_EQ(shop.rewards, 0);
  while (!log.contains("HandleRewardBasedVideoRewarded")) engine().step();
  // The loop above stops on the very frame that logs the reward event. A count of 1 here would
  // mean that the screen was paid inside the event instead of on the next frame.
  EXPECT_EQ(shop.rewards, 0);  // one frame later
  engine().step();
  EXPECT_EQ(shop.rewards, 1);
  // Runs well past the end of the advert, so that a second payment on closing would be seen.
  play(6.0);
  EXPECT_EQ(shop.rewards, 1);
  EXPECT_FALSE(log.contains("Ad Finished"));  // network 2's handler is not involved
}

// Each row starts the three networks with their own behaviours and asks once. The next network is
// tried only when the one before has no video ready: in the row "network 1 skipped" networks 2 and
// 3 both have a video, yet network 1 plays and the skip pays 0.
TEST_F(AdvertsTest, TheNetworksAreTriedInOrderAndOnlyAVideoWatchedToTheEndPays) {
  using B = AdBehaviour;
  struct Case {
    const char* what;
    B n1, n2, n3;
    int network;  // 0: none plays
    int rewards;
    const char* logged;
  };
  // In the second row network 1 fails and network 2 has none, so network 3 plays and pays once. In
  // the last row nothing can play, so a toast answers the request.
  const Case cases[] = {
      {"network 1 has none", B::hasNone, B::hasVideo, B::hasVideo, 2, 1, "Ad Finished. Rewarding player..."},
      {"network 1 fails, 2 has none", B::failsToLoad, B::hasNone, B::hasVideo, 3, 1, "network 3: reward approved, amount 5"},
      {"network 1 skipped", B::playerSkips, B::hasVideo, B::hasVideo, 1, 0, "the player closed the advert"},
      {"network 2 skipped", B::hasNone, B::playerSkips, B::hasVideo, 2, 0, "Ad Skipped"},
      {"network 3 skipped", B::hasNone, B::hasNone, B::playerSkips, 3, 0, "the player closed the advert"},
      {"no network has one", B::failsToLoad, B::hasNone, B::failsToLoad, 0, 0, "toast: video not Available"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine for each row keeps loaded adverts, toasts and rewards of the row before out
    // of this one.
    restart();
    start(c.n1, c.n2, c.n3);
    LogCapture log;
    PayingScreen& shop = screen();
    CallRewardedAd(shop.gameObject());
    // No advert playing is turned into 0, the number the table uses for "none plays".
    EXPECT_EQ(device_->playing() ? device_->playing()->network : 0, c.network);
    if (c.network == 0) {
      EXPECT_EQ(device_->toast().current(), "video not Available");
      // The toast must still be up after 1.9 seconds. The 6.0 seconds below bring the total to
      // 7.9, by when it must be gone.
      play(1.9);
      EXPECT_TRUE(device_->toast().current());
    }
    // Long enough for a five-second video to end and for its reward to arrive a frame later.
    play(6.0);
    EXPECT_FALSE(device_->toast().current());
    EXPECT_EQ(shop.rewards, c.rewards);
    EXPECT_TRUE(log.contains(c.logged));
  }
}

TEST_F(AdvertsTest, ARewardEventOfNetworkThreePaysOnceAndReloads) {
  start(AdBehaviour::hasNone, AdBehaviour::hasNone, AdBehaviour::hasVideo);
  PayingScreen& shop = screen();
  // The listener that start() added. The test feeds it event texts directly further down, hence
  // the check for null first.
  SecondaryAdsListener* listener = SecondaryAdsListener::Instance();
  ASSERT_NE(listener, nullptr);
  CallRewardedAd(shop.gameObject());
  // Showing the advert uses up the loaded one, so network 3 has nothing ready while it plays.
  EXPECT_FALSE(device_->network3().isRewardedInterstitialReady());
  play(6.0);
  EXPECT_EQ(shop.rewards, 1);
  EXPECT_TRUE(device_->network3().isRewardedInterstitialReady());  // loaded again
  // The event by itself, as the network sends it; an unreadable amount still pays
  // what the network approved, once.
  listener->OnAdEvent("REWARDAPPROVEDINFO|5");
  listener->OnAdEvent("REWARDAPPROVEDINFO|lots");
  listener->OnAdEvent("LOADEDINTER");
  // One reward from the video and one from each of the two approvals make 3. "LOADEDINTER" only
  // reports a load and adds nothing.
  EXPECT_EQ(shop.rewards, 3);
}

TEST_F(AdvertsTest, AFailedLoadOfNetworkThreeIsRetried) {
  start(AdBehaviour::hasNone, AdBehaviour::hasNone, AdBehaviour::failsToLoad);
  LogCapture log;
  // Changed after start() has already seen loads fail. Nothing in this test asks for an advert, so
  // a ready one can only come from the listener's own retry.
  device_->setBehaviour(3, AdBehaviour::hasVideo);
  play(1.0);  // the retry after the last "LOADFAILED" loads
  EXPECT_TRUE(device_->network3().isRewardedInterstitialReady());
}

// The loop covers two ways of paying: with hasVideo the reward comes from network 1, and with
// hasNone the request falls through to network 2.
TEST_F(AdvertsTest, ARewardAfterTheAskingScreenIsGoneChangesNothing) {
  for (AdBehaviour n1 : {AdBehaviour::hasVideo, AdBehaviour::hasNone}) {
    SCOPED_TRACE(adBehaviourName(n1));
    restart();
    start(n1, AdBehaviour::hasVideo, AdBehaviour::hasVideo);
    LogCapture log;
    PayingScreen& asking = screen("Result");
    // This screen listens for the same message, so a reward sent to the wrong screen would be
    // counted here.
    PayingScreen& other = screen("Shop");
    CallRewardedAd(asking.gameObject());
    // Destroyed while the video is playing, so the reward finds its target gone. The reference
    // `asking` must not be used after this.
    destroy(asking.gameObject());
    play(6.0);
    EXPECT_EQ(other.rewards, 0);
    EXPECT_TRUE(log.contains("no screen to deliver VideoWatches to"));
  }
}

TEST_F(AdvertsTest, PanelsShowAnInterstitialExceptInTheServiceScene) {
  // Network 1 has nothing, so a panel that asks only network 1 shows nothing, while one that goes
  // on to the others gets network 2.
  start(AdBehaviour::hasNone, AdBehaviour::hasVideo, AdBehaviour::hasVideo);
  engine().scenes().registerScene(0, "Service", [](Scene& s) {
    s.createObject("Panel").addComponent<AdCallingFunctions>();
  });
  engine().scenes().registerScene(1, "Home", [](Scene& s) {
    s.createObject("Panel").addComponent<AdCallingFunctions>();
  });
  engine().scenes().registerScene(2, "Fight", [](Scene& s) {
    s.createObject("Pause").addComponent<AdCallingFunctions>().isPuase = true;
  });
  engine().scenes().loadScene(0);
  engine().stepFrames(2);
  EXPECT_FALSE(device_->playing());
  // The two scenes that must stay silent are loaded before "Home", because an advert left playing
  // would spoil their checks.
  engine().scenes().loadScene(2);
  engine().stepFrames(2);
  EXPECT_FALSE(device_->playing());  // the pause panel asks network 1 only
  engine().scenes().loadScene(1);
  engine().stepFrames(2);
  ASSERT_TRUE(device_->playing());
  EXPECT_EQ(device_->playing()->network, 2);
  EXPECT_FALSE(device_->playing()->rewarded);
  EXPECT_DOUBLE_EQ(device_->playing()->lengthSec, 3.0);
  device_->closeAdvert();  // an interstitial may be closed at once
  EXPECT_FALSE(device_->playing());
}

TEST_F(AdvertsTest, AdsKitShowsAnInterstitialEveryThirdGameBehindTheWaitingPanel) {
  start(AdBehaviour::hasVideo, AdBehaviour::hasNone, AdBehaviour::hasNone);
  GameObject& kept = engine().scenes().keptScene().createObject("Managers");
  UserManager& users = kept.addComponent<UserManager>();
  AdsKit& kit = kept.addComponent<AdsKit>();
  std::vector<std::string> screens;
  // Both callbacks record into a local list by reference, so the order of the screens can be
  // compared and the kit must not call them after the test body has ended.
  kit.screens.showWaiting = [&] { screens.push_back("waiting_load_ads"); };
  kit.screens.backToPrevious = [&] { screens.push_back("back"); };
  // One frame runs between adding the kit and Define(), and the second after Define() leaves time
  // for loading.
  engine().step();
  kit.Define();
  play(1.0);
  // The counts 4 and 5 are not multiples of three, so neither the waiting panel nor an advert may
  // appear. With 6 both do, within the same call.
  for (int played : {4, 5}) {
    users.profiles.mGameplayed = played;
    kit.ShowInterstitial();
  }
  EXPECT_TRUE(screens.empty());
  EXPECT_FALSE(device_->playing());
  users.profiles.mGameplayed = 6;
  kit.ShowInterstitial();
  EXPECT_EQ(screens, std::vector<std::string>{"waiting_load_ads"});
  ASSERT_TRUE(device_->playing());
  // Just over the three seconds of an interstitial. The way back is taken once the advert has
  // closed, not when it starts.
  play(3.1);
  EXPECT_EQ(screens, (std::vector<std::string>{"waiting_load_ads", "back"}));
  EXPECT_FALSE(kit.isRequestingInterstitial);
}

// The first half lets the load fail and the second lets the video pay. Both must end the request,
// or the item would stay pending for a later video.
TEST_F(AdvertsTest, AdsKitVideoClearsThePendingItemWhetherItPaysOrFails) {
  start(AdBehaviour::failsToLoad, AdBehaviour::hasNone, AdBehaviour::hasNone);
  GameObject& kept = engine().scenes().keptScene().createObject("Managers");
  AdsKit& kit = kept.addComponent<AdsKit>();
  std::vector<std::string> screens;
  kit.screens.showWaiting = [&] { screens.push_back("waiting_load_ads"); };
  kit.screens.backToPrevious = [&] { screens.push_back("back"); };
  engine().step();
  kit.Define();
  play(1.0);
  kit.CallBackExtraMoney();
  EXPECT_TRUE(kit.extraMoney);
  play(1.0);  // the load fails: back, nothing pending
  EXPECT_EQ(screens, (std::vector<std::string>{"waiting_load_ads", "back"}));
  EXPECT_FALSE(kit.extraMoney);
  EXPECT_FALSE(kit.isRequestingShowVideo);

  // Network 1 is switched from failing to having a video, so the second request has to load one
  // before it can show it.
  device_->setBehaviour(1, AdBehaviour::hasVideo);
  kit.CallBackViewVideo(OwnedItem{});
  EXPECT_TRUE(kit.mItem);
  // The video itself takes 5 seconds, which leaves 1.5 for loading it and for the reward and the
  // return after it.
  play(6.5);  // loads, shows, rewards, closes
  EXPECT_FALSE(kit.mItem);
  EXPECT_EQ(screens.back(), "back");
}

// The shop is the last screen that called CallRewardedAd when the kit shows a video on the same
// network. That reward must go to the kit's pending item, so the shop's count stays at 1.
TEST_F(AdvertsTest, AVideoOfAdsKitDoesNotPayTheLastScreenThatAskedAgain) {
  start(AdBehaviour::hasVideo, AdBehaviour::hasNone, AdBehaviour::hasNone);
  PayingScreen& shop = screen();
  CallRewardedAd(shop.gameObject());
  play(6.0);
  ASSERT_EQ(shop.rewards, 1);
  AdsKit& kit = engine().scenes().keptScene().createObject("Managers").addComponent<AdsKit>();
  engine().step();
  kit.Define();
  play(1.0);
  kit.CallBackViewVideo(OwnedItem{});
  play(6.0);
  EXPECT_FALSE(kit.mItem);  // AdsKit's own reward
  EXPECT_EQ(shop.rewards, 1);
}

TEST(AdBehaviourSetting, NamesReadBackAndUnknownTextIsRefused) {
  for (AdBehaviour b : {AdBehaviour::hasVideo, AdBehaviour::hasNone, AdBehaviour::failsToLoad, AdBehaviour::playerSkips})
    EXPECT_EQ(parseAdBehaviour(adBehaviourName(b)), b);
  // The result also serves as a truth value, so unknown or empty text yields no behaviour instead
  // of quietly becoming one of the four.
  EXPECT_FALSE(parseAdBehaviour("sometimes"));
  EXPECT_FALSE(parseAdBehaviour(""));
}

}  // namespace
}  // namespace tempest
