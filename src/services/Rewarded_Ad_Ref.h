// Who asked for the current rewarded video, and the delivery of its reward.
//
// `callBackObject` is the scene object of the screen that asked last: set by every
// request, never cleared. It is held by a checked reference in the engine's state, so
// a reward that arrives after that screen was destroyed is delivered to nothing.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/device/AdNetworks.h"

namespace tempest {

class Rewarded_Ad_Ref {
 public:
  static Ref<GameObject>& callBackObject();
  // Sends "VideoWatches" to callBackObject; logs when it is gone. The message is
  // the reward: the asking screen runs its own operation of that name.
  static void DeliverVideoWatches();
};

// The result handler every paying screen has: failed → "Ad failed", skipped →
// "Ad Skipped", finished → "Ad Finished. Rewarding player..." and the reward.
void AdCallbackhanler(ShowResult result);

// A rewarded video for `screen`, by the order every paying screen follows: network 1
// if it has a video, else network 2's placement "rewardedVideo" (its result to
// AdCallbackhanler), else network 3's rewarded interstitial (then it loads the next),
// else the toast "video not Available". Networks 1 and 3 pay through their events
// (AdsBootstrap, SecondaryAdsListener).
void CallRewardedAd(GameObject& screen);

}  // namespace tempest
