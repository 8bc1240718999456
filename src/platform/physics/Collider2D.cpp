/*
 * Holds a collider's settings and notes when they change, without touching Box2D itself. Setters
 * raise a dirty flag that the physics world reads at its next step. Enabling registers the
 * collider with its scene's world; disabling or destroying it takes it out through the world
 * pointer that registration left in the state.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace tempest {

Collider2D::Collider2D(bool isTrigger, Vec2 offset) : isTrigger_(isTrigger), offset_(offset) {}

// The copy starts unregistered and dirty, with no body or fixtures, because those belong to the
// original.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() {
  // After OnDisable the pointer is already null, so this acts only on a collider destroyed while
  // registered.
  if (state_.world) state_.world->removeCollider(*this);
}

void Collider2D::setIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  state_.dirty = true;
}

void Collider2D::setOffset(Vec2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log::warning("Collider2D: non-finite offset ignored on '" +
                 (gameObjectPtr() ? gameObjectPtr()->path() : std::string("?")) + "'");
    return;
  }
  offset_ = offset;
  state_.dirty = true;
}

void Collider2D::shapeChanged() { state_.dirty = true; }

float Collider2D::checkedExtent(float value, const char* what) const {
  // Zero, negative, NaN and infinite values all fail here, so even an infinite size comes back as
  // 0.1.
  if (std::isfinite(value) && value >= kMinColliderExtent) return value;
  const std::string name = gameObjectPtr() ? gameObjectPtr()->path() : std::string("a new collider");
  Log::warning(std::string("Collider2D: ") + what + " " + std::to_string(value) + " on '" + name +
               "' raised to the smallest extent " + std::to_string(kMinColliderExtent));
  return kMinColliderExtent;
}

void Collider2D::OnEnable() { gameObject().scene().extension<PhysicsWorld>().addCollider(*this); }

void Collider2D::OnDisable() {
  if (state_.world) state_.world->removeCollider(*this);
}

}  // namespace tempest
