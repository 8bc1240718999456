// Gives every fighter template of the match its stats when the fight scene starts.
#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace tempest {

class Character;

class CharactersData {
 public:
  CharactersData() = default;
  // Runs Init(characters).
  explicit CharactersData(const std::vector<Ref<Character>>& characters);

  // Every template gets a fresh Information for its own id with the base values
  // 150 Ki, speed 10, 500 hit points, charge 1, hand 10, kick 50, blast 10.
  void Init(const std::vector<Ref<Character>>& characters);

  static constexpr int kBaseMaxPower = 150;
  static constexpr int kBaseMoveSpeed = 10;
  static constexpr int kBaseHitpoint = 500;
  static constexpr int kBaseChargeSpeed = 1;
  static constexpr int kBaseHandDmg = 10;
  static constexpr int kBaseKickDmg = 50;
  static constexpr int kBaseKiBlastDmg = 10;
};

}  // namespace tempest
