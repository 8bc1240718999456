// What the object model and the engine modules need from the running engine.
//
// core/ and the module folders above it (time, physics, animation, tween, audio,
// render, input, ui) reach the engine only through this interface, never through
// app/Engine.h: so the engine sits on top of its modules and no include points up.
// app/Engine implements it; current() is the engine of this thread (app/Engine.h).
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Routine.h"
#include "platform/core/StateSlots.h"

namespace tempest {

class Component;
class GameObject;
class Random;
class Scene;
class SceneManager;
class TimeState;

class EngineContext {
 public:
  // The engine of this thread; without one it stops the program with a message
  // saying so (code that may run without an engine asks exists()).
  static EngineContext& current();
  static bool exists();

  // Frame time, fixed step and time scale (time/Time.h).
  virtual TimeState& time() = 0;
  virtual SceneManager& scenes() = 0;
  // The one seedable random source.
  virtual Random& random() = 0;
  // True for a run without a window (tests, tools, simulations).
  virtual bool headless() const = 0;
  // Ends the run after the current frame.
  virtual void requestQuit() = 0;
  // True during the frame after which a run stops: quit was requested, or the frame
  // limit is reached.
  virtual bool lastFrame() const = 0;

  // Per-engine state of the layers above, by type (StateSlots.h): made on first use,
  // destroyed with the engine after its scenes and systems.
  template <class T>
  T& state() {
    return stateSlots().template get<T>();
  }

  // Systems, in the order their hooks run.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    adoptSystem(std::move(owned));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems())
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // --- used by the core ---
  virtual void queueStart(Component& component) = 0;
  virtual void destroyLater(GameObject& object, double delaySeconds) = 0;
  virtual void notifySceneUnloading(Scene& scene) = 0;
  // Components' routines (time/RoutineScheduler.h has their semantics).
  virtual RoutineHandle startRoutine(Component& owner, Routine routine) = 0;
  virtual void stopRoutine(RoutineHandle handle) = 0;
  virtual void stopRoutinesOf(const Component& owner) = 0;
  // Registers the wait the running routine awaits.
  virtual void suspendRunningRoutine(detail::WaitKind kind, double seconds, std::function<bool()> condition,
                                     std::coroutine_handle<> resumePoint) = 0;

 protected:
  EngineContext() = default;
  virtual ~EngineContext() = default;
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  // Makes `engine` the running one (nullptr: none runs).
  static void setCurrent(EngineContext* engine);
  virtual void adoptSystem(std::unique_ptr<EngineSystem> system) = 0;
  virtual StateSlots& stateSlots() = 0;
  virtual const std::vector<std::unique_ptr<EngineSystem>>& systems() const = 0;
};

}  // namespace tempest
