// A yes/no question (dialogue_yes_no): shows the title and the text. OK runs the
// registered confirm action and then closes (an action that closes a dialog itself
// makes two closes); Cancel and the panel only close.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_Yes_No : public ComponentOf<Dialogue_Yes_No, UIDialogue> {
 public:
  Ref<Button> btnCancel, btnOK, btnPanel;  // scene data

  void Start() override;
};

}  // namespace tempest
