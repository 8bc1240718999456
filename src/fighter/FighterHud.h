// The battle HUD as the fighters see it: the bars, hit counters and panels they
// update, the push contest of a beam clash, and whether the player's hands are on
// the controls. The HUD (GamePlay) implements it; fighters find it with
// FighterHud::Find(), so the fighter folder never includes the match. Without a HUD
// the updates are skipped.
#pragma once

#include <cstdint>

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;

class FighterHud : public InterfaceOf<FighterHud> {
 public:
  virtual void UpdateHPBar(Character& _char) = 0;
  virtual void UpdatePower() = 0;
  virtual void HitCombos(Character& _char, std::int32_t damage) = 0;
  virtual void ResetHitCombo(Character& _char) = 0;
  // The top bar and the control panels shown or hidden (the ultimate close-up).
  virtual void ShowGamePlayUI(bool status) = 0;
  // A beam clash starts / ends.
  virtual void OnPush() = 0;
  virtual void OnPushComplete() = 0;
  // False while a replay plays: the joystick takes no keys.
  virtual bool playerControls() const = 0;
};

}  // namespace tempest
