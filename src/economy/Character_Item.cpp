/*
 * Shows one fighter for sale and carries out its purchase. UpdateInfo copies the entry's data into
 * the widget and sets its look from the profile's ownership; the press then works from that copy,
 * so the price charged is the one last shown. Balances and ownership are changed through
 * Character_Store, which also refreshes its top bar and title, while dialogs report the outcome.
 */
#include "economy/Character_Item.h"

#include <cmath>

#include "economy/Character_Store.h"
#include "platform/app/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

void Character_Item::Start() {
  // Without the listening_ flag a second Start would add a second listener, and one press would
  // run the purchase twice.
  if (!btnBuy || listening_) return;
  listening_ = true;
  btnBuy->clickSound = [] {
    if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  };
  const Ref<Character_Item> self(this);
  btnBuy->onClick.addListener([self] {
    if (self) self->BuyCharItem();
  });
}

bool Character_Item::CheckUnlocked(const std::string& id) {
  const UserManager* users = sUserManager();
  return users && users->profiles.mOwnedHero.CheckIsOwned(id);
}

// `info` may be this entry's own _charInfo, as when the store refreshes its list, so nothing may
// clear that member before `info` has been read.
void Character_Item::UpdateInfo(const CharacterItemInfo& info) {
  const bool owned = CheckUnlocked(info.id);
  if (btnBuy) btnBuy->interactable = !owned;
  if (priceObj) priceObj->setActive(!owned);
  if (objSoldOut) objSoldOut->setActive(owned);
  _charInfo = info;
  _buyType = info._buyType;
  // Reads _buyType, so it has to follow the assignment above.
  ShowBuyType();
  if (txtName) txtName->text = info.char_name;
  if (info._buyType == BuyTypeStick::lucky_spin) {
    if (txtPriceUSD) txtPriceUSD->text = kLuckySpinLabel;
  } else if (txtPrice) {
    // Rounded to a whole number before printing: 2500.0f shows as "2500", where std::to_string on
    // the float would add six decimals.
    txtPrice->text = std::to_string(static_cast<long long>(std::lround(info.price)));
  }
  if (imgHolder) {
    imgHolder->picture = info.img;
    if (info.img) imgHolder->setNativeSize();
  }
}

void Character_Item::ShowBuyType() {
  const bool currency = _buyType == BuyTypeStick::zeni || _buyType == BuyTypeStick::diamond;
  if (price_ZD) price_ZD->setActive(currency);
  if (txtPriceUSD) txtPriceUSD->gameObject().setActive(!currency);
  if (!currency) return;
  // The enum value doubles as the icon's index, so exactly the icon of the current currency stays
  // on.
  for (std::size_t i = 0; i < mBuyTypeIcons.size(); ++i)
    if (mBuyTypeIcons[i]) mBuyTypeIcons[i]->setActive(static_cast<int>(i) == static_cast<int>(_buyType));
}

void Character_Item::ShowSoldOut() {
  if (priceObj) priceObj->setActive(false);
  if (objSoldOut) objSoldOut->setActive(true);
  if (btnBuy) btnBuy->interactable = false;
}

void Character_Item::BuyCharItem() {
  UserManager* users = sUserManager();
  DialogueManager* dialogs = sDialogueManager();
  Character_Store* store = sCharacter_Store();
  if (!users || !store) return;
  // The same rounding as in UpdateInfo, so the amount taken equals the amount displayed.
  const std::int32_t price = static_cast<std::int32_t>(std::lround(_charInfo.price));
  UserInformation& profile = users->profiles;

  switch (_buyType) {
    case BuyTypeStick::zeni:
    case BuyTypeStick::diamond: {
      const bool zeni = _buyType == BuyTypeStick::zeni;
      // A balance equal to the price is enough: with 500 zeni a price of 500 goes through and
      // leaves 0.
      if (price > (zeni ? profile.mZeni : profile.mDiamond)) {
        if (dialogs)
          dialogs->ShowDialogue(zeni ? DialogueID::dialogue_warningzenipack : DialogueID::dialogue_warningdiamondpack);
        return;
      }
      // The spending and the new fighter are one commit: a kill leaves both or neither.
      {
        // The inner braces end the batch before the success dialog opens.
        StoreBatch batch(Engine::exists() ? Engine::current().store() : nullptr);
        if (zeni) store->UpdateZeni(-price);
        else store->UpdateDiamond(-price);
        ShowSoldOut();
        store->AddNewCharUnlocked(_charInfo.id);
      }
      if (dialogs) dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", kUnlockedText));
      return;
    }
    case BuyTypeStick::lucky_spin:
      if (!dialogs) return;
      dialogs->ShowDialogue(DialogueID::dialogue_gospin);
      dialogs->CallBack([] {
        if (UIManager* ui = sUIManager()) ui->NextScreen(ButtonID::luckyspin);
      });
      return;
    default:
      return;
  }
}

}  // namespace tempest
