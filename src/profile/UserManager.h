// The profile's manager: loads the profile once when it starts, holds it for the
// whole run (`profiles`) and writes it back under the settings key "mUser".
//
// Found through the registry (CSingleTons::sUserManager()); one of the start-up
// members the application root creates and keeps. Main thread only.
//
// Loading: no "mUser" gives a new profile (nothing is written until the first
// save). An "mUser" that is not a profile (not a text, not JSON, not a JSON object)
// is never lost: its value, of whatever kind, is copied to
// "mUser.unreadable.<ticks of the local clock>" and flushed, one log line says so,
// and the run continues with a new profile, saved as usual. If even that copy cannot
// be written, this run does not save over the stored value.
//
// Saves of one player action are one commit: the action opens a StoreBatch on the
// store (KeyValueStore.h) around its saves, as Get3ItemBooster does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/CSingleTons.h"
#include "profile/UserInformation.h"

namespace tempest {

class KeyValueStore;

class UserManager : public SingletonOf<UserManager> {
 public:
  static constexpr std::string_view kProfileKey = "mUser";
  static constexpr std::string_view kUnreadableKeyPrefix = "mUser.unreadable.";

  // A picture of scene data as this manager uses it: found by its name. The
  // renderer's own image handle joins it when pictures are drawn.
  struct Picture {
    std::string name;
  };

  // The live profile; the same object for the whole run once Init has run.
  UserInformation profiles;
  // Scene data: avatar pictures named by avatar id ("Avatar_20"), portraits named by
  // fighter member name.
  std::vector<Picture> mAvatarList;
  std::vector<Picture> mCharacterAvatarList;

  void Start() override { Init(); }
  void OnApplicationQuit() override { SaveData(); }

  // CheckDataFromMemories, then the report to the application root.
  void Init();
  void CheckDataFromMemories();
  // Writes the profile under "mUser" and flushes the store; false (logged) when it
  // could not be written. Inside a batch the flush comes at the batch's end.
  bool SaveData();

  // Booster operations; the entry is the booster's member name ("dame", "hitpoint",
  // "ki"). A value that is not one of the three boosters is logged and ignored.
  void Get3ItemBooster(Booster_Items booster);  // three uses, one commit
  void SetItemSelected(Booster_Items booster);  // saves
  void RemoveItemSelected(Booster_Items booster);
  void RemoveItemUsed(Booster_Items booster);  // one selected entry, then one owned use
  bool CheckOwnedItem(Booster_Items booster) const;
  bool CheckSeletedItem(Booster_Items booster) const;

  // The first portrait named exactly `id`, or nullptr. Valid while the list is unchanged.
  const Picture* GetCharacterAvatar(std::string_view id) const;

  // Clears the fighters of the next fight, the bracket and the winner, then saves.
  // The tournament's own fighter, opponent, flag and difficulty stay.
  void ResetTournamentData();

 private:
  KeyValueStore* store() const;
  bool keepStoredProfile_ = false;
};

// Saves the live profile if a UserManager is loaded; the profile's own operations
// call this. False when there is no manager or the save failed.
bool saveLiveProfile();

}  // namespace tempest
