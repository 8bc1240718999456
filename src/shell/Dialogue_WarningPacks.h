// The two notices about missing currency (dialogue_warningzenipack,
// dialogue_warningdiamondpack): fixed texts of their templates; both buttons close.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

// The shape both notices share: a cancel button and a second close control.
class WarningPack : public UIDialogue {
 public:
  Ref<Button> btnCancel, btnClose;  // scene data

  void Start() override;
};

class Dialogue_WarningZeniPack : public ComponentOf<Dialogue_WarningZeniPack, WarningPack> {};
class Dialogue_WarningDiamondPack : public ComponentOf<Dialogue_WarningDiamondPack, WarningPack> {};

}  // namespace tempest
