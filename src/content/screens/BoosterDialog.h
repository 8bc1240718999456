// The booster dialog `dialogue_booster` (Dialogue_Booster): the three boosters side
// by side, each with its drawn icon, what it does, the uses owned and its button
// (with a video mark while a video is what it offers); BACK and FIGHT! below.
#pragma once

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildBoosterDialog(Scene& scene);

}  // namespace tempest
