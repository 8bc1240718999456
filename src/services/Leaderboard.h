// The leaderboard manager: found through the registry like every manager, and with
// no behaviour yet (there is no online leaderboard).
#pragma once

#include "foundation/CSingleTons.h"

namespace tempest {

class Leaderboard : public SingletonOf<Leaderboard> {};

}  // namespace tempest
