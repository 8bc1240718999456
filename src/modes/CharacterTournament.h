// One portrait slot of the tournament bracket: a background that marks the player's
// fighter, the fighter's portrait and the loser's cross. An empty slot shows its
// question mark.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace tempest {

class CharacterTournament : public ComponentOf<CharacterTournament> {
 public:
  // --- scene data ---
  Ref<Image> img_bg;            // the background
  Ref<GameObject> img_X;        // the loser's cross
  Ref<Image> portrait;          // the fighter's picture
  Ref<GameObject> question;     // the question mark of an empty slot
  Color bg_player = Color::hex(0xffb627);  // the background of the player's fighter
  Color bg_empty = Color::hex(0x2a1f66);   // the background of an empty slot

  void ChangBGPlayer();
  void ChangeBGEnemy();
  void ShowLoser();
  void ResetBG();
  // The fighter's picture; none leaves the slot without one.
  void SetPortrait(TexturePtr picture);

  // What the slot shows (for tests and the state dump).
  bool showsPlayerBackground() const { return playerBackground_; }
  bool showsCross() const { return img_X && img_X->activeSelf(); }
  bool hasPortrait() const { return portrait && portrait->picture != nullptr; }

  void describe(StateWriter& out) const override;

 private:
  bool playerBackground_ = false;
};

}  // namespace tempest
