// Base of the 2D colliders (capsule, circle, box): a shape on its object, solid or a
// trigger, that belongs to a body.
//
// Which body. A collider belongs to the nearest enabled Rigidbody2D on its own object
// or an ancestor (so hit boxes below a fighter move with the fighter's body); with
// none it is static, on a body of its own that follows its object's transform. The
// shapes exist while the collider is enabled on an active object; they are built, or
// moved to another body, at the start of the next physics step.
//
// Solid or trigger. `setIsTrigger` may be called at any time; it takes effect at the
// next step. Two colliders of different bodies whose layers meet (CollisionLayers):
//   * touching, at least one a trigger: OnTriggerEnter2D when they start overlapping,
//     OnTriggerExit2D when they stop; any two bodies, also two static ones;
//   * touching, both solid: OnCollisionEnter2D / OnCollisionExit2D, and Box2D keeps
//     them apart; only when at least one body is dynamic.
// A pair whose kind changes (one collider switched between trigger and solid while
// touching) ends as the old kind and begins as the new one; switching one of two
// triggers to solid changes nothing (the pair is still a trigger contact).
// Disabling a collider, or deactivating its object, ends its contacts: the exit
// events arrive after the next step. A destroyed collider's contacts end silently.
// See PhysicsWorld for when and to whom contacts are delivered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/ColliderGeometry.h"

class b2Body;
class b2Fixture;

namespace tempest {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool isTrigger);
  // Centre of the shape in the object's local space, in units.
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 offset);

  // The body this collider moves with, or nullptr while static or not yet attached.
  Rigidbody2D* attachedRigidbody() const { return state_.attached; }

  // The shape's pieces in the space of a body, as `frame` places this collider.
  virtual void buildParts(const ColliderFrame& frame, ColliderParts& out) const = 0;

  void OnEnable() final;
  void OnDisable() final;
  ~Collider2D() override;

 protected:
  Collider2D(bool isTrigger, Vec2 offset);
  Collider2D(const Collider2D& other);
  // Subclasses call this when their size changes.
  void shapeChanged();
  // A positive, finite extent (warns about and replaces bad values).
  float checkedExtent(float value, const char* what) const;

 private:
  friend class PhysicsWorld;

  // Engine state, never copied with the component.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    PhysicsWorld* world = nullptr;      // set while registered (enabled and active)
    Rigidbody2D* attached = nullptr;    // the body's component, if not static
    b2Body* body = nullptr;             // the body the fixtures are on
    bool ownsBody = false;              // static: the body is this collider's own
    std::vector<b2Fixture*> fixtures;
    ColliderParts parts;                // the shapes as built
    bool builtTrigger = false;
    int builtLayer = 0;
    bool dirty = true;                  // rebuild at the next step
    std::uint64_t syncedVersion = 0;    // transform version the shapes were built at
    std::uint64_t failedVersion = ~std::uint64_t{0};  // version that gave unusable shapes
  };

  bool isTrigger_;
  Vec2 offset_;
  State state_;
};

}  // namespace tempest
