// The shop screen (registry accessor sShop): the two balances in a top bar and the
// offers that pay zeni or diamonds for a rewarded video. Each showing sets the top
// bar exactly and makes every offer pressable.
#pragma once

#include <vector>

#include "economy/Shop_Item.h"
#include "shell/UIScreen.h"

namespace tempest {

class Shop : public SingletonOf<Shop, UIScreen> {
 public:
  // Scene data.
  Ref<Text> txtZeni, txtDiamond;
  std::vector<Ref<Shop_Item>> shopItems;

  std::int32_t prevZ = 0, prevD = 0;

  void OnShown(const ScreenShown& shown) override;
  void UpdateTopBar();
  void UpdateShop();
};

}  // namespace tempest
