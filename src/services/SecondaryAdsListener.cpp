// Network 3 (see SecondaryAdsListener.h).
#include "services/SecondaryAdsListener.h"

#include <charconv>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "services/Rewarded_Ad_Ref.h"

namespace tempest {

void SecondaryAdsListener::Start() {
  TextEventAdNetwork& network = Device::get().network3();
  network.setSdkKey(sdkKey);
  network.initialize();
  network.loadRewardedInterstitial();
  // The network keeps this function, so it captures a checked reference: an event arriving after
  // this object is gone is dropped.
  Ref<SecondaryAdsListener> self(this);
  network.setEventListener([self](const std::string& event) {
    if (SecondaryAdsListener* live = self.get()) live->OnAdEvent(event);
  });
  network.preloadInterstitial();
}

void SecondaryAdsListener::OnDestroy() {
  // An object that never started registered no receiver; clearing here regardless could remove the
  // one another instance had set.
  if (isStarted()) Device::get().network3().setEventListener({});
}

void SecondaryAdsListener::OnAdEvent(const std::string& event) {
  TextEventAdNetwork& network = Device::get().network3();
  if (event.find("REWARDAPPROVEDINFO") != std::string::npos) {
    // The amount is read for the log only; the screen's own reward is what is paid.
    const std::size_t bar = event.find('|');
    long amount = 0;
    // Without a bar the range is empty and from_chars reports an error. "REWARDAPPROVEDINFO|25"
    // reads 25; "|2.5" stops at the dot, short of the end, and counts as unreadable. Either way
    // the reward below is still delivered.
    const char* first = bar == std::string::npos ? event.data() + event.size() : event.data() + bar + 1;
    const auto [end, error] = std::from_chars(first, event.data() + event.size(), amount);
    if (error != std::errc() || end != event.data() + event.size())
      Log::info("network 3: reward event without a readable amount: " + event);
    else
      Log::info("network 3: reward approved, amount " + std::to_string(amount));
    network.loadRewardedInterstitial();
    Rewarded_Ad_Ref::DeliverVideoWatches();
  }
  if (event == "LOADFAILED") network.loadRewardedInterstitial();
}

}  // namespace tempest
