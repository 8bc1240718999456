// Set-up of advertising networks 1 and 2, and network 1's rewarded video and
// interstitial (one instance, among the objects kept for the whole process).
//
// When it starts: network 2 is initialized with `gameId` if it is not yet, a
// rewarded video and an interstitial of network 1 are requested. Network 1's events
// only write log lines, except rewarded, which delivers "VideoWatches" to the asking
// screen one frame later (Rewarded_Ad_Ref) — for a video shown from here only: the
// rewarded-video handle is shared with AdsKit, whose videos pay through it.
#pragma once

#include <memory>
#include <string>

#include "foundation/CSingleTons.h"
#include "platform/device/AdNetworks.h"

namespace tempest {

class AdsBootstrap : public SingletonOf<AdsBootstrap> {
 public:
  AdsBootstrap() = default;
  AdsBootstrap(const AdsBootstrap& other);

  // --- scene data (settings) ---
  std::string rewardedid;
  std::string intersitalId;
  std::string gameId = "0000000";  // network 2's game id, a 7-digit number

  bool isfirst = false;  // the rewarded-video events have been subscribed

  void Start() override;
  void OnDestroy() override;

  bool HasRewardedAvaiable();
  void ShowRewardedAds();
  bool HasNetworkInterstitial();
  void ShowInterstialAd();
  void RequestRewardBasedVideo();
  void RequestInterstitial();
  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void DestoryBanner();

 private:
  Routine RewardNextFrame();

  AdUnit* rewardBasedVideo = nullptr;
  std::unique_ptr<AdUnit> interstitial;
  std::unique_ptr<AdUnit> bannerView;
  int rewardedSubscription_ = 0;
  bool showing_ = false;  // the rewarded video on screen was shown from here
};

}  // namespace tempest
