// The result dialogs of a fight: the result of versus, arcade and survival, and the
// defeat in a tournament fight.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildResultSingleModeDialog(Scene& scene);
GameObject& BuildResultLoseTournamentDialog(Scene& scene);

}  // namespace tempest
