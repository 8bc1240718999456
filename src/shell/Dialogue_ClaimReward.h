// A reward notice (dialogue_claimreward): shows the reward text; OK closes and then
// runs the confirm action. The back action does what OK does, so a reward notice is
// never dismissed without its action.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_ClaimReward : public ComponentOf<Dialogue_ClaimReward, UIDialogue> {
 public:
  Ref<Button> btnOK;  // scene data

  void Start() override;
  void OnBack() override { Run({DialogStep::close, DialogStep::confirm}); }
};

}  // namespace tempest
