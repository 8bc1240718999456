// The dialogs of a fight: the pause dialog and the tutorial panel.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildPauseDialog(Scene& scene);
GameObject& BuildTutorialsDialog(Scene& scene);

}  // namespace tempest
