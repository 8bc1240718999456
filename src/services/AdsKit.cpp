// The second network-1 wrapper (see AdsKit.h).
#include "services/AdsKit.h"

#include "foundation/StartupRoot.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "profile/UserManager.h"
#include "services/Msg_Toaster.h"
#include "shell/Ref_GameObjects.h"
#include "shell/UIManager.h"

namespace tempest {

AdsKit* CSingleTons::sAdsKit() { return AdsKit::Instance(); }

// Copies the settings and screen callbacks only; handles, subscriptions and pending requests are
// not carried over, so a copy starts with no advert of its own.
AdsKit::AdsKit(const AdsKit& other)
    : SingletonOf<AdsKit>(other),
      apiID(other.apiID),
      bannerID(other.bannerID),
      intersitialID(other.intersitialID),
      videoRewardID(other.videoRewardID),
      waitLimitSec(other.waitLimitSec),
      screens(other.screens) {}

void AdsKit::Start() {
  // The report must come before the wait. The coroutine waits for the root to complete, and the
  // root may be waiting for this very report.
  reportStartupComplete(gameObject());
  startCoroutine(DefineWhenStarted());
}

Routine AdsKit::DefineWhenStarted() {
  // The root completes after the last start-up member (this one may be it).
  auto rootReady = [] {
    const Ref_GameObjects* root = sRefObjects();
    // Having no root counts as ready, so the set-up is not held up for ever in its absence.
    return root == nullptr || root->isComplete;
  };
  co_await WaitUntil(rootReady);
  // A show request may already have run Define during the wait; a second run would request
  // everything again.
  if (!isDefined()) Define();
}

namespace {
// The screen manager's switch, or a log line when there is none.
void switchScreen(const std::function<void()>& own, const char* what, const std::function<void(UIManager&)>& act) {
  // A callback set in `screens` wins over the screen manager.
  if (own) {
    own();
  } else if (UIManager* ui = CSingleTons::sUIManager()) {
    act(*ui);
  } else {
    Log::info(std::string("AdsKit: ") + what);
  }
}
}  // namespace

void AdsKit::showWaiting() {
  switchScreen(screens.showWaiting, "waiting_load_ads",
               [](UIManager& ui) { ui.NextScreen(ButtonID::waiting_load_ads); });
  // Each request restarts the time limit, so a timer left from an earlier request cannot cut this
  // one short.
  stopCoroutine(waitLimit_);
  waitLimit_ = startCoroutine(GiveUpWaiting());
}

void AdsKit::backToPrevious() {
  // Leaving the waiting screen also ends its time limit, which could otherwise go back a second
  // time.
  stopCoroutine(waitLimit_);
  waitLimit_ = {};
  switchScreen(screens.backToPrevious, "back to the previous screen", [](UIManager& ui) { ui.BackToPrevious(); });
}

void AdsKit::showThanks() {
  switchScreen(screens.showThanks, "thanks_for_watching",
               [](UIManager& ui) { ui.NextScreen(ButtonID::thanks_for_watching); });
}

Routine AdsKit::GiveUpWaiting() {
  // An advert on screen is the network's to end: wait on while one plays.
  do {
    // The limit is tested in whole steps. With a limit of 10, an advert playing at 10 seconds
    // moves the next check to 20.
    co_await WaitForSecondsRealtime(waitLimitSec);
  } while (Device::get().playing());
  // With no request pending there is nothing to give up, and the screen stays as it is.
  if (!isRequestingShowVideo && !isRequestingInterstitial) co_return;
  Log::info("AdsKit: no advert after " + std::to_string(static_cast<int>(waitLimitSec)) + " s; the request is dropped");
  // The kind of request is noted before the flags are cleared. Clearing them makes the loaded
  // handlers ignore an advert that arrives too late.
  const bool video = isRequestingShowVideo;
  isRequestingShowVideo = false;
  isRequestingInterstitial = false;
  // backToPrevious stops the coroutine held in `waitLimit_`, which is this one; emptying the
  // handle first keeps the routine from stopping itself midway.
  waitLimit_ = {};
  backToPrevious();
  if (video) {
    mItem.reset();
    extraMoney = false;
    Msg_Toaster::ShowToastMessage("video not Available");
  }
}

// Prepares the network, attaches the video handlers and only then starts loading, so no result
// comes before its handler. The flag `isRequestingShowVideo` tells the handlers whether an event
// answers a request made here or belongs to a preload or to AdsBootstrap.
void AdsKit::Define() {
  UnitAdNetwork& network = Device::get().network1();
  network.initialize(apiID);
  mVideoReward = &network.rewardedVideo();
  Ref<AdsKit> self(this);
  AdUnitEvents events;
  events.loaded = [self] {
    AdsKit* kit = self.get();
    // A preloaded video just stays ready; it is shown on loading only when a player is already
    // waiting for it.
    if (kit != nullptr && kit->isRequestingShowVideo) kit->mVideoReward->show();
  };
  events.failedToLoad = [self](const std::string& message) {
    Log::info("AdsKit: video failed to load: " + message);
    AdsKit* kit = self.get();
    // A failed preload is logged and nothing more, since no waiting screen is open for it.
    if (kit == nullptr || !kit->isRequestingShowVideo) return;
    kit->isRequestingShowVideo = false;
    kit->backToPrevious();
    kit->mItem.reset();
    kit->extraMoney = false;
  };
  events.rewarded = [self](const std::string&, double) {
    AdsKit* kit = self.get();
    if (kit == nullptr || !kit->isRequestingShowVideo) return;
    // Payment is only remembered here; the thanks screen waits until the video closes.
    kit->videoPaid_ = true;
    kit->CheckRewarded();
  };
  events.closed = [self] {
    AdsKit* kit = self.get();
    // A video AdsBootstrap showed closes on the shared handle too: not ours.
    if (kit == nullptr || !kit->isRequestingShowVideo) return;
    // The waiting screen is left first, so that the thanks screen opens over the previous one.
    kit->backToPrevious();
    // Must be cleared before the next load, or that video's loaded event would show it at once.
    kit->isRequestingShowVideo = false;
    kit->RequestVideoReward();
    if (kit->videoPaid_) kit->showThanks();
    kit->videoPaid_ = false;
  };
  // If Define runs again, the old handlers go first; otherwise one event would be handled twice.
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
    // Once shown, the request counts as met, so the time limit finds nothing to drop.
    kit->isRequestingInterstitial = false;
    kit->mIntersitial->show();
  };
  events.closed = [self] {
    AdsKit* kit = self.get();
    if (kit == nullptr) return;
    // This handler does not test the flag: it is already false for an advert shown on loading, but
    // still true for one that was ready when asked. It is cleared before the new request so that
    // the next interstitial waits to be asked for.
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
  // Lets through 0, 3, 6 and so on; after 1, 2, 4 or 5 games the call ends with no waiting screen.
  if (users->profiles.mGameplayed % 3 != 0) return;
  if (!isDefined()) Define();
  // Set before any load, because the loaded handler shows the interstitial only while a request is
  // pending.
  isRequestingInterstitial = true;
  showWaiting();
  if (mIntersitial->isLoaded()) {
    mIntersitial->show();
  } else {
    mIntersitial->load();
  }
}

void AdsKit::ShowVideoReward() {
  if (!isDefined()) Define();
  // Set before showing, because the rewarded and closed handlers ignore a video nobody requested
  // here. The paid mark is reset so that an earlier payment cannot bring up the thanks screen.
  isRequestingShowVideo = true;
  videoPaid_ = false;
  showWaiting();
  if (mVideoReward->isLoaded()) mVideoReward->show();
  else RequestVideoReward();
}

void AdsKit::CallBackViewVideo(OwnedItem item) {
  // Held for the pending request; it is dropped when the reward comes, the load fails or the time
  // limit runs out.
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
  // The handler keeps a plain pointer to the banner it is attached to, so it must not outlive that
  // banner.
  AdUnit* banner = mBanner.get();
  AdUnitEvents events;
  events.loaded = [banner] { banner->show(); };
  bannerSubscription_ = mBanner->subscribe(std::move(events));
  mBanner->load();
}

void AdsKit::HideBanner() {
  if (!mBanner) return;
  // Unsubscribing comes first, so a load finishing during the removal cannot show the banner
  // again.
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
  // The video handle is shared, so only this object's handlers are removed. An id of 0 means not
  // subscribed, which makes a repeated call harmless.
  if (mVideoReward != nullptr && videoSubscription_ != 0) mVideoReward->unsubscribe(videoSubscription_);
  videoSubscription_ = 0;
}

void AdsKit::ClearAll() {
  DestroyBanner();
  DestroyInterstitial();
  DestroyVideoReward();
}

}  // namespace tempest
