// The second wrapper of advertising network 1 (registry accessor sAdsKit), among the
// objects kept across scene loads: rewarded videos and interstitials behind the
// waiting panel `waiting_load_ads`.
//
// Define() must run before anything can be shown. Nothing in the start-up chain
// calls it: AdsKit runs it itself once the application root is complete (or at
// once when there is no root), and a show before then runs it first.
// ShowInterstitial runs only when the profile's games played is a multiple of 3
// (0 included).
//
// The waiting panel never stays up for good: when no advert has started
// `waitLimitSec` seconds of unscaled time after it was shown (a network that never
// answers), the request is dropped as a failed load would drop it, and the toast
// "video not Available" says so. A rewarded video that paid and closed goes back
// from the panel and shows `thanks_for_watching`.
//
// The screen switches are the screen manager's (NextScreen, BackToPrevious); a test
// may put its own in `screens`. Without either, they only log.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/CSingleTons.h"
#include "platform/device/AdNetworks.h"
#include "profile/OwnedItem.h"

namespace tempest {

struct AdsKitScreens {
  std::function<void()> showWaiting;     // NextScreen(waiting_load_ads)
  std::function<void()> backToPrevious;  // BackToPrevious
  std::function<void()> showThanks;      // NextScreen(thanks_for_watching)
};

class AdsKit : public SingletonOf<AdsKit> {
 public:
  AdsKit() = default;
  AdsKit(const AdsKit& other);

  // The item whose video is pending; only ever cleared here.
  std::optional<OwnedItem> mItem;
  // --- scene data (settings) ---
  std::string apiID, bannerID, intersitialID, videoRewardID;
  bool isRequestingShowVideo = false;
  bool isRequestingInterstitial = false;
  bool extraMoney = false;
  double waitLimitSec = 15.0;  // the longest the waiting panel stays without an advert
  AdsKitScreens screens;

  // Define has run.
  bool isDefined() const { return mVideoReward != nullptr; }

  void Start() override;
  void OnApplicationQuit() override { ClearAll(); }
  void OnDestroy() override { ClearAll(); }

  void Define();
  void RequestVideoReward();
  void RequestInterstitial();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowInterstitial();
  void DestroyInterstitial();
  void ShowVideoReward();
  void DestroyVideoReward();
  void CallBackViewVideo(OwnedItem item);
  void CallBackExtraMoney();
  void GetItemFromReward();
  void CheckRewarded();
  void ExtraMoney() {}
  void ClearAll();

 private:
  void showWaiting();
  void backToPrevious();
  void showThanks();
  Routine DefineWhenStarted();
  Routine GiveUpWaiting();

  RoutineHandle waitLimit_;
  bool videoPaid_ = false;  // the video on screen has reported its reward

  AdUnit* mVideoReward = nullptr;
  std::unique_ptr<AdUnit> mIntersitial;
  std::unique_ptr<AdUnit> mBanner;
  int videoSubscription_ = 0;
  int bannerSubscription_ = 0;
};

}  // namespace tempest
