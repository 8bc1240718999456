/*
 * Keeps a body's settings in def_ and mirrors them into a Box2D body while one exists. The numeric
 * setters validate first, store the result, then push it to state_.body if it is there, so a
 * component without a body can still be configured. Enabling registers with the scene's
 * PhysicsWorld; disabling and destruction unregister through state_.world. Velocity and position
 * are read from the live body when there is one, otherwise from def_ or the transform. Units and
 * degrees become metres and radians at this boundary.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/physics/ColliderGeometry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace tempest {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }
// Torque contains length squared (kg·units²/s²), so it needs the factor twice; forces and impulses
// contain length once and go through toB2.
constexpr float kMetresPerUnit2 = kMetresPerUnit * kMetresPerUnit;

std::string nameOf(const Component& c) {
  // During construction there is no object yet, hence the second wording.
  return c.gameObjectPtr() ? "'" + c.gameObjectPtr()->path() + "'" : std::string("a new body");
}

// A finite value at least `low`; a bad one is logged and gives `fallback`.
float checked(float value, float low, float fallback, const char* what, const Component& owner) {
  if (std::isfinite(value) && value >= low) return value;
  // A finite value below the floor becomes the floor itself; only NaN or infinity takes the
  // fallback: setMass(-3) stores 0.0001, while setMass(NaN) keeps the current mass.
  const float result = std::isfinite(value) ? low : fallback;
  Log::warning(std::string("Rigidbody2D: ") + what + " " + std::to_string(value) + " on " + nameOf(owner) +
               " replaced by " + std::to_string(result));
  return result;
}

b2BodyType toB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::dynamic: return b2_dynamicBody;
    case RigidbodyType2D::kinematic: return b2_kinematicBody;
    case RigidbodyType2D::static_: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2DDef& def) : def_(def) {
  def_.mass = checked(def.mass, kMinMass, 1.0f, "mass", *this);
  def_.gravityScale = checked(def.gravityScale, -1e9f, 1.0f, "gravity scale", *this);
  def_.drag = checked(def.drag, 0.0f, 0.0f, "drag", *this);
  def_.angularDrag = checked(def.angularDrag, 0.0f, 0.05f, "angular drag", *this);
  if (!finite(def.velocity, "velocity")) def_.velocity = Vec2(0.0f);
  def_.angularVelocity = checked(def.angularVelocity, -1e9f, 0.0f, "angular velocity", *this);
  if (def_.freezeRotation) def_.angularVelocity = 0.0f;
}

// Velocities come through the getters, which prefer the source's live body to its def_. The copy
// starts with no world, no body and no recorded impulse.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : ComponentOf(other), def_(other.def_) {
  def_.velocity = other.velocity();
  def_.angularVelocity = other.angularVelocity();
}

Rigidbody2D::~Rigidbody2D() {
  // The world holds plain pointers to its bodies, so this one must leave the list before its
  // memory goes.
  if (state_.world) state_.world->removeBody(*this);
}

bool Rigidbody2D::finite(Vec2 v, const char* what) const {
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  Log::warning(std::string("Rigidbody2D: non-finite ") + what + " ignored on " + nameOf(*this));
  return false;
}

void Rigidbody2D::applyMass() {
  if (state_.world) state_.world->applyMass(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
  if (def_.bodyType == type) return;
  def_.bodyType = type;
  if (!state_.body) return;
  state_.body->SetType(toB2(type));
  // SetType recomputes the mass from the fixtures, which would drop the mass set explicitly.
  applyMass();
}

// Passing false makes a static body dynamic too.
void Rigidbody2D::setIsKinematic(bool kinematic) {
  setBodyType(kinematic ? RigidbodyType2D::kinematic : RigidbodyType2D::dynamic);
}

void Rigidbody2D::setMass(float mass) {
  def_.mass = checked(mass, kMinMass, def_.mass, "mass", *this);
  applyMass();
}

// The floor only bars extreme values; negative scales are allowed and push the body up under
// downward gravity. NaN or infinity keeps the current scale.
void Rigidbody2D::setGravityScale(float scale) {
  def_.gravityScale = checked(scale, -1e9f, def_.gravityScale, "gravity scale", *this);
  if (state_.body) state_.body->SetGravityScale(def_.gravityScale);
}

void Rigidbody2D::setDrag(float drag) {
  def_.drag = checked(drag, 0.0f, def_.drag, "drag", *this);
  // Damping is per second and holds no length, so it needs no unit conversion.
  if (state_.body) state_.body->SetLinearDamping(def_.drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  def_.angularDrag = checked(drag, 0.0f, def_.angularDrag, "angular drag", *this);
  if (state_.body) state_.body->SetAngularDamping(def_.angularDrag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  if (def_.freezeRotation == freeze) return;
  def_.freezeRotation = freeze;
  if (freeze) def_.angularVelocity = 0.0f;
  if (!state_.body) return;
  // Read before the mass data is rebuilt and put back afterwards, so switching the freeze leaves
  // the linear velocity as it was.
  const b2Vec2 velocity = state_.body->GetLinearVelocity();
  state_.body->SetFixedRotation(freeze);  // resets the mass data
  applyMass();
  state_.body->SetLinearVelocity(velocity);
}

Vec2 Rigidbody2D::velocity() const {
  return state_.body ? fromB2(state_.body->GetLinearVelocity()) : def_.velocity;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
  if (!finite(velocity, "velocity")) return;
  def_.velocity = velocity;
  if (state_.body) state_.body->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return state_.body ? state_.body->GetAngularVelocity() * kRad2Deg : def_.angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Log::warning("Rigidbody2D: non-finite angular velocity ignored on " + nameOf(*this));
    return;
  }
  if (def_.freezeRotation) return;  // Box2D would still turn a fixed-rotation body
  def_.angularVelocity = degreesPerSecond;
  if (state_.body) state_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
  if (state_.body) return fromB2(state_.body->GetPosition());
  return gameObjectPtr() ? Vec2(transform().position()) : Vec2(0.0f);
}

float Rigidbody2D::rotation() const {
  if (state_.body) return state_.body->GetAngle() * kRad2Deg;
  // bodyAngleOf yields radians, as GetAngle does, so both paths convert to degrees.
  return gameObjectPtr() ? bodyAngleOf(transform().rotation()) * kRad2Deg : 0.0f;
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (!finite(force, mode == ForceMode2D::force ? "force" : "impulse")) return;
  if (!state_.body || def_.bodyType != RigidbodyType2D::dynamic) return;
  if (mode == ForceMode2D::force) {
    // The final true wakes a sleeping body; without it Box2D would discard the force.
    state_.body->ApplyForceToCenter(toB2(force), true);
    return;
  }
  state_.body->ApplyLinearImpulseToCenter(toB2(force), true);
  // Recorded only once the impulse has reached a dynamic body, so an ignored one leaves the
  // previous record.
  lastImpulse_ = {force, Time::time(), Time::frameCount()};
}

void Rigidbody2D::describe(StateWriter& out) const {
  const Vec2 v = velocity();
  out.beginArray("velocity");
  out.writeNumber("", v.x);
  out.writeNumber("", v.y);
  out.endArray();
  out.writeNumber("mass", def_.mass);
  out.writeNumber("gravityScale", def_.gravityScale);
  out.writeNumber("drag", def_.drag);
  // Before any impulse, time and frame are both written as -1 beside a zero value.
  out.beginObject("lastImpulse");
  out.beginArray("value");
  out.writeNumber("", lastImpulse_.value.x);
  out.writeNumber("", lastImpulse_.value.y);
  out.endArray();
  out.writeNumber("time", lastImpulse_.time);
  out.writeInt("frame", lastImpulse_.frame);
  out.endObject();
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) {
    Log::warning("Rigidbody2D: non-finite torque ignored on " + nameOf(*this));
    return;
  }
  if (!state_.body || def_.bodyType != RigidbodyType2D::dynamic) return;
  if (mode == ForceMode2D::force) state_.body->ApplyTorque(torque * kMetresPerUnit2, true);
  else state_.body->ApplyAngularImpulse(torque * kMetresPerUnit2, true);
}

void Rigidbody2D::OnEnable() { gameObject().scene().extension<PhysicsWorld>().addBody(*this); }

void Rigidbody2D::OnDisable() {
  if (state_.world) state_.world->removeBody(*this);
}

}  // namespace tempest
