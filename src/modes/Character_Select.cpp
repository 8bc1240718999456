/*
 * Derives a card's state from the fighter selection screen and the owned-hero list, either of
 * which may be absent. Refresh sets whether the button works and what it does, and that holds
 * until the next Refresh; Update redraws the frame, tag, lock and tint from the current selection
 * every frame.
 */
#include "modes/Character_Select.h"

#include "modes/SelectFighter.h"
#include "profile/UserManager.h"
#include "shell/SoundManager.h"

namespace tempest {

namespace {
const OwnedHero* owned() {
  const UserManager* users = CSingleTons::sUserManager();
  return users ? &users->profiles.mOwnedHero : nullptr;
}
}  // namespace

void Character_Select::Start() {
  firstTime = true;
  if (btn) {
    const Ref<Character_Select> self(this);
    btn->clickSound = [self] {
      const SelectFighter* select = sSelectFighter();
      // Tested at click time, because the highlight may have moved since Start installed this
      // sound.
      if (!self || (select && select->charSelected.get() == self.get())) return;
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
    };
  }
  Refresh();
}

void Character_Select::OnEnable() {
  // Start sets firstTime and refreshes by itself, so an enable before Start does nothing.
  if (firstTime) Refresh();
}

void Character_Select::Refresh() {
  if (!btn) return;
  SelectFighter* select = sSelectFighter();
  const OwnedHero* heroes = owned();
  bool clickable = false;
  if (select && select->isEnemyChoose) {
    clickable = IsRandom() || select->playerSelected.get() != this;
  } else if (heroes) {
    clickable = IsRandom() ? heroes->mList.size() > 1 : heroes->CheckIsOwned(char_id);
  }
  btn->interactable = clickable;
  // Clearing first keeps repeated refreshes from stacking listeners, which would select the card
  // several times per click. The highlighted card ends up with none.
  btn->onClick.removeAllListeners();
  if (select && select->charSelected.get() != this) {
    const Ref<Character_Select> self(this);
    btn->onClick.addListener([self] {
      SelectFighter* s = sSelectFighter();
      if (self && s) s->ChangeCharacterSelect(*self);
    });
  }
}

void Character_Select::Update() {
  const SelectFighter* select = sSelectFighter();
  const UserManager* users = sUserManager();
  const bool highlighted = select && select->charSelected.get() == this;
  if (imgFrame && imgFrame->activeSelf() != highlighted) imgFrame->setActive(highlighted);
  const bool tag = select && select->isEnemyChoose && select->playerSelected.get() == this;
  if (imgTag && imgTag->activeSelf() != tag) imgTag->setActive(tag);
  // Without a user manager no card shows as locked.
  const bool locked = !IsRandom() && users && !users->profiles.mOwnedHero.CheckIsOwned(char_id);
  if (imgLock && imgLock->activeSelf() != locked) imgLock->setActive(locked);
  if (!img_avatar || IsRandom()) return;
  const bool current = users && users->profiles.mPlayerChar == char_id;
  const bool clickable = btn && btn->interactable;
  img_avatar->color = !clickable && !current ? disable_color : normal_color;
}

}  // namespace tempest
