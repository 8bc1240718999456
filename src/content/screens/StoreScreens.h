// The economy's store screens (character store, shop, black market) and the profile
// page: their builders are declared with the other menu screens (MenuScreens.h);
// this header holds the scene data they read.
#pragma once

#include <span>

#include "foundation/Enums.h"

namespace tempest {

// One character store entry's price (scene data): the fighter, how it is obtained
// and the price in that currency (unused for the lucky spin's prize).
struct StorePrice {
  CharacterIDs id;
  BuyTypeStick buyType;
  int price;
};

// One entry per playable fighter, in the store's order.
std::span<const StorePrice> StorePrices();

// The shop's two offers: what each names in its text.
inline constexpr int kShopZeniQuantity = 20;
inline constexpr int kShopDiamondQuantity = 5;

}  // namespace tempest
