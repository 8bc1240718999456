// The menu scene's fighter displays (registry accessor sCharactersCamManager): at
// most one CharacterCam per fighter id. The screens reach them as FighterDisplays.
#pragma once

#include <vector>

#include "match/CharacterCam.h"
#include "shell/FighterDisplays.h"

namespace tempest {

class CharacterMainManager : public SingletonOf<CharacterMainManager, FighterDisplays> {
 public:
  std::vector<CharacterCam> charCamList;  // scene data

  // The first entry for `id`, or nullptr; valid until charCamList changes.
  CharacterCam* GetCharacterCam(CharacterIDs id);
  void HideAllCharacterCam() override;
  void CharacterCamStatus(CharacterIDs id, bool status) override;

  void Awake() override { RegisterLive(); }
};

}  // namespace tempest
