// Keeps its object at a fixed offset from a target in x and y, leaving its own z:
// after every frame's updates (LateUpdate), and at once whenever its target or
// offset is set through the setters.
#pragma once

#include "platform/core/GameObject.h"

namespace tempest {

class CameraLockFollow : public ComponentOf<CameraLockFollow> {
 public:
  Ref<GameObject> target;
  Vec2 offset{0.0f, 4.0f};

  void SetTarget(GameObject* newTarget);
  void SetOffset(Vec2 newOffset);
  // (target x + offset x, target y + offset y, own z); nothing without a target.
  void Follow();

  void LateUpdate() override { Follow(); }
};

}  // namespace tempest
