// The world tournament screen (world_tournament): the bracket of four, the reward
// and the fight, quit, claim and back buttons.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildWorldTournamentScreen(Scene& scene);

}  // namespace tempest
