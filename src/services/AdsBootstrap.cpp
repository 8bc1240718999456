// Networks 1 and 2 (see AdsBootstrap.h).
#include "services/AdsBootstrap.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "services/Rewarded_Ad_Ref.h"

namespace tempest {

// Copies the settings only. The ad handles, subscription and flags keep their defaults, so a copy
// makes its own requests and never unsubscribes the original's handlers.
AdsBootstrap::AdsBootstrap(const AdsBootstrap& other)
    : SingletonOf<AdsBootstrap>(other),
      rewardedid(other.rewardedid),
      intersitalId(other.intersitalId),
      gameId(other.gameId) {}

void AdsBootstrap::Start() {
  PlacementAdNetwork& network2 = Device::get().network2();
  if (!network2.isInitialized()) network2.initialize(gameId);
  RequestRewardBasedVideo();
  RequestInterstitial();
}

void AdsBootstrap::OnDestroy() {
  // The rewarded handle is shared and not owned here, so its handlers must be removed by hand. The
  // interstitial and banner are owned and go with their pointers.
  if (rewardBasedVideo != nullptr && rewardedSubscription_ != 0) rewardBasedVideo->unsubscribe(rewardedSubscription_);
  rewardedSubscription_ = 0;
}

void AdsBootstrap::RequestRewardBasedVideo() {
  // Handlers are attached on the first call only, while the load below runs on each call.
  // Subscribing again would repeat the log lines for every event.
  if (!isfirst) {
    isfirst = true;
    rewardBasedVideo = &Device::get().network1().rewardedVideo();
    // Handlers hold this reference instead of a plain `this` and test it for null, since an event
    // may arrive after the component is gone.
    Ref<AdsBootstrap> self(this);
    AdUnitEvents events;
    events.loaded = [] { Log::info("HandleRewardBasedVideoLoaded event received"); };
    events.failedToLoad = [](const std::string& message) {
      Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    };
    events.opening = [] { Log::info("HandleRewardBasedVideoOpened event received"); };
    events.started = [] { Log::info("HandleRewardBasedVideoStarted event received"); };
    events.closed = [self] {
      Log::info("HandleRewardBasedVideoClosed event received");
      // A video closed before paying also ends the claim, so a later video shown by AdsKit cannot
      // pay the screen that asked here.
      if (AdsBootstrap* live = self.get()) live->showing_ = false;
    };
    events.rewarded = [self](const std::string& type, double amount) {
      Log::info("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " + type);
      AdsBootstrap* live = self.get();
      // The handle is shared with AdsKit: only a video shown from here pays the
      // asking screen, or a video AdsKit showed would pay that screen again.
      if (live == nullptr || !live->showing_) return;
      // Cleared before the delivery is scheduled, so a second rewarded event for the same video
      // pays nothing.
      live->showing_ = false;
      if (live->gameObject().activeInHierarchy()) live->startCoroutine(live->RewardNextFrame());
    };
    events.leavingApplication = [] { Log::info("HandleRewardBasedVideoLeftApplication event received"); };
    rewardedSubscription_ = rewardBasedVideo->subscribe(std::move(events));
  }
  rewardBasedVideo->load(rewardedid);
}

Routine AdsBootstrap::RewardNextFrame() {
  // The wait moves the delivery out of the network's event handler and into the next frame.
  co_await NextFrame();
  Rewarded_Ad_Ref::DeliverVideoWatches();
}

namespace {
// Used for both interstitials and banners, which therefore log the same lines. The handlers
// capture nothing, so they do not depend on this component's lifetime.
AdUnitEvents interstitialLogLines() {
  AdUnitEvents events;
  events.loaded = [] { Log::info("HandleAdLoaded event received"); };
  events.failedToLoad = [](const std::string& message) {
    Log::info("HandleFailedToReceiveAd event received with message: " + message);
  };
  events.opening = [] { Log::info("HandleAdOpened event received"); };
  events.closed = [] { Log::info("HandleAdClosed event received"); };
  events.leavingApplication = [] { Log::info("HandleAdLeavingApplication event received"); };
  return events;
}
}  // namespace

void AdsBootstrap::RequestInterstitial() {
  interstitial = Device::get().network1().createInterstitial(intersitalId);
  // Subscribing comes before loading, so an early result is not missed.
  interstitial->subscribe(interstitialLogLines());
  interstitial->load();
}

bool AdsBootstrap::HasRewardedAvaiable() {
  // The first request sets the handle, which makes the calls below valid. False may just mean that
  // the load is still under way, so a later call can give true.
  if (rewardBasedVideo == nullptr) RequestRewardBasedVideo();
  if (!rewardBasedVideo->isLoaded()) RequestRewardBasedVideo();
  return rewardBasedVideo->isLoaded();
}

void AdsBootstrap::ShowRewardedAds() {
  if (rewardBasedVideo == nullptr) return;
  // Set before showing, because the rewarded handler tests it. With no video loaded it becomes
  // false, and a video shown by AdsKit is not mistaken for this one.
  showing_ = rewardBasedVideo->isLoaded();
  rewardBasedVideo->show();
  // The handlers are attached by now, so this only asks for the next video.
  RequestRewardBasedVideo();
}

bool AdsBootstrap::HasNetworkInterstitial() {
  if (!interstitial || !interstitial->isLoaded()) {
    // A request under way is kept: a new handle would start the load again.
    if (!interstitial) RequestInterstitial();
    else interstitial->load();
  }
  return interstitial->isLoaded();
}

void AdsBootstrap::ShowInterstialAd() {
  if (!interstitial) return;
  interstitial->show();
  RequestInterstitial();
}

void AdsBootstrap::RequestBanner() {
  bannerView = Device::get().network1().createBanner({}, BannerSize::standard, BannerPosition::bottom);
  bannerView->subscribe(interstitialLogLines());
  bannerView->load();
  bannerView->show();
}

void AdsBootstrap::ShowBanner() {
  // Does nothing until RequestBanner has created a banner.
  if (bannerView) bannerView->show();
}

void AdsBootstrap::HideBanner() {
  if (bannerView) bannerView->hide();
}

void AdsBootstrap::DestoryBanner() {
  // Dropping the owned handle leaves ShowBanner and HideBanner without effect until a banner is
  // requested again.
  bannerView.reset();
}

}  // namespace tempest
