// The standard dialogs' builders: the quit question and the one-button message.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildQuitDialog(Scene& scene);
GameObject& BuildOkDialog(Scene& scene);

}  // namespace tempest
