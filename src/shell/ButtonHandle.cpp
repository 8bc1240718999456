#include "shell/ButtonHandle.h"

#include <utility>

#include "platform/log/Log.h"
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
    case ButtonID::rate_app:  // the store page opens with the services
      return [] {};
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
    case ButtonID::selectfighter:
    case ButtonID::selectmode:
      return show(mType);
    default:
      return {};
  }
}

void ButtonHandle::CreateEvent(std::function<void()> callback) {
  if (!callback || !mButton) return;
  const Ref<ButtonHandle> self(this);
  mButton->clickSound = [self] {
    SoundManager* sound = sSoundManager();
    if (!sound) return;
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
