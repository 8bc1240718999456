/*
 * Keeps two on/off flags in step with the profile and with the two buttons laid over the on
 * buttons. OnShown loads the flags from the profile. A press then flips a flag, writes it back as
 * 1 or 0, lets the sound manager apply it, redraws the switch and saves.
 */
#include "shell/Settings.h"

#include "profile/UserManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/SoundManager.h"

namespace tempest {

Settings* CSingleTons::sSettings() { return Settings::Instance(); }

namespace {
void showIf(const Ref<Button>& button, bool shown) {
  if (button) button->gameObject().setActive(shown);
}
}  // namespace

void Settings::Start() {
  const Ref<Settings> self(this);
  for (const Ref<Button>& b : {btnOnBgMusic, btnOffBgMusic})
    if (b)
      b->onClick.addListener([self] {
        if (self) self->BgMusicClick();
      });
  for (const Ref<Button>& b : {btnOnSound, btnOffSound})
    if (b)
      b->onClick.addListener([self] {
        if (self) self->SoundClick();
      });
}

void Settings::OnShown(const ScreenShown& /*shown*/) {
  const Ref_GameObjects* root = sRefObjects();
  const UserManager* users = sUserManager();
  // Before the start-up is complete the flags and buttons stay as they are.
  if (!root || !root->isComplete || !users) return;
  bgMusicState = users->profiles.mBGMusic == 1;
  soundState = users->profiles.mSound == 1;
  showIf(btnOffBgMusic, !bgMusicState);
  showIf(btnOffSound, !soundState);
}

void Settings::BgMusicClick() {
  UserManager* users = sUserManager();
  if (!users) return;
  bgMusicState = !bgMusicState;
  // Written before UpdateBGMusic, which reads the setting from the profile; the other order would
  // apply the old value.
  users->profiles.mBGMusic = bgMusicState ? 1 : 0;
  if (SoundManager* sound = sSoundManager()) sound->UpdateBGMusic();
  showIf(btnOffBgMusic, !bgMusicState);
  users->SaveData();
}

void Settings::SoundClick() {
  UserManager* users = sUserManager();
  if (!users) return;
  soundState = !soundState;
  users->profiles.mSound = soundState ? 1 : 0;
  if (SoundManager* sound = sSoundManager()) sound->UpdateSound();
  showIf(btnOffSound, !soundState);
  users->SaveData();
}

}  // namespace tempest
