// The menu cameras (scene data of CameraManager), kept across scene loads beside
// the other long-lived managers:
//
//   0 "HomeCamera"         the home and gameplay camera
//   1 "GarageCamera"       the garage (CameraManager moves it to its spot when chosen)
//   2 "WaitingRoomCamera"  the waiting room (likewise)
//
// All three are built hidden; the scene loader's shortcuts choose one
// (CameraManager::SetActiveCamera), after which exactly one is shown. They draw
// below the fight scene's cameras and the HUD.
#pragma once

namespace tempest {

class CameraManager;
class GameObject;
class Scene;

// Creates the manager (named "CameraManager") with its cameras under `parent`, or
// as a root of `scene` when `parent` is null.
CameraManager& BuildMenuCameras(Scene& scene, GameObject* parent = nullptr);

}  // namespace tempest
