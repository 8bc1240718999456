#include "match/CharacterMainManager.h"

namespace tempest {

CharacterMainManager* CSingleTons::sCharactersCamManager() { return CharacterMainManager::Instance(); }

CharacterCam* CharacterMainManager::GetCharacterCam(CharacterIDs id) {
  for (CharacterCam& c : charCamList)
    if (c.id == id) return &c;
  return nullptr;
}

void CharacterMainManager::HideAllCharacterCam() {
  for (const CharacterCam& c : charCamList) c.CharacterCamStatus(false);
}

}  // namespace tempest
