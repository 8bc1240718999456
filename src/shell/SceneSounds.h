// Sounds that objects of the loaded scenes ask for by clip name and that the sound
// manager does not know itself (the match's two fighters). The match implements
// it; every frame, in its LateUpdate, the sound manager calls AttachSoundPlayers so
// those objects get their players, under the same master volume as the rest. The
// shell folder never includes the match.
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class SceneSounds : public InterfaceOf<SceneSounds> {
 public:
  virtual void AttachSoundPlayers() = 0;
};

}  // namespace tempest
