// Position, rotation and scale of a game object, local to its parent.
//
// World values are computed through the parent chain on every read; hierarchies in
// this game are shallow. Rotation is held as a quaternion; Euler access is in degrees
// with the conventions of platform/math/Math.h. Local axes are the object's right
// (+x), up (+y) and forward (+z) in world space.
//
// `version()` increases on every change of this transform or of any ancestor's
// (main thread only), so
// systems that mirror transforms (physics bodies, renderers) can tell when to resync.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace tempest {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent (world values for a root object).
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  // World values.
  Vec3 position() const;
  void setPosition(Vec3 p);
  Quat rotation() const;
  void setRotation(Quat q);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  // Product of the scales down the chain (no shear: rotations are about z or y in 2D).
  Vec3 lossyScale() const;

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  // Points in local space of this transform to world space and back.
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  Transform* parent() const { return parent_; }
  // Re-parents keeping the world position and rotation when `keepWorld` is true,
  // else keeping the local values. nullptr makes a root.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;

  std::uint64_t version() const;

 private:
  friend class GameObject;
  friend class Scene;
  void touch();
  void detachFromParent();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t localVersion_ = 0;
};

}  // namespace tempest
