/*
 * Copies a target's x and y plus an offset onto its own object, through one Follow step shared by
 * the setters and LateUpdate.
 */
#include "match/CameraLockFollow.h"

namespace tempest {

void CameraLockFollow::SetTarget(GameObject* newTarget) {
  target = newTarget;
  Follow();
}

void CameraLockFollow::SetOffset(Vec2 newOffset) {
  offset = newOffset;
  Follow();
}

void CameraLockFollow::Follow() {
  if (!target) return;
  const Vec3 t = target->transform().position();
  const Vec3 own = transform().position();
  const Vec3 wanted{t.x + offset.x, t.y + offset.y, own.z};
  // Writes the position only when it differs.
  if (wanted != own) transform().setPosition(wanted);
}

}  // namespace tempest
