/*
 * Switches between menu cameras by deactivating the last one shown before activating the chosen
 * one.
 */
#include "match/CameraManager.h"

#include <string>

#include "foundation/StartupRoot.h"
#include "platform/log/Log.h"

namespace tempest {

CameraManager* CSingleTons::sCameraManager() { return CameraManager::Instance(); }

void CameraManager::Start() { reportStartupComplete(gameObject()); }

void CameraManager::SetActiveCamera(std::int32_t index) {
  // An empty slot is refused like a bad index, so currentCamera never becomes null here.
  if (index < 0 || static_cast<std::size_t>(index) >= gCameras.size() || !gCameras[static_cast<std::size_t>(index)]) {
    Log::warning("CameraManager: no camera " + std::to_string(index));
    return;
  }
  const Ref<GameObject>& chosen = gCameras[static_cast<std::size_t>(index)];
  // Returning here also leaves the shown camera's position as it is.
  if (chosen == currentCamera) return;
  currentCamera = chosen;
  // On the first choice lastCamera is empty and nothing is hidden.
  if (lastCamera) lastCamera->setActive(false);
  lastCamera = currentCamera;
  currentCamera->setActive(true);
  if (index == 2) currentCamera->transform().setPosition(kWaitingRoomPosition);
  else if (index == 1) currentCamera->transform().setPosition(kGaragePosition);
}

}  // namespace tempest
