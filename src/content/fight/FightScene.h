// The fight scene `waiting_room` (build index 2): the arena, the match object with
// its fifteen fighter templates and two spawn points, the AI, the battle camera and
// the five survival arrival effects.
//
// The arena's ground line is y = -105; a solid ground lies under it so that a
// fallen (solid, falling) fighter comes to rest there while floating fighters,
// whose bodies are triggers, pass over it. The player spawns on the left facing
// right, the enemy on the right facing left, 80 apart.
#pragma once

#include "platform/math/Math.h"

namespace tempest {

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

}  // namespace tempest
