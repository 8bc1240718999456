/*
 * Runs the store screen: it builds the entries from charInfos, passes balance and ownership
 * changes on to the profile, and keeps the top bar, title and fighter displays in step with them.
 * prevZ and prevD hold the last settled balances. A change updates the profile first and then
 * starts a routine that counts from those values to the new ones, and UpdateTopBar ends the count
 * by making the new balances the settled ones.
 */
#include "economy/Character_Store.h"

#include <string>

#include "economy/CurrencyCount.h"
#include "match/CharacterMainManager.h"
#include "modes/ScreenCover.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

namespace tempest {

Character_Store* CSingleTons::sCharacter_Store() { return Character_Store::Instance(); }

namespace {

// Reads the target balance anew every frame and tests the store reference after each wait, since
// the screen may be gone by then. Falling from 1000 to 400 zeni, the bar shows 700 after 0.25 s:
// 1000 + (400 - 1000) * 0.5.
Routine CountTopBar(Ref<Character_Store> store) {
  double elapsed = 0;
  while (store && elapsed < CurrencyCount::kDuration) {
    const UserManager* users = CSingleTons::sUserManager();
    if (!users) break;
    if (store->txtZeni)
      store->txtZeni->text = std::to_string(CurrencyCount::shown(store->prevZ, users->profiles.mZeni, elapsed));
    if (store->txtDiamond)
      store->txtDiamond->text =
          std::to_string(CurrencyCount::shown(store->prevD, users->profiles.mDiamond, elapsed));
    elapsed += Time::deltaTime();
    co_await WaitForEndOfFrame();
  }
  if (store) store->UpdateTopBar();
}

}  // namespace

void Character_Store::Start() {
  CreateShop();
  if (scrollBar) {
    const Ref<Character_Store> self(this);
    scrollBar->onValueChanged.addListener([self](float value) {
      if (self) self->DisplayCharCam(value);
    });
  }
}

void Character_Store::OnShown(const ScreenShown& shown) {
  CoverScreensBelow(gameObject());
  CreateShop();  // a screen shown before it first started makes its entries now
  UpdateTopBar();
  UpdateCharacterStore();
  UpdateTitle();
  // Coming back from the wheel returns before the loop below, so the fighter displays keep the on
  // and off states they had when the player left.
  if (shown.by == ScreenShown::By::returned && FormatString(shown.previous) == FormatString("luckyspin")) {
    UpdateItemLuckySpinInfo();
    return;
  }
  for (int i = 0; i < kVisibleDisplays; ++i) SetDisplay(i, true);
}

void Character_Store::CreateShop() {
  // created_ is set only once the template and the panel are both present, so a call that comes
  // too early can be repeated later with effect.
  if (created_ || !charItemPre || !panel_Item) return;
  created_ = true;
  for (const CharacterItemInfo& info : charInfos) {
    Character_Item& item = charItemPre(*panel_Item, info);
    item.UpdateInfo(info);
    charItems.emplace_back(&item);
  }
}

void Character_Store::UpdateTopBar() {
  const UserManager* users = sUserManager();
  if (!users) return;
  // A count still running would overwrite the exact numbers on its next frame, so it is stopped
  // first.
  stopCoroutine(counting_);
  counting_ = {};
  prevZ = users->profiles.mZeni;
  prevD = users->profiles.mDiamond;
  if (txtZeni) txtZeni->text = std::to_string(prevZ);
  if (txtDiamond) txtDiamond->text = std::to_string(prevD);
}

void Character_Store::UpdateInfo() {
  // prevZ and prevD are not touched here: a change made during a count starts again from the last
  // settled balances.
  stopCoroutine(counting_);
  counting_ = startCoroutine(CountTopBar(Ref<Character_Store>(this)));
}

void Character_Store::UpdateZeni(std::int32_t value) {
  if (UserManager* users = sUserManager()) users->profiles.UpdateZeni(value);
  UpdateInfo();
}

void Character_Store::UpdateDiamond(std::int32_t value) {
  if (UserManager* users = sUserManager()) users->profiles.UpdateDiamond(value);
  UpdateInfo();
}

void Character_Store::AddNewCharUnlocked(const std::string& id) {
  if (UserManager* users = sUserManager()) users->profiles.mOwnedHero.AddNewCharacter(id);
  UpdateTitle();
}

void Character_Store::UpdateTitle() {
  const UserManager* users = sUserManager();
  if (!txtTitle || !users) return;
  txtTitle->text = "UNLOCK CHARACTER: " + std::to_string(users->profiles.mOwnedHero.mList.size()) + "/" +
                   std::to_string(charInfos.size());
}

void Character_Store::UpdateCharacterStore() {
  for (const Ref<Character_Item>& item : charItems)
    if (item) item->UpdateInfo(item->_charInfo);
}

void Character_Store::UpdateItemLuckySpinInfo() {
  for (const Ref<Character_Item>& item : charItems) {
    if (!item || item->_buyType != BuyTypeStick::lucky_spin) continue;
    // Refills from the scene's list, not from the entry's own copy. The first wheel entry takes
    // the first wheel info, and the search ends there.
    for (const CharacterItemInfo& info : charInfos)
      if (info._buyType == BuyTypeStick::lucky_spin) {
        item->UpdateInfo(info);
        break;
      }
    return;
  }
}

// Moves a window of five displays by switching its edges. At 0.2 the first larger step is number
// 2, so display 2 goes on and 7 off, then 1 off and 6 on, which leaves 2 to 6 as the window. From
// the last step onwards the window is 10 to 14.
void Character_Store::DisplayCharCam(float value) {
  if (value < kScrollSteps[0]) {
    ShowWhenScrollLeftChar(0);
    return;
  }
  for (int k = 1; k <= 9; ++k)
    if (value < kScrollSteps[k]) {
      ShowWhenScrollLeftChar(k);
      ShowWhenScrollRightChar(k - 1);
      return;
    }
  ShowWhenScrollRightChar(9);
}

void Character_Store::ShowWhenScrollLeftChar(int index) {
  SetDisplay(index, true);
  SetDisplay(index + kVisibleDisplays, false);
}

void Character_Store::ShowWhenScrollRightChar(int index) {
  SetDisplay(index, false);
  SetDisplay(index + kVisibleDisplays, true);
}

void Character_Store::SetDisplay(int index, bool on) {
  // The scroll code passes index + 5 without checking the number of entries, so positions past the
  // end are dropped here.
  if (index < 0 || static_cast<std::size_t>(index) >= charInfos.size()) return;
  CharacterMainManager* displays = sCharactersCamManager();
  const auto id = parseEnum<CharacterIDs>(charInfos[static_cast<std::size_t>(index)].id);
  if (!displays || !id) return;
  if (CharacterCam* cam = displays->GetCharacterCam(*id)) cam->CharacterCamStatus(on);
}

}  // namespace tempest
