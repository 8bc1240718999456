// The stats record of one fighter: a plain copyable value. Every spawned fighter
// owns its own copy, so boosters raising one fighter's record never touch the
// template or the other fighter (mirror fights share an id, never a record).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Enums.h"

namespace tempest {

struct Information {
  std::int32_t Id = 0;           // CharacterIDs value
  std::string Name;              // member name of the id; not read by fight code
  std::int32_t MaxPower = 0;     // Ki gauge capacity
  std::int32_t MoveSpeed = 0;    // movement speed under the stick
  std::int32_t Hitpoint = 0;     // full hit points
  std::int32_t ChargeSpeed = 0;  // Ki gained per frame of charging
  std::int32_t HandDmg = 0;      // damage (and lunge) of a hand hit box
  std::int32_t KickDmg = 0;      // damage (and lunge) of a kick hit box
  std::int32_t KiBlastDmg = 0;   // damage of a Ki blast hit and of beam contact

  Information() = default;
  // MaxPower grows by 50 and ChargeSpeed by 1 per id step above 1; the other
  // values are taken as passed.
  Information(CharacterIDs newId, CharacterIDs nameFollowID, std::int32_t maxPower, std::int32_t moveSpeed,
              std::int32_t hitpoint, std::int32_t chargeSpeed, std::int32_t handDmg, std::int32_t kickDmg,
              std::int32_t kiBlastDmg);
};

}  // namespace tempest
