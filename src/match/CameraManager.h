// The switch between the menu cameras (registry accessor sCameraManager), among the
// objects kept across scene loads: exactly one of its cameras is shown once the
// first one has been chosen.
//
//   gCameras[0]  the home and gameplay camera (keeps its position)
//   gCameras[1]  the garage camera, moved to kGaragePosition when chosen
//   gCameras[2]  the waiting-room camera, moved to kWaitingRoomPosition when chosen
//
// Choosing the camera already shown does nothing; choosing another hides the one
// shown before. When its object starts it reports its start-up to the application
// root.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CSingleTons.h"

namespace tempest {

class CameraManager : public SingletonOf<CameraManager> {
 public:
  std::vector<Ref<GameObject>> gCameras;  // scene data, built hidden
  Ref<GameObject> currentCamera;
  Ref<GameObject> lastCamera;

  void Start() override;

  // Shows camera `index` (hiding the previous one); an index outside the list is
  // logged and ignored.
  void SetActiveCamera(std::int32_t index);

  static constexpr Vec3 kGaragePosition{0.0f, 17.0f, -15.0f};
  static constexpr Vec3 kWaitingRoomPosition{-6.8f, 12.92f, 253.0f};
};

}  // namespace tempest
