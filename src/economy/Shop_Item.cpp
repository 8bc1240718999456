/*
 * Turns a press on an offer into a rewarded video and its payment. BuyItem opens the offer dialog,
 * whose callback records the currency and requests the ad; the VideoWatches message later pays
 * that currency and updates the shop's top bar.
 */
#include "economy/Shop_Item.h"

#include "economy/Shop.h"
#include "platform/app/Engine.h"
#include "profile/UserManager.h"
#include "services/Rewarded_Ad_Ref.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
struct ShopVideoChoice {
  bool iszeni = false;
};
}  // namespace

// One value per engine, shared by all offers, so it holds the choice of the offer whose callback
// ran last.
bool& Shop_Item::iszeni() { return Engine::current().state<ShopVideoChoice>().iszeni; }

void Shop_Item::Awake() {
  // The reward of a video this offer asked for arrives as a message on its object.
  onMessage("VideoWatches", [this](const MessageArgs&) { VideoWatches(); });
}

void Shop_Item::Start() {
  // listening_ keeps a repeated Start from adding a second listener, which would run BuyItem twice
  // per press.
  if (!btnBuy || listening_) return;
  listening_ = true;
  btnBuy->clickSound = [] {
    if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  };
  const Ref<Shop_Item> self(this);
  btnBuy->onClick.addListener([self] {
    if (self) self->BuyItem();
  });
}

void Shop_Item::UpdateInfo() {
  if (btnBuy) btnBuy->interactable = true;
}

void Shop_Item::BuyItem() {
  if (_buyType != BuyTypeStick::view_ads) return;
  DialogueManager* dialogs = sDialogueManager();
  if (!dialogs) return;
  const UIManager* ui = sUIManager();
  if (!ui || !ui->internetConnected) {
    dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", kOfflineText));
    return;
  }
  const bool zeni = _itemType == ItemTypeStick::zeni;
  dialogs->ShowDialogue(DialogueID::dialogue_watchads_shop,
                        DescriptionInfo("", "Watch short video to get " + std::to_string(quantity) +
                                                (zeni ? " Zeni" : " Diamond")));
  const Ref<Shop_Item> self(this);
  dialogs->CallBack2([self, zeni] {
    // Set before the ad is requested, because VideoWatches reads it to choose the currency.
    iszeni() = zeni;
    if (self) self->CallRewardedAd();
  });
}

void Shop_Item::CallRewardedAd() { ::tempest::CallRewardedAd(gameObject()); }

void Shop_Item::AdCallbackhanler(ShowResult result) { ::tempest::AdCallbackhanler(result); }

void Shop_Item::VideoWatches() {
  UserManager* users = sUserManager();
  if (!users) return;
  if (iszeni()) users->profiles.UpdateZeni(kZeniPaid);
  else users->profiles.UpdateDiamond(kDiamondPaid);
  // Called after the payment, so that the top bar reads the new balance.
  if (Shop* shop = sShop()) shop->UpdateTopBar();
}

}  // namespace tempest
