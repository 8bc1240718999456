// Behaviour attached to a game object, called by the engine at fixed moments.
//
// Lifecycle, in the order the engine calls it (see app/Engine.h for the frame):
//   Awake        once, when the object is first active in a live scene (after a
//                scene, copy or object has been fully assembled), before OnEnable.
//   OnEnable     each time the component becomes enabled on an active object.
//   Start        once, before the component's first FixedUpdate or Update.
//   FixedUpdate  every fixed step (0.02 s of scaled time), before the physics step.
//   Update       every frame.
//   LateUpdate   every frame, after routines and the animator.
//   OnDisable    each time it stops being enabled and active (also before destroy).
//   OnDestroy    once, when the component or its object is destroyed.
// Physics contacts arrive after the physics step; named messages whenever sent.
// Hooks must not read the wall clock: use Time, so pause and replays hold.
//
// Components are copied with their object when a template is instantiated: derive
// from ComponentOf<Derived> to get that copy from the copy constructor. Engine state
// (lifecycle flags, message handlers, routines) is never copied; register message
// handlers in Awake.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/core/Routine.h"
#include "platform/log/Contract.h"

namespace tempest {

class GameObject;
class Transform;
class Collider2D;
class Scene;
class StateWriter;

using MessageArgs = std::any;
using MessageHandler = std::function<void(const MessageArgs&)>;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override;

  GameObject& gameObject() const {
    TEMPEST_ASSERT(owner_ != nullptr, "the component is not on an object yet");
    return *owner_;
  }
  // The object, or nullptr before the component has been added to one.
  GameObject* gameObjectPtr() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isStarted() const { return started_; }

  // --- hooks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnCollisionExit2D(Collider2D& /*other*/) {}

  // --- named messages ---
  // Handles `name` sent to this component's object (GameObject::sendMessage).
  void onMessage(std::string name, MessageHandler handler);
  bool handlesMessage(std::string_view name) const;
  void receiveMessage(std::string_view name, const MessageArgs& args);

  // --- routines ---
  // Runs `routine` at once up to its first wait; it then resumes as its waits are
  // met. Fails (logged, empty handle) when the object is not active.
  RoutineHandle startCoroutine(Routine routine);
  void stopCoroutine(RoutineHandle handle);
  void stopAllCoroutines();
  // Runs `action` after `seconds` of scaled game time (a routine of this component).
  RoutineHandle delayAction(float seconds, std::function<void()> action);

  // State worth showing to tools and tests (the automation dump); writes nothing by
  // default. Called on the main thread between frames; must not change anything.
  virtual void describe(StateWriter& /*out*/) const {}

  // Copy of this component for a copied object (see ComponentOf).
  virtual std::unique_ptr<Component> clone() const = 0;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend GameObject& instantiateInto(const GameObject&, Scene&, GameObject*, const Vec3*, const Quat*);
  friend void destroy(Component&);

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableNotified_ = false;  // OnEnable called and OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  bool destroyPending_ = false;
  std::vector<std::pair<std::string, MessageHandler>> handlers_;
};

// Base for concrete components: copying the object copies the component with its
// copy constructor (fields, including Refs, which are re-aimed into the copy).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace tempest
