/*
 * Switches a fighter's model and camera together, skipping whichever is absent.
 */
#include "match/CharacterCam.h"

namespace tempest {

void CharacterCam::CharacterCamStatus(bool status) const {
  if (character) character->setActive(status);
  if (camera) camera->setActive(status);
}

}  // namespace tempest
