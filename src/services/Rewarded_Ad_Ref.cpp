// The rewarded-video order and its delivery (see Rewarded_Ad_Ref.h).
#include "services/Rewarded_Ad_Ref.h"

#include "platform/core/EngineContext.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "services/AdsBootstrap.h"
#include "services/Msg_Toaster.h"

namespace tempest {

namespace {
struct AskingScreen {
  Ref<GameObject> object;
};
}  // namespace

// Hands out the stored reference itself, so CallRewardedAd assigns through it. The slot belongs to
// the current engine.
Ref<GameObject>& Rewarded_Ad_Ref::callBackObject() { return EngineContext::current().state<AskingScreen>().object; }

void Rewarded_Ad_Ref::DeliverVideoWatches() {
  GameObject* screen = callBackObject().get();
  if (screen == nullptr) {
    Log::info("no screen to deliver VideoWatches to (the asking screen is gone): nothing delivered");
    return;
  }
  // The operation is found by this text, so renaming it on a screen without changing it here loses
  // the reward with no compile error.
  screen->sendMessage("VideoWatches");
}

void AdCallbackhanler(ShowResult result) {
  switch (result) {
    case ShowResult::failed: Log::info("Ad failed"); break;
    case ShowResult::skipped: Log::info("Ad Skipped"); break;
    case ShowResult::finished:
      Log::info("Ad Finished. Rewarding player...");
      Rewarded_Ad_Ref::DeliverVideoWatches();
      break;
  }
}

void CallRewardedAd(GameObject& screen) {
  // Recorded before a network is asked, because the result comes back without naming a screen. A
  // second request made while a video is pending redirects that video's reward to the newer
  // screen.
  Rewarded_Ad_Ref::callBackObject() = Ref<GameObject>(&screen);
  Device& device = Device::get();
  AdsBootstrap* network1 = AdsBootstrap::Instance();
  // Each branch returns once it has shown something, so one request shows at most one video.
  if (network1 != nullptr && network1->HasRewardedAvaiable()) {
    network1->ShowRewardedAds();
    return;
  }
  if (device.network2().isReady("rewardedVideo")) {
    device.network2().show("rewardedVideo", AdCallbackhanler);
    return;
  }
  if (device.network3().isRewardedInterstitialReady()) {
    device.network3().showRewardedInterstitial();
    device.network3().loadRewardedInterstitial();
    return;
  }
  Msg_Toaster::ShowToastMessage("video not Available");
}

}  // namespace tempest
