/*
 * Gives a button a press that shows a description. Start attaches Open through CreateEvent, and
 * Open has UpdateDescription refresh detail before choosing a dialog. That field links the two:
 * filled, it supplies the text; empty, it leads to the warning.
 */
#include "shell/DialogButtonHandle.h"

#include <utility>

#include "platform/app/Engine.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"

namespace tempest {

namespace {

// Compares enum positions with both ends included, so it depends on the order of ItemIDs: an id
// inserted between the two is looked up as well.
bool describedById(ItemIDs id) {
  const auto v = static_cast<std::int32_t>(id);
  return v >= static_cast<std::int32_t>(ItemIDs::singleplay) && v <= static_cast<std::int32_t>(ItemIDs::mapSahara);
}

// The profile's map choice as an item id; unchanged for a value with no map.
ItemIDs mapOfProfile(std::int32_t chosen, ItemIDs otherwise) {
  switch (chosen) {
    case 0: return ItemIDs::mapDunmere;
    case 1: return ItemIDs::mapSahara;
    case 2: return ItemIDs::mapVellis;
    case 3: return ItemIDs::mapKorvath;
    default: return otherwise;
  }
}

}  // namespace

void DialogButtonHandle::Awake() {
  if (!mButton) mButton = gameObject().getComponent<Button>();
}

void DialogButtonHandle::Start() {
  if (!mButton) mButton = gameObject().getComponent<Button>();
  if (dialogName == DialogueID::none) {
    if (DialogueManager* dialogs = sDialogueManager()) dialogs->ShowDialogue(DialogueID::warning);
    return;
  }
  const Ref<DialogButtonHandle> self(this);
  CreateEvent([self] {
    if (self) self->Open();
  });
}

void DialogButtonHandle::CreateEvent(std::function<void()> callback) {
  if (!callback || !mButton) return;
  mButton->clickSound = [] {
    if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  };
  mButton->onClick.addListener(std::move(callback));
}

void DialogButtonHandle::UpdateDescription() {
  if (!describedById(mapSelected)) return;
  // The profile's map overwrites mapSelected itself, so a later choice outside 0 to 3 keeps the
  // map found last.
  if (isWaitingRoom)
    if (const UserManager* users = sUserManager()) mapSelected = mapOfProfile(users->profiles.mMapSelected, mapSelected);
  const ItemDescriptions& items = Engine::current().state<ItemDescriptions>();
  // With no list function, no list or no entry, found ends up null.
  const Description* list = items.list ? items.list() : nullptr;
  const DescriptionDetail* found = list ? list->GetDetail(mapSelected) : nullptr;
  // The entry is copied, so detail does not depend on the list staying alive. The reset drops the
  // text of an earlier lookup, which would otherwise describe the wrong map.
  if (found) detail = *found;
  else detail.reset();
}

void DialogButtonHandle::Open() {
  UpdateDescription();
  DialogueManager* dialogs = sDialogueManager();
  if (!dialogs) return;
  if (detail) dialogs->ShowDialogue(dialogName, detail->enghlish);
  else dialogs->ShowDialogue(DialogueID::warning);
}

}  // namespace tempest
