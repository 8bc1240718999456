// A 2D rigid body: moves its object under forces, impulses, gravity and drag.
//
// Units as in physics/Physics.h (units, seconds, kilograms, degrees).
//
// The body exists while the component is enabled on an active object; colliders on
// the object and below it (without a nearer body of their own) are its shapes. Mass
// is set explicitly (default 1) whatever the shapes, so a body of triggers only
// still answers to forces; the centre of mass and inertia follow the solid shapes.
//
// Each fixed step, in this order, for a dynamic body:
//   velocity += (forces added since the last step) × step / mass   (then the sum resets)
//   velocity += (0, -9.81) × gravityScale × step                    (independent of mass)
//   velocity  = velocity / (1 + step × drag)                        (angular: angularDrag)
//   position += velocity × step, contacts resolved.
// An impulse changes the velocity at once: velocity += impulse / mass. Changing the
// mass keeps the velocity. Forces and impulses on kinematic or static bodies, or on
// a body that does not exist (component disabled, object inactive), are ignored.
//
// Transform and body. Moving the object's transform (position or rotation) from
// game code teleports the body at the next step, keeping its velocity; after each
// step the body's position (and its rotation about z, unless `freezeRotation`) is
// written to the transform. The object's z and a turn about y (facing) are left as
// they are: a fighter turned 180° about y keeps its body angle, and its colliders
// mirror (see ColliderGeometry.h). Fighters freeze rotation and turn by code.
//
// Kinematic bodies move by their velocity only, unaffected by forces, gravity and
// contacts; static bodies never move except by their transform.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

class b2Body;

namespace tempest {

class PhysicsWorld;

enum class RigidbodyType2D { dynamic, kinematic, static_ };

enum class ForceMode2D {
  force,    // summed until the next step: velocity += force × step / mass
  impulse,  // at once: velocity += impulse / mass
};

struct Rigidbody2DDef {
  RigidbodyType2D bodyType = RigidbodyType2D::dynamic;
  float mass = 1.0f;           // kg; at least kMinMass
  float gravityScale = 1.0f;
  float drag = 0.0f;           // linear, per second; not negative
  float angularDrag = 0.05f;   // per second; not negative
  bool freezeRotation = false;
  Vec2 velocity{0.0f};         // units per second
  float angularVelocity = 0.0f;  // degrees per second
};

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  static constexpr float kMinMass = 1e-4f;

  explicit Rigidbody2D(const Rigidbody2DDef& def = {});
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return def_.bodyType; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return def_.bodyType == RigidbodyType2D::kinematic; }
  // true: kinematic; false: dynamic.
  void setIsKinematic(bool kinematic);

  float mass() const { return def_.mass; }
  void setMass(float mass);
  float gravityScale() const { return def_.gravityScale; }
  void setGravityScale(float scale);
  float drag() const { return def_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return def_.angularDrag; }
  void setAngularDrag(float drag);
  bool freezeRotation() const { return def_.freezeRotation; }
  void setFreezeRotation(bool freeze);

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  // Degrees per second about z; always 0 while rotation is frozen.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // The body's position (units) and angle about z (degrees) as of the last step or
  // teleport; the transform's position when there is no body.
  Vec2 position() const;
  float rotation() const;

  // See the header comment for the two modes. Non-finite values are logged and ignored.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::force);

  // True while the Box2D body exists (enabled on an active object in a live scene).
  bool hasBody() const { return state_.body != nullptr; }

  // The last impulse applied (addForce in impulse mode) and the scaled game time it
  // came at; none (zero, never) before the first.
  struct Impulse {
    Vec2 value{0.0f};
    double time = -1.0;
    std::int64_t frame = -1;
  };
  const Impulse& lastImpulse() const { return lastImpulse_; }

  void OnEnable() final;
  void OnDisable() final;
  // Velocity, mass, gravity scale, drag, and the last impulse.
  void describe(StateWriter& out) const override;

 private:
  friend class PhysicsWorld;

  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    bool massDirty = true;
    std::uint64_t syncedVersion = 0;  // transform version after the last sync
  };

  bool finite(Vec2 v, const char* what) const;
  void applyMass();

  Rigidbody2DDef def_;
  State state_;
  Impulse lastImpulse_;
};

}  // namespace tempest
