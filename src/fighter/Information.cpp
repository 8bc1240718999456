/*
 * Builds a stats record from base values, raising two of them with the fighter's id.
 */
#include "fighter/Information.h"

namespace tempest {

// The numbers scale with newId while nameFollowID supplies only the name, so the two may differ.
// Id 3 with maxPower 100 and chargeSpeed 2 gives 200 and 4.
Information::Information(CharacterIDs newId, CharacterIDs nameFollowID, std::int32_t maxPower,
                         std::int32_t moveSpeed, std::int32_t hitpoint, std::int32_t chargeSpeed,
                         std::int32_t handDmg, std::int32_t kickDmg, std::int32_t kiBlastDmg)
    : Id(toInt(newId)),
      Name(enumName(nameFollowID)),
      MaxPower(maxPower + 50 * toInt(newId) - 50),
      MoveSpeed(moveSpeed),
      Hitpoint(hitpoint),
      ChargeSpeed(chargeSpeed + toInt(newId) - 1),
      HandDmg(handDmg),
      KickDmg(kickDmg),
      KiBlastDmg(kiBlastDmg) {}

}  // namespace tempest
