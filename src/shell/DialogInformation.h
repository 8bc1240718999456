// A notice with a title (dialogue_confirm): shows the title and the text; OK and the
// panel close it.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

class DialogInformation : public ComponentOf<DialogInformation, UIDialogue> {
 public:
  Ref<Button> btnOK, btnPanel;  // scene data

  void Start() override;
};

}  // namespace tempest
