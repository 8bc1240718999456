// One card of fighter selection: a fighter's portrait, or the random card
// ("randomchar"), as a button.
//
// Refresh decides whether the card can be clicked now and what a click does:
//   * the player's step: a fighter the player owns; the random card when the player
//     owns more than one fighter;
//   * the enemy step: every card, locked fighters too, except the player's own card
//     (unless that is the random card);
//   * clicking any card but the highlighted one plays the click sound and selects it
//     (SelectFighter::ChangeCharacterSelect); the highlighted card does nothing.
// Every frame the portrait is tinted: `disable_color` when the card cannot be clicked
// (the player's current fighter excepted), else `normal_color`; a fighter the player
// does not own shows its lock, and the highlighted card its frame.
#pragma once

#include <string>

#include "foundation/CSingleTons.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class Character_Select : public ComponentOf<Character_Select, CSingleTons> {
 public:
  static constexpr std::string_view kRandomCard = "randomchar";

  // --- scene data ---
  std::string char_id;       // a fighter member name, or "randomchar"
  std::string displayName;   // shown under the live picture when chosen
  Ref<Button> btn;
  Ref<Image> img_avatar;
  Ref<GameObject> imgLock;   // shown on a fighter the player does not own
  Ref<GameObject> imgFrame;  // shown while this is the highlighted card
  Ref<GameObject> imgTag;    // shown on the player's card during the enemy step
  Color normal_color = Color::white();
  Color disable_color = Color::hex(0x55506e);

  bool firstTime = false;

  bool IsRandom() const { return char_id == kRandomCard; }
  void Refresh();

  void Start() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace tempest
