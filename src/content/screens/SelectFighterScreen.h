// The fighter selection screen `selectfighter` (SelectFighter): the live pictures of
// the player's fighter (left) and the enemy (right), the grid of the fifteen fighter
// cards in id order with the random card last (so the random card is the default
// enemy of versus and training, and pemdo's card the first enemy offered), and the
// step buttons at the bottom right.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildSelectFighterScreen(Scene& scene);

}  // namespace tempest
