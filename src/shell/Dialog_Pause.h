// The pause dialog (dialogue_pause), opened by the fight's pause button with game
// time stopped (time scale 0). Its switches flip the profile's music and sound at
// once and save; resume closes it and lets time run; leave closes it, lets time run
// and goes back to the menus (UIManager::LoadMainMenuScene); in a tournament that is
// a lost match (TournamentProgress). The back action resumes.
// Each time it is shown after the start-up, the marks show the profile's settings
// and the leave button says "QUIT TOURNAMENT" in a tournament, else "EXIT".
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class Dialog_Pause : public ComponentOf<Dialog_Pause, UIDialogue> {
 public:
  Ref<GameObject> bgMusicChecker;  // scene data: shown while the music is on
  Ref<GameObject> soundChecker;    // scene data: shown while the sound is on
  Ref<Button> btnBgMusicChange, btnSoundChange, btnVibrateChange;  // scene data
  Ref<Button> btnResume, btnQuit;                                  // scene data
  Ref<Text> txtQuit;                                               // scene data
  bool bgMusicState = true;
  bool soundState = true;
  bool vibrateState = true;

  void OnEnable() override;
  void Start() override;
  void OnBack() override { Resume(); }

  void BgMusicChange();
  void SoundChange();
  void Resume();
  void Quit();
};

}  // namespace tempest
