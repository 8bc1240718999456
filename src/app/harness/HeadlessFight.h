// A fight without the menus, for simulations, benchmarks and tests: the managers a
// fight needs beside its scene, then a versus fight chosen in the profile and
// loaded, as the menus would leave it.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/Enums.h"

namespace tempest {

class CGame;
class Engine;
class UserManager;

// Adds, kept across scene loads, the profile manager, the screen manager, the
// fighter selection and the battle HUD: the whole `gameplay` screen with
// `hudScreen` (it runs the push contest and the end sequence as in a played fight),
// else its bare component. The managers start at the next frame.
UserManager& installFightManagers(Engine& engine, bool hudScreen);

// Lets the managers start, writes a versus fight of `player` against `enemy` (at
// `difficulty` when given, without boosters) into the profile, loads the fight scene
// and steps until the match has spawned both fighters. The match, or null (with an
// error line) if it did not start; the fight is not yet live.
CGame* loadVersusFight(Engine& engine, UserManager& users, std::string_view player, std::string_view enemy,
                       std::optional<Difficulty> difficulty = std::nullopt);

}  // namespace tempest
