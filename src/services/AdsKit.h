// The second wrapper of advertising network 1 (registry accessor sAdsKit), among the
// objects kept across scene loads: rewarded videos and interstitials behind the
// waiting panel `waiting_load_ads`.
//
// Define() must run before anything can be shown (nothing in the start-up chain
// calls it; the application does once the root is complete). ShowInterstitial runs
// only when the profile's games played is a multiple of 3 (0 included).
//
// The screen switches are the shell's: `screens` holds how to show the waiting panel
// and how to go back to the previous screen; until the shell fills it, both only log.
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
  AdsKitScreens screens;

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

  AdUnit* mVideoReward = nullptr;
  std::unique_ptr<AdUnit> mIntersitial;
  std::unique_ptr<AdUnit> mBanner;
  int videoSubscription_ = 0;
  int bannerSubscription_ = 0;
};

}  // namespace tempest
