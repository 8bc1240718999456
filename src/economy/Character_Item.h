// One entry of the character store: a fighter's picture, name and price, and the
// button that buys it (or, for the wheel's prize, leads to the lucky spin).
//
// Filled from its CharacterItemInfo each time the store is shown (UpdateInfo), so
// that ownership gained elsewhere (the wheel, the daily rewards) shows: an owned
// entry hides its price and its button is not pressable.
#pragma once

#include <array>
#include <string>

#include "foundation/CSingleTons.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

// One store entry (scene data).
struct CharacterItemInfo {
  std::string id;         // the fighter's member name ("ozzi")
  std::string char_name;  // the display name
  BuyTypeStick _buyType = BuyTypeStick::zeni;  // zeni, diamond or lucky_spin
  float price = 0;        // whole numbers, in the currency of _buyType; unused for lucky_spin
  TexturePtr img;         // the entry's picture
};

class Character_Item : public ComponentOf<Character_Item, CSingleTons> {
 public:
  static constexpr const char* kUnlockedText = "You have unlocked a new warrior!!";
  static constexpr const char* kLuckySpinLabel = "LUCKY SPIN";

  CharacterItemInfo _charInfo;
  BuyTypeStick _buyType = BuyTypeStick::zeni;
  // Scene data.
  Ref<Text> txtName, txtPrice, txtPriceUSD;
  std::array<Ref<GameObject>, 2> mBuyTypeIcons;  // by BuyTypeStick value: 0 zeni, 1 diamond
  Ref<GameObject> priceObj;                      // the whole price area
  Ref<GameObject> price_ZD;                      // the currency icon with txtPrice
  Ref<GameObject> objSoldOut;                    // shown instead of the price once owned
  Ref<Button> btnBuy;
  Ref<Image> imgHolder;

  void Start() override;

  void UpdateInfo(const CharacterItemInfo& info);
  void ShowBuyType();
  static bool CheckUnlocked(const std::string& id);
  // The press of btnBuy (after its click sound).
  void BuyCharItem();
  void ShowSoldOut();

 private:
  bool listening_ = false;
};

}  // namespace tempest
