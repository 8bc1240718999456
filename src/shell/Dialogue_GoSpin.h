// The offer to go to the lucky spin (dialogue_gospin), for a fighter won only there:
// Spin closes and then runs the confirm action (the opener's way to the wheel); Back
// only closes.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_GoSpin : public ComponentOf<Dialogue_GoSpin, UIDialogue> {
 public:
  Ref<Button> btnBack, btnSpin;  // scene data

  void Start() override;
};

}  // namespace tempest
