// What both result dialogs share: their messages, the rebirth for diamonds and the
// checks before a rewarded video.
#pragma once

#include <string>

#include "match/CGame.h"
#include "fighter/Character.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest::result {

inline constexpr const char* kNoInternet = "Dont have internet connection! Please try later!";
inline constexpr const char* kNotEnoughDiamond = "You're not enough diamond!!";
inline constexpr std::int32_t kRebirthPrice = 5;
inline constexpr float kRebirthByDiamondRate = 0.5f;
inline constexpr float kRebirthByVideoRate = 0.2f;

inline void message(const std::string& text) {
  if (DialogueManager* dialogs = CSingleTons::sDialogueManager())
    dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo{"", text});
}

// Whether the device is connected; otherwise the no-connection message.
inline bool connected() {
  const UIManager* ui = CSingleTons::sUIManager();
  if (ui && ui->internetConnected) return true;
  message(kNoInternet);
  return false;
}

// Whether the player's fighter of the running fight has been reborn once already.
inline bool playerReborn() {
  const CGame* game = CSingleTons::sGame();
  return game && game->myCharacter && game->myCharacter->animationController.isDead;
}

// The rebirth for diamonds: with enough, the fighter is revived, the diamonds spent
// (one save) and true returned; else the not-enough message, nothing spent.
inline bool rebornByDiamond() {
  UserManager* users = CSingleTons::sUserManager();
  CGame* game = CSingleTons::sGame();
  if (!users || !game || !game->myCharacter) return false;
  if (users->profiles.mDiamond < kRebirthPrice) {
    message(kNotEnoughDiamond);
    return false;
  }
  game->RebornMyCharacter(kRebirthByDiamondRate);
  users->profiles.UpdateDiamond(-kRebirthPrice);
  return true;
}

}  // namespace tempest::result
