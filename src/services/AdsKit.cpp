// The second network-1 wrapper (see AdsKit.h).
#include "services/AdsKit.h"

#include "foundation/StartupRoot.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "profile/UserManager.h"

namespace tempest {

AdsKit* CSingleTons::sAdsKit() { return AdsKit::Instance(); }

AdsKit::AdsKit(const AdsKit& other)
    : SingletonOf<AdsKit>(other),
      apiID(other.apiID),
      bannerID(other.bannerID),
      intersitialID(other.intersitialID),
      videoRewardID(other.videoRewardID),
      screens(other.screens) {}

void AdsKit::Start() { reportStartupComplete(gameObject()); }

void AdsKit::showWaiting() {
  if (screens.showWaiting) screens.showWaiting();
  else Log::info("AdsKit: waiting_load_ads");
}

void AdsKit::backToPrevious() {
  if (screens.backToPrevious) screens.backToPrevious();
  else Log::info("AdsKit: back to the previous screen");
}

void AdsKit::Define() {
  UnitAdNetwork& network = Device::get().network1();
  network.initialize(apiID);
  mVideoReward = &network.rewardedVideo();
  Ref<AdsKit> self(this);
  AdUnitEvents events;
  events.loaded = [self] {
    AdsKit* kit = self.get();
    if (kit != nullptr && kit->isRequestingShowVideo) kit->mVideoReward->show();
  };
  events.failedToLoad = [self](const std::string& message) {
    Log::info("AdsKit: video failed to load: " + message);
    AdsKit* kit = self.get();
    if (kit == nullptr || !kit->isRequestingShowVideo) return;
    kit->isRequestingShowVideo = false;
    kit->backToPrevious();
    kit->mItem.reset();
    kit->extraMoney = false;
  };
  events.rewarded = [self](const std::string&, double) {
    if (AdsKit* kit = self.get()) kit->CheckRewarded();
  };
  events.closed = [self] {
    AdsKit* kit = self.get();
    if (kit == nullptr) return;
    kit->backToPrevious();
    kit->isRequestingShowVideo = false;
    kit->RequestVideoReward();
  };
  if (videoSubscription_ != 0) mVideoReward->unsubscribe(videoSubscription_);
  videoSubscription_ = mVideoReward->subscribe(std::move(events));
  RequestVideoReward();
  RequestInterstitial();
}

void AdsKit::RequestVideoReward() {
  if (mVideoReward != nullptr) mVideoReward->load(videoRewardID);
}

void AdsKit::RequestInterstitial() {
  mIntersitial = Device::get().network1().createInterstitial(intersitialID);
  Ref<AdsKit> self(this);
  AdUnitEvents events;
  events.loaded = [self] {
    AdsKit* kit = self.get();
    if (kit == nullptr || !kit->isRequestingInterstitial) return;
    kit->isRequestingInterstitial = false;
    kit->mIntersitial->show();
  };
  events.closed = [self] {
    AdsKit* kit = self.get();
    if (kit == nullptr) return;
    kit->isRequestingInterstitial = false;
    kit->RequestInterstitial();
    kit->backToPrevious();
  };
  events.failedToLoad = [self](const std::string& message) {
    Log::info("AdsKit: interstitial failed to load: " + message);
    AdsKit* kit = self.get();
    if (kit == nullptr || !kit->isRequestingInterstitial) return;
    kit->isRequestingInterstitial = false;
    kit->backToPrevious();
  };
  mIntersitial->subscribe(std::move(events));
  mIntersitial->load();
}

void AdsKit::ShowInterstitial() {
  UserManager* users = UserManager::Instance();
  if (users == nullptr) {
    Log::info("AdsKit: no profile, no interstitial");
    return;
  }
  if (users->profiles.mGameplayed % 3 != 0) return;
  if (!mIntersitial) {
    Log::info("AdsKit: Define has not run; no interstitial");
    return;
  }
  isRequestingInterstitial = true;
  showWaiting();
  if (mIntersitial->isLoaded()) {
    mIntersitial->show();
  } else {
    mIntersitial->load();
  }
}

void AdsKit::ShowVideoReward() {
  if (mVideoReward == nullptr) {
    Log::info("AdsKit: Define has not run; no video");
    return;
  }
  isRequestingShowVideo = true;
  showWaiting();
  if (mVideoReward->isLoaded()) mVideoReward->show();
  else RequestVideoReward();
}

void AdsKit::CallBackViewVideo(OwnedItem item) {
  mItem = std::move(item);
  ShowVideoReward();
}

void AdsKit::CallBackExtraMoney() {
  extraMoney = true;
  ShowVideoReward();
}

void AdsKit::GetItemFromReward() { mItem.reset(); }

void AdsKit::CheckRewarded() { mItem.reset(); }

void AdsKit::ShowBanner() {
  mBanner = Device::get().network1().createBanner(bannerID, BannerSize::smart, BannerPosition::top);
  AdUnit* banner = mBanner.get();
  AdUnitEvents events;
  events.loaded = [banner] { banner->show(); };
  bannerSubscription_ = mBanner->subscribe(std::move(events));
  mBanner->load();
}

void AdsKit::HideBanner() {
  if (!mBanner) return;
  mBanner->unsubscribe(bannerSubscription_);
  mBanner->hide();
  mBanner.reset();
}

void AdsKit::DestroyBanner() {
  if (mBanner) mBanner->unsubscribe(bannerSubscription_);
}

void AdsKit::DestroyInterstitial() {
  // The handle's events die with it; dropping it unsubscribes.
  mIntersitial.reset();
}

void AdsKit::DestroyVideoReward() {
  if (mVideoReward != nullptr && videoSubscription_ != 0) mVideoReward->unsubscribe(videoSubscription_);
  videoSubscription_ = 0;
}

void AdsKit::ClearAll() {
  DestroyBanner();
  DestroyInterstitial();
  DestroyVideoReward();
}

}  // namespace tempest
