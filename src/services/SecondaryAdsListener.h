// Advertising network 3, driven by text events (one instance, kept for the process).
//
// When it starts: the SDK key is set, the network initialized, a rewarded
// interstitial loaded, this object registered as the receiver of the network's
// events, an interstitial preloaded. An event containing "REWARDAPPROVEDINFO" (then
// "|" and the amount) loads the next rewarded interstitial and delivers
// "VideoWatches" to the asking screen; "LOADFAILED" loads a rewarded interstitial
// again.
#pragma once

#include <string>

#include "foundation/CSingleTons.h"

namespace tempest {

class SecondaryAdsListener : public SingletonOf<SecondaryAdsListener> {
 public:
  SecondaryAdsListener() = default;
  SecondaryAdsListener(const SecondaryAdsListener& other) : SingletonOf(other), sdkKey(other.sdkKey) {}

  std::string sdkKey;  // scene data (a setting)

  void Start() override;
  void OnDestroy() override;
  // One event text of network 3.
  void OnAdEvent(const std::string& event);
};

}  // namespace tempest
