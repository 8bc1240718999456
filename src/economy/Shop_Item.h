// One offer of the shop: watch a rewarded video, get zeni or diamonds. Each video
// watched to the end pays again (the offers keep no state); the amounts paid are
// fixed (kZeniPaid, kDiamondPaid) whatever the offer's text names.
#pragma once

#include <string>

#include "foundation/CSingleTons.h"
#include "platform/device/AdNetworks.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class Shop_Item : public ComponentOf<Shop_Item, CSingleTons> {
 public:
  static constexpr std::int32_t kZeniPaid = 20;
  static constexpr std::int32_t kDiamondPaid = 5;
  static constexpr const char* kOfflineText = "Dont have internet connection! Please try later!";

  // Scene data.
  std::string id;
  ItemTypeStick _itemType = ItemTypeStick::zeni;
  BuyTypeStick _buyType = BuyTypeStick::view_ads;
  std::int32_t quantity = 0;  // only named in the offer's text
  Ref<Button> btnBuy;
  Ref<Text> txtPrice;

  // Which offer the running video pays for: the last one that asked for a video.
  // Per engine, like every other piece of game state.
  static bool& iszeni();

  void Awake() override;
  void Start() override;

  void UpdateInfo();
  // The press of btnBuy.
  void BuyItem();
  void CallRewardedAd();
  void AdCallbackhanler(ShowResult result);
  // The video was watched to the end: pay.
  void VideoWatches();

 private:
  bool listening_ = false;
};

}  // namespace tempest
