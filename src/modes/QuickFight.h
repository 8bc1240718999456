// Home's quick fight: a versus fight at the profile's difficulty with the profile's
// fighter (tarvo when none is chosen) against a random other fighter, loaded behind
// the loading screen (UIManager::LoadGameScene). The choices are saved first, as one
// commit.
#pragma once

#include "foundation/CSingleTons.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class QuickFight : public ComponentOf<QuickFight, CSingleTons> {
 public:
  Ref<Button> btnQuickFight;  // scene data; none: the button on the same object

  void Start() override;
  void QuickFightClick();
};

}  // namespace tempest
