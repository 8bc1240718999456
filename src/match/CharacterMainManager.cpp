/*
 * Finds fighter displays by a linear search on their id and switches them; an id without an entry
 * is ignored.
 */
#include "match/CharacterMainManager.h"

namespace tempest {

CharacterMainManager* CSingleTons::sCharactersCamManager() { return CharacterMainManager::Instance(); }

CharacterCam* CharacterMainManager::GetCharacterCam(CharacterIDs id) {
  for (CharacterCam& c : charCamList)
    if (c.id == id) return &c;
  return nullptr;
}

void CharacterMainManager::CharacterCamStatus(CharacterIDs id, bool status) {
  if (CharacterCam* c = GetCharacterCam(id)) c->CharacterCamStatus(status);
}

void CharacterMainManager::HideAllCharacterCam() {
  // Walks the entries themselves, so even a second entry with the same id is switched off.
  for (const CharacterCam& c : charCamList) c.CharacterCamStatus(false);
}

}  // namespace tempest
