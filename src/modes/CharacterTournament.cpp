/*
 * Switches one bracket slot between its empty, player and enemy looks by toggling objects and
 * tinting the background, skipping widgets that are not set. Filling a slot hides the question
 * mark but leaves the cross and portrait alone, so ResetBG has to come before a slot is reused.
 */
#include "modes/CharacterTournament.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

namespace tempest {

void CharacterTournament::ChangBGPlayer() {
  playerBackground_ = true;
  if (img_bg) {
    img_bg->gameObject().setActive(true);
    img_bg->color = bg_player;
  }
  if (question) question->setActive(false);
}

void CharacterTournament::ChangeBGEnemy() {
  playerBackground_ = false;
  if (img_bg) img_bg->gameObject().setActive(false);
  if (question) question->setActive(false);
}

void CharacterTournament::ShowLoser() {
  if (img_X) img_X->setActive(true);
}

void CharacterTournament::ResetBG() {
  playerBackground_ = false;
  if (img_bg) {
    img_bg->gameObject().setActive(true);
    img_bg->color = bg_empty;
  }
  if (question) question->setActive(true);
  if (img_X) img_X->setActive(false);
  SetPortrait(nullptr);
}

void CharacterTournament::SetPortrait(TexturePtr picture) {
  if (!portrait) return;
  portrait->picture = picture;
  // Without a picture the whole object is hidden, so ResetBG's null leaves no blank image on
  // screen.
  portrait->gameObject().setActive(picture != nullptr);
}

void CharacterTournament::describe(StateWriter& out) const {
  out.writeBool("playerBackground", playerBackground_);
  out.writeBool("cross", showsCross());
  out.writeBool("portrait", hasPortrait());
}

}  // namespace tempest
