// The settings screen's component (registry accessor sSettings): the music and the
// sound switches, the profile's mBGMusic and mSound (1 on, 0 off).
//
// Each switch is two buttons, the off one laid over the on one and shown only while
// the setting is off; either press flips the setting, applies it at once (the music
// plays or stops; the master volume goes to 1 or 0) and saves the profile. Each time
// the screen is shown after the start-up, the switches show the profile's settings.
#pragma once

#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

class Settings : public SingletonOf<Settings, UIScreen> {
 public:
  Ref<Button> btnOnBgMusic, btnOffBgMusic;  // scene data
  Ref<Button> btnOnSound, btnOffSound;      // scene data
  bool bgMusicState = true;
  bool soundState = true;

  void Start() override;
  void OnShown(const ScreenShown& shown) override;

  void BgMusicClick();
  void SoundClick();
};

}  // namespace tempest
