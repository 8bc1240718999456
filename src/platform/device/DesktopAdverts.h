// The desktop backends of the three advertising networks (AdNetworks.h), played by
// the device system (Device.h). Their event texts and messages:
//   network 1: failed-to-load "No fill from the desktop network (fails-to-load)";
//              rewarded("coins", rewardAmount) just before closed.
//   network 2: ready once initialized and `loadSeconds` have passed; the placement
//              "rewardedVideo" plays a rewarded video, any other an interstitial.
//   network 3: "LOADEDREWARDED", "LOADFAILED", "LOADEDINTER", "LOADFAILEDINTER",
//              "DISPLAYEDREWARDED", "REWARDAPPROVEDINFO|<amount>", "HIDDENREWARDED",
//              "DISPLAYEDINTER", "HIDDENINTER".
// A load while one is under way, or while a unit is loaded, does nothing.
#pragma once

#include <memory>

#include "platform/device/AdNetworks.h"

namespace tempest {

class Device;

std::unique_ptr<UnitAdNetwork> makeDesktopUnitNetwork(Device& device);
std::unique_ptr<PlacementAdNetwork> makeDesktopPlacementNetwork(Device& device);
std::unique_ptr<TextEventAdNetwork> makeDesktopTextEventNetwork(Device& device);

}  // namespace tempest
