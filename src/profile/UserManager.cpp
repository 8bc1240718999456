/*
 * Loads the profile from the settings store at start-up, keeps it in memory and writes it back
 * whole on each save. Loading and saving share one flag, which blocks saves when an unreadable
 * stored profile could not be copied elsewhere. Booster methods first turn the enum value into a
 * name, and a value without one changes nothing.
 */
#include "profile/UserManager.h"

#include <optional>

#include "foundation/StartupRoot.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace tempest {

UserManager* CSingleTons::sUserManager() { return UserManager::Instance(); }

namespace {

std::optional<std::string_view> boosterName(Booster_Items booster) {
  switch (booster) {
    case Booster_Items::dame:
    case Booster_Items::hitpoint:
    case Booster_Items::ki:
      return enumName(booster);
    default:
      Log::warning("UserManager: " + std::to_string(static_cast<int>(booster)) + " is not a booster; ignored");
      return std::nullopt;
  }
}

}  // namespace

// Lets the profile's own operations save without holding a pointer to their manager. With no
// manager the change stays in memory and the caller gets false.
bool saveLiveProfile() {
  UserManager* manager = CSingleTons::sUserManager();
  if (!manager) {
    Log::warning("no UserManager is loaded: the profile change is not saved");
    return false;
  }
  return manager->SaveData();
}

KeyValueStore* UserManager::store() const { return Engine::exists() ? Engine::current().store() : nullptr; }

void UserManager::Init() {
  // Loading comes first, so the profile is already in place when the root hears that this member
  // is ready.
  CheckDataFromMemories();
  reportStartupComplete(gameObject());
}

void UserManager::CheckDataFromMemories() {
  // Both members are reset before anything can fail, so each early return below leaves a usable
  // new profile, and a repeated load does not inherit an old save block.
  profiles = UserInformation();
  keepStoredProfile_ = false;
  KeyValueStore* kv = store();
  if (!kv) {
    Log::warning("UserManager: no settings store is open; a new profile is used and it cannot be saved");
    return;
  }
  if (!kv->hasKey(kProfileKey)) return;

  // A value that gives no text and a text that gives no profile both fall through to the copying
  // below.
  if (std::optional<std::string> text = kv->getString(kProfileKey))
    if (auto read = UserInformation::CreateFromJson(*text)) {
      profiles = std::move(*read);
      return;
    }

  // Not a profile (not JSON, not an object, or not a text at all): the stored value is
  // copied as it is, whatever its kind, and the run goes on with a new profile.
  std::string backupKey = std::string(kUnreadableKeyPrefix) + std::to_string(Engine::current().clock().now());
  // If `mUser.unreadable.700` is taken, the next try is `mUser.unreadable.700.1`. The clock is
  // read again on each pass, so the ticks may have moved on as well.
  for (int n = 1; kv->hasKey(backupKey); ++n)
    backupKey = std::string(kUnreadableKeyPrefix) + std::to_string(Engine::current().clock().now()) + "." +
                std::to_string(n);
  // The copy counts only once it is flushed; until then the original may be the sole durable one,
  // so a failure of either step blocks saving.
  if (kv->copyKey(kProfileKey, backupKey) && kv->flush()) {
    Log::warning("UserManager: the saved profile is not a readable profile; it is kept under \"" + backupKey +
                 "\" and a new profile is used");
  } else {
    keepStoredProfile_ = true;
    Log::error("UserManager: the saved profile is not a readable profile and could not be kept under another key; "
               "a new profile is used and will not be saved over it in this run");
  }
}

bool UserManager::SaveData() {
  KeyValueStore* kv = store();
  if (!kv) {
    Log::warning("UserManager: no settings store is open; the profile is not saved");
    return false;
  }
  // The block lasts until the profile is loaded again, and it also covers the save made on
  // quitting.
  if (keepStoredProfile_) {
    Log::warning("UserManager: not saving over the stored profile that could not be kept (see above)");
    return false;
  }
  if (kv->setString(kProfileKey, profiles.SaveToString()) && kv->flush()) return true;
  Log::error("UserManager: the profile could not be saved");
  return false;
}

void UserManager::Get3ItemBooster(Booster_Items booster) {
  auto name = boosterName(booster);
  if (!name) return;
  // Each AddNewItem call saves by itself. The batch lives until the method returns, so those three
  // saves reach the store as one commit.
  StoreBatch batch(store());  // the three uses are bought together
  for (int i = 0; i < 3; ++i) profiles.mOwnedItem.AddNewItem(*name);
}

void UserManager::SetItemSelected(Booster_Items booster) {
  if (auto name = boosterName(booster)) profiles.mSelectedItem.AddNewItem(*name);
}

void UserManager::RemoveItemSelected(Booster_Items booster) {
  if (auto name = boosterName(booster)) profiles.mSelectedItem.RemoveItem(*name);
}

void UserManager::RemoveItemUsed(Booster_Items booster) {
  if (auto name = boosterName(booster)) {
    // Neither removal saves, unlike the adding methods; the use is stored as spent at the next
    // save.
    profiles.mSelectedItem.RemoveItem(*name);
    profiles.mOwnedItem.RemoveItem(*name);
  }
}

bool UserManager::CheckOwnedItem(Booster_Items booster) const {
  auto name = boosterName(booster);
  return name && profiles.mOwnedItem.CountItem(*name) > 0;
}

bool UserManager::CheckSeletedItem(Booster_Items booster) const {
  auto name = boosterName(booster);
  return name && profiles.mSelectedItem.CountItem(*name) > 0;
}

const UserManager::Picture* UserManager::GetCharacterAvatar(std::string_view id) const {
  for (const Picture& p : mCharacterAvatarList)
    if (p.name == id) return &p;
  return nullptr;
}

void UserManager::ResetTournamentData() {
  profiles.mPlayerChar.clear();
  profiles.mEnemyChar.clear();
  profiles.semifinal.clear();
  profiles.final.clear();
  profiles.winner.clear();
  profiles.groupSemiFinal.clear();
  profiles.groupFinal.clear();
  // One save follows all the clearing, so a half-cleared bracket is never written from here.
  SaveData();
}

}  // namespace tempest
