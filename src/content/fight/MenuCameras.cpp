/*
 * Creates the camera manager and, from a small table, the three inactive cameras under it. Table
 * order becomes the order of gCameras, so moving a row changes which camera an index selects.
 */
#include "content/fight/MenuCameras.h"

#include "match/CameraManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace tempest {

namespace {
constexpr float kMenuCameraDepth = -10.0f;

struct MenuCameraDef {
  const char* name;
  Vec3 position;
  float size;
};
}  // namespace

CameraManager& BuildMenuCameras(Scene& scene, GameObject* parent) {
  GameObject& root = scene.createObject("CameraManager", parent);
  CameraManager& manager = root.addComponent<CameraManager>();
  const MenuCameraDef defs[] = {
      {"HomeCamera", {0.0f, 0.0f, -10.0f}, 10.0f},
      {"GarageCamera", CameraManager::kGaragePosition, 9.0f},
      {"WaitingRoomCamera", CameraManager::kWaitingRoomPosition, 12.0f},
  };
  for (const MenuCameraDef& d : defs) {
    GameObject& o = scene.createObject(d.name, &root);
    // A world position, set after parenting, so a `parent` placed away from the origin does not
    // shift the camera.
    o.transform().setPosition(d.position);
    Camera& cam = o.addComponent<Camera>();
    cam.orthographicSize = d.size;
    cam.depth = kMenuCameraDepth;
    o.setActive(false);
    manager.gCameras.emplace_back(&o);
  }
  return manager;
}

}  // namespace tempest
