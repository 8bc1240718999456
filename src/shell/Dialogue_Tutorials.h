// The tutorial panel (dialogue_tutorials): how to fight. Its button closes it; before
// the very first fight (the profile's mIsShowTutorials false, mIsCompleteTutorial
// true) closing it also marks the tutorial shown and starts the fight waiting behind
// it (FightStart).
#pragma once

#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_Tutorials : public ComponentOf<Dialogue_Tutorials, UIDialogue> {
 public:
  Ref<Button> btnBack;  // scene data

  void Start() override;
  void OnBack() override { Close(); }
  void Close();
};

}  // namespace tempest
