// The quit question (dialogue_quitgame): shows only its text, not its title. OK runs
// the registered confirm action and then closes; Cancel only closes. Each button
// clicks first.
#pragma once

#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_QuitApp : public ComponentOf<Dialogue_QuitApp, UIDialogue> {
 public:
  Ref<Button> btnCancel;  // scene data
  Ref<Button> btnOK;      // scene data

  void Display(const DescriptionInfo& info) override;
  void Start() override;
};

}  // namespace tempest
