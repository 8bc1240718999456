// An engine module that takes part in the frame (physics, tweens, animators, input,
// rendering, audio). Hooks run in the order systems were added to the engine; the
// frame they run in is described in app/Engine.h.
//
// Declared here, below every module folder, so that a module derives from it and
// finds its fellow systems (EngineContext::system) without depending on the engine.
#pragma once

namespace tempest {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(double /*dtSec*/) {}
  virtual void update(double /*dtSec*/) {}
  virtual void animate(double /*dtSec*/) {}
  virtual void render() {}
  // Before the scene's objects are destroyed by an unload.
  virtual void sceneUnloading(Scene& /*scene*/) {}
  virtual void shutdown() {}
};

}  // namespace tempest
