/*
 * Turns a button's id into its press handler. Start finds the button if the scene named none,
 * GetCallback chooses the action, and CreateEvent attaches it together with the sound. Actions
 * that need a manager look it up at each press, not at Start, so a button may start before the
 * managers do.
 */
#include "shell/ButtonHandle.h"

#include <utility>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {

std::function<void()> show(ButtonID id) {
  return [id] {
    if (UIManager* ui = CSingleTons::sUIManager()) ui->NextScreen(id);
  };
}

std::function<void()> open(DialogueID id) {
  return [id] {
    if (DialogueManager* dialogs = CSingleTons::sDialogueManager()) dialogs->ShowDialogue(id);
  };
}

constexpr const char* kResetQuestion = "You have change Tournament difficulty!! Do you want to reset Tournament!!";

// A registered tournament goes on where it stands, unless its difficulty was changed:
// then the player is asked whether to reset it. Everything else picks fighters.
void selectFighterOrTournament() {
  UIManager* ui = CSingleTons::sUIManager();
  UserManager* users = CSingleTons::sUserManager();
  if (!ui) return;
  // Without a user manager there is no profile to consult, so this too leads to fighter selection.
  if (!users || !users->profiles.mIsTournamentRegisted || users->profiles.mSelectedMode.mode_id != Mode::tournament) {
    ui->NextScreen(ButtonID::selectfighter);
    return;
  }
  UserInformation& p = users->profiles;
  if (p.mSelectedMode.currDiff.difficulty_id != p.mDiffCurrentTournament) {
    DialogueManager* dialogs = CSingleTons::sDialogueManager();
    if (!dialogs) return;
    dialogs->ShowDialogue(DialogueID::dialogue_quitgame, DescriptionInfo("", kResetQuestion));
    // Nothing is reset yet: the work waits in the dialog's callback. That runs later, so it looks
    // the managers up again instead of capturing the pointers above.
    dialogs->CallBack([] {
      if (UserManager* profile = CSingleTons::sUserManager()) {
        // Left true, the flag would send the next press back to the difficulty comparison.
        profile->profiles.mIsTournamentRegisted = false;
        profile->ResetTournamentData();
      }
      if (UIManager* screens = CSingleTons::sUIManager()) screens->NextScreen(ButtonID::selectfighter);
    });
    return;
  }
  // The tournament's saved pair becomes the current pair before the switch, so whatever NextScreen
  // runs already finds it.
  p.mPlayerChar = p.mCurrentCharTour;
  p.mEnemyChar = p.mCurrentEnemyTour;
  ui->NextScreen(ButtonID::world_tournament);
}

}  // namespace

std::function<void()> ButtonHandle::GetCallback() const {
  switch (mType) {
    case ButtonID::back:
      return [] {
        if (UIManager* ui = sUIManager()) ui->BackToPrevious();
      };
    case ButtonID::home:
      return [] { Log::info("Load Home"); };
    case ButtonID::leaderboard:
      // An empty lambda still counts as an action, unlike the {} of the default case, so
      // CreateEvent attaches the click sound.
      return [] {};
    case ButtonID::rate_app:
      // The identifier is copied when the action is made; changing packageName afterwards does not
      // affect the link.
      return [id = packageName] { Device::get().urls().open("market://details?id=" + id); };
    case ButtonID::selectfighter:
      return &selectFighterOrTournament;
    case ButtonID::choose_map:
      return [] {
        if (UIManager* ui = sUIManager()) {
          ui->NextScreen(ButtonID::home);
          ui->NextScreen(ButtonID::choose_map);
        }
      };
    case ButtonID::detail_profile:
      return show(ButtonID::profile);
    case ButtonID::select_avatar:
      return open(DialogueID::dialogue_selectavatar);
    case ButtonID::daily_mission:
      return open(DialogueID::dialogue_dailymission);
    case ButtonID::settings_control:
      return open(DialogueID::dialogue_tutorials);
    case ButtonID::settings:
    case ButtonID::waiting_load_ads:
    case ButtonID::thanks_for_watching:
    case ButtonID::choose_mode:
    case ButtonID::garage:
    case ButtonID::shop:
    case ButtonID::black_market:
    case ButtonID::more_games:
    case ButtonID::character:
    case ButtonID::luckyspin:
    case ButtonID::selectmode:
      // These ids also name their screens, so the id is passed on as it is. A new id of this kind
      // must be listed above, or it falls to the default and gets no action.
      return show(mType);
    default:
      return {};
  }
}

void ButtonHandle::CreateEvent(std::function<void()> callback) {
  // Without an action or a button nothing is attached, not even the sound.
  if (!callback || !mButton) return;
  const Ref<ButtonHandle> self(this);
  // The sound is replaced but the listener below is added: a second call leaves one sound and runs
  // both actions.
  mButton->clickSound = [self] {
    SoundManager* sound = sSoundManager();
    if (!sound) return;
    // Once this object is gone its id cannot be read, and the press takes the click sound.
    if (self && self->mType == ButtonID::home) sound->OnButtonBack();
    else sound->OnButtonClick();
  };
  mButton->onClick.addListener(std::move(callback));
}

void ButtonHandle::Start() {
  if (!mButton) mButton = gameObject().getComponent<Button>();
  CreateEvent(GetCallback());
}

}  // namespace tempest
