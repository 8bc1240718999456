/*
 * Derives world position, rotation and scale on demand by walking up the parent chain; no world
 * value is stored. World setters convert to local values and go through the local setters, which
 * stamp the change. setParent and detachFromParent keep parent_ and the parent's child list in
 * step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/GameObject.h"
#include "platform/log/Contract.h"

namespace tempest {

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  touch();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Multiplies per axis and ignores rotation: under a parent scaled (2,1,1), an unscaled child
// turned 90 degrees still reports (2,1,1).
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Scale, then rotation, then translation: at (10,0,0) with scale 2 and no rotation, (1,0,0)
// becomes (12,0,0).
Vec3 Transform::transformPoint(Vec3 local) const {
  return position() + rotation() * (lossyScale() * local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Vec3 scale = lossyScale();
  const Vec3 unrotated = glm::inverse(rotation()) * (world - position());
  // An axis scaled to zero cannot be inverted, so it maps to 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {safeDiv(unrotated.x, scale.x), safeDiv(unrotated.y, scale.y), safeDiv(unrotated.z, scale.z)};
}

// Neither stamps nor updates activity; setParent does both after relinking.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parent chain endless.
  TEMPEST_FAIL_IF(parent == this || (parent && parent->isChildOf(*this)), void(),
                  "'" + gameObject().name() + "' cannot become a child of itself or of its own descendant");
  // Read before relinking, because both depend on the old chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_->updateActivity();
  // Scale is not compensated: an unscaled root moved under a parent of scale 2 gets world scale 2.
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  touch();
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::touch() {
  // Stamps from one process-wide counter: the newest stamp along the parent chain
  // then changes whenever anything along the chain changes, re-parenting included.
  // Only their order matters, so engines on other threads may take stamps between.
  static std::atomic<std::uint64_t> counter{0};
  localVersion_ = counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Moving from a parent stamped 9 to one stamped 4 takes a new stamp, say 10, so the result rises
// instead of falling.
std::uint64_t Transform::version() const {
  std::uint64_t v = localVersion_;
  for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->localVersion_);
  return v;
}

}  // namespace tempest
