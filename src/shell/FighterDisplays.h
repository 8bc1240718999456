// The menu's fighter displays as the screens see them. The displays belong to the
// match layer (CharacterMainManager), above this one: it registers itself here when
// it is created, and the screen manager switches the displays through this base.
#pragma once

#include "foundation/CSingleTons.h"
#include "foundation/Enums.h"

namespace tempest {

class FighterDisplays : public CSingleTons {
 public:
  virtual void HideAllCharacterCam() = 0;
  // Turns the display of `id` on or off; nothing for a fighter without one.
  virtual void CharacterCamStatus(CharacterIDs id, bool status) = 0;

  // The live displays of this engine, or nullptr.
  static FighterDisplays* Live();

 protected:
  // Called by the displays when they are created.
  void RegisterLive();
};

}  // namespace tempest
