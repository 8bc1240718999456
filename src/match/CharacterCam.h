// One fighter's menu display: its posed model and the camera that films it into
// the fighter's picture. Switched on and off together so that only fighters on
// screen are rendered.
#pragma once

#include "foundation/Enums.h"
#include "platform/core/GameObject.h"

namespace tempest {

struct CharacterCam {
  CharacterIDs id = CharacterIDs::noname;
  Ref<GameObject> character;
  Ref<GameObject> camera;

  void CharacterCamStatus(bool status) const;
};

}  // namespace tempest
