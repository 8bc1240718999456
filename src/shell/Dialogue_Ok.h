// A message with one button (dialogue_ok): shows the text; OK closes.
#pragma once

#include "platform/ui/Selectable.h"
#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_Ok : public ComponentOf<Dialogue_Ok, UIDialogue> {
 public:
  Ref<Button> btnOK;  // scene data

  void Start() override;
};

}  // namespace tempest
