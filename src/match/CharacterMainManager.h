// The menu scene's fighter displays (registry accessor sCharactersCamManager): at
// most one CharacterCam per fighter id.
#pragma once

#include <vector>

#include "foundation/CSingleTons.h"
#include "match/CharacterCam.h"

namespace tempest {

class CharacterMainManager : public SingletonOf<CharacterMainManager> {
 public:
  std::vector<CharacterCam> charCamList;  // scene data

  // The first entry for `id`, or nullptr; valid until charCamList changes.
  CharacterCam* GetCharacterCam(CharacterIDs id);
  void HideAllCharacterCam();
};

}  // namespace tempest
