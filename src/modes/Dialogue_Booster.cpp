/*
 * Runs the booster dialog: UpdateInfo writes the owned counts and labels, and a click either
 * toggles a mark in the profile or leads to a rewarded video. The video path is asynchronous:
 * BoosterClick stores the booster's number in typewhich, CallRewardedAd sends the request, and the
 * later "VideoWatches" message grants the uses and refreshes the labels. The label text doubles as
 * the toggle's state, so each UpdateInfo also resets it.
 */
#include "modes/Dialogue_Booster.h"

#include <string>

#include "platform/log/Log.h"
#include "profile/UserManager.h"
#include "services/Rewarded_Ad_Ref.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
constexpr Booster_Items kBoosters[] = {Booster_Items::dame, Booster_Items::hitpoint, Booster_Items::ki};
}  // namespace

std::string_view Dialogue_Booster::OfferText(Booster_Items b) {
  switch (b) {
    case Booster_Items::dame: return "Watch ads to have +30% DMG for 3 matches!!";
    case Booster_Items::hitpoint: return "Watch ads to have +50% HP for 3 matches!!";
    case Booster_Items::ki: return "Watch ads to have FULL KI for 3 matches!!";
    default: return "";
  }
}

// Gathers one booster's widgets so the other methods can treat all three alike. Any pointer may be
// null, and callers test each before use.
Dialogue_Booster::Widgets Dialogue_Booster::WidgetsOf(Booster_Items b) const {
  switch (b) {
    case Booster_Items::dame:
      return {btnWatchAdsDame.get(), txtButtonWatchAdsDame.get(), txtItemDameRemain.get(), videoDame.get()};
    case Booster_Items::hitpoint:
      return {btnWatchAdsHP.get(), txtButtonWatchAdsHP.get(), txtItemHPRemain.get(), videoHp.get()};
    case Booster_Items::ki:
      return {btnWatchAdsKi.get(), txtButtonWatchAdsKi.get(), txtItemKiRemain.get(), videoKi.get()};
    default: return {nullptr, nullptr, nullptr, nullptr};
  }
}

void Dialogue_Booster::Awake() {
  const Ref<Dialogue_Booster> self(this);
  onMessage("VideoWatches", [self](const MessageArgs&) {
    if (self) self->VideoWatches();
  });
}

void Dialogue_Booster::Start() {
  if (UserManager* users = sUserManager()) users->profiles.mSelectedItem.mList.clear();
  if (btnFight) {
    btnFight->clickSound = [] {
      if (SoundManager* sound = sSoundManager()) sound->OnButtonFight();
    };
    btnFight->onClick.addListener([] {
      DialogueManager* dialogs = sDialogueManager();
      if (!dialogs) return;
      dialogs->HideDialogue();
      dialogs->DoCallBack();
    });
  }
  if (btnBack)
    btnBack->onClick.addListener([] {
      if (DialogueManager* dialogs = sDialogueManager()) dialogs->HideDialogue();
    });
  const Ref<Dialogue_Booster> self(this);
  for (Booster_Items b : kBoosters)
    if (Button* button = WidgetsOf(b).button)
      button->onClick.addListener([self, b] {
        if (self) self->BoosterClick(b);
      });
  UpdateInfo();
}

void Dialogue_Booster::OnEnable() { UpdateInfo(); }

void Dialogue_Booster::UpdateInfo() {
  const UserManager* users = sUserManager();
  if (!users) return;
  for (Booster_Items b : kBoosters) {
    const Widgets w = WidgetsOf(b);
    // The enum's name is the key under which the profile counts the item, so renaming an
    // enumerator changes the lookup.
    const int n = users->profiles.mOwnedItem.CountItem(enumName(b));
    if (w.count) w.count->text = "x" + std::to_string(n);
    // With 0 owned the row reads "x0" with the watch label and video mark; with 3 it reads "x3"
    // and "USE".
    if (n <= 0) {
      if (w.label) w.label->text = std::string(kWatchLabel);
      if (w.video) w.video->setActive(true);
    } else {
      if (w.video) w.video->setActive(false);
      if (w.label) w.label->text = "USE";
    }
  }
}

void Dialogue_Booster::BoosterClick(Booster_Items b) {
  UserManager* users = sUserManager();
  const Widgets w = WidgetsOf(b);
  if (!users || !w.label) return;
  // Ownership is read again from the profile rather than inferred from the label.
  if (users->profiles.mOwnedItem.CountItem(enumName(b)) <= 0) {
    const UIManager* ui = sUIManager();
    DialogueManager* dialogs = sDialogueManager();
    if (!dialogs) return;
    if (!ui || !ui->internetConnected) {
      dialogs->ShowDialogue(DialogueID::dialogue_ok,
                            DescriptionInfo{"", "Dont have internet connection! Please try later!"});
      return;
    }
    // VideoWatches reads 1, 2 and 3 as dame, hitpoint and ki, so this sum needs those enumerators
    // to have the values 0, 1 and 2.
    const int which = static_cast<int>(b) + 1;
    const Ref<Dialogue_Booster> self(this);
    auto watch = [self, which] {
      if (!self) return;
      // Set only when the video is really requested, so opening an offer and leaving it does not
      // change which booster a video pays for.
      self->typewhich = which;
      self->CallRewardedAd();
    };
    if (!dialogs->FindDialogue(DialogueID::dialogue_watchads_shop)) {
      watch();  // no offer dialog in this build of the menus: straight to the video
      return;
    }
    dialogs->ShowDialogue(DialogueID::dialogue_watchads_shop, DescriptionInfo{"", std::string(OfferText(b))});
    // The watch step goes to CallBack2, apart from the callback that the fight button runs through
    // DoCallBack.
    dialogs->CallBack2(watch);
    return;
  }
  // These strings must match the ones UpdateInfo writes; a label with any other text makes the
  // click do nothing.
  if (w.label->text == "USE") {
    w.label->text = "USED";
    users->SetItemSelected(b);
  } else if (w.label->text == "USED") {
    w.label->text = "USE";
    users->RemoveItemSelected(b);
  }
}

void Dialogue_Booster::CallRewardedAd() { tempest::CallRewardedAd(gameObject()); }

void Dialogue_Booster::VideoWatches() {
  Booster_Items b = Booster_Items::none;
  // The message handler passes on no booster, so typewhich alone decides the grant. Its initial 0
  // grants nothing.
  switch (typewhich) {
    case 1: b = Booster_Items::dame; break;
    case 2: b = Booster_Items::hitpoint; break;
    case 3: b = Booster_Items::ki; break;
    default: return;
  }
  if (UserManager* users = sUserManager()) users->Get3ItemBooster(b);
  // Refreshing after the grant turns a row at "x0" into "x3" with "USE", ready to be marked.
  UpdateInfo();
}

}  // namespace tempest
