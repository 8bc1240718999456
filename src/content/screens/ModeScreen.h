// The mode screen `selectmode` (SelectMode).
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildSelectModeScreen(Scene& scene);

}  // namespace tempest
