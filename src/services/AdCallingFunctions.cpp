// Interstitials on panels (see AdCallingFunctions.h).
#include "services/AdCallingFunctions.h"

#include "platform/core/EngineContext.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "services/AdsBootstrap.h"

namespace tempest {

void AdCallingFunctions::OnEnable() {
  if (EngineContext::current().scenes().activeScene().name() == "Service") return;
  // A missing instance counts as network 1 having nothing, so outside the pause panel the other
  // networks still get their turn.
  AdsBootstrap* network1 = AdsBootstrap::Instance();
  // This query also starts a load when no interstitial is ready, which can serve a later panel.
  const bool network1Has = network1 != nullptr && network1->HasNetworkInterstitial();
  if (isPuase) {
    if (network1Has) network1->ShowInterstialAd();
    return;
  }
  Device& device = Device::get();
  if (network1Has) {
    network1->ShowInterstialAd();
  } else if (device.network2().isReady()) {
    device.network2().show();
  } else if (device.network3().hasPreloadedInterstitial()) {
    device.network3().showInterstitial();
  } else {
    // Nothing is shown this time; the preload is for a later enabling.
    device.network3().preloadInterstitial();
  }
}

}  // namespace tempest
