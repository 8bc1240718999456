// The scenes of the game as a player starts it: `services` (build index 0), which
// holds only the application root and its list of start-up members, and `home`
// (1), the world under the menus. The fight scene (2) is content/fight's.
//
// The start-up members, in creation order (each finds, when it starts, the managers
// it calls then): UserManager (the profile), DialogueManager (every dialog of
// DialogueList), UIManager (every screen of ScreenList), CameraManager (the menu
// cameras), SoundManager, GameServices (with the daily missions' manager), Adverts
// (the advertising networks, AdsKit and the cross-promotion fetch, by the run's
// ServiceSettings).
#pragma once

#include <vector>

#include "shell/Ref_GameObjects.h"

namespace tempest {

class Engine;
class Scene;

// The start-up members of the application root.
std::vector<StartupMember> StartupMembers();

// Fills `scene` with the application root.
void BuildServicesScene(Scene& scene);
// Fills `scene` with the home world (nothing yet: the screens draw the menus).
void BuildHomeScene(Scene& scene);

// Registers `services`, `home` and the fight scene, and the script probes "screen"
// (the current screen) and "dialog" (the top dialog, or none); idempotent.
void installAppScenes(Engine& engine);

}  // namespace tempest
