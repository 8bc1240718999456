// The loading screen's builder: the bar, the tip, the tap-to-continue control.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildLoadingScreen(Scene& scene);

}  // namespace tempest
