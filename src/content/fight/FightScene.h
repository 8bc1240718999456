// The fight scene `waiting_room` (build index 2): the arena, the match object with
// its fifteen fighter templates and two spawn points, the AI, the battle camera and
// the five survival arrival effects.
//
// The arena's ground line is y = -105; a solid ground lies under it so that a
// fallen (solid, falling) fighter comes to rest there while floating fighters,
// whose bodies are triggers, pass over it. The player spawns on the left facing
// right, the enemy on the right facing left, 80 apart.
#pragma once

#include <string>

#include "platform/math/Math.h"

namespace tempest {

class Assets;
class Engine;
class Scene;

inline constexpr Vec3 kPlayerSpawn{-40.0f, -105.0f, 0.0f};
inline constexpr Vec3 kEnemySpawn{40.0f, -105.0f, 0.0f};

// Fills `scene` with the fight scene.
void BuildWaitingRoom(Scene& scene);

// Registers the fight scene under its build index and name, and installs the
// engine modules a fight runs on (physics, animation, tweens) and the script's
// fighter setters (FighterSetters.h); idempotent.
void installFightScene(Engine& engine);

// The first problem with the assets a fight reads (the fighter animator, the fighter
// and arena palettes): one line naming the asset; empty when all are good. Without
// them a fight cannot be played (fighters without animation states never fight), so
// the commands that run fights check first.
std::string fightAssetProblem(const Assets& assets);

}  // namespace tempest
