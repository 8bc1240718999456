// The engine: owns time, scenes, routines and the platform services, and runs frames.
//
// One frame, in order:
//   1. systems' beginFrame           (input is polled here)
//   2. pending Starts
//   3. fixed steps, as many as the scaled frame time allows (0.02 s each):
//        components' FixedUpdate, then systems' fixedStep (physics step, contacts)
//   4. pending Starts (of components created during the fixed steps)
//   5. components' Update
//   6. systems' update               (tweens)
//   7. routines: seconds, next-frame and condition waits
//   8. systems' animate              (animators: after updates and routines, so a
//                                     parameter written in Update is seen this frame)
//   9. components' LateUpdate
//  10. systems' render
//  11. routines waiting for the end of the frame
//  12. destruction: due delayed destroys, then every marked object and component
//  13. a pending scene load
// Components of the kept scene run before those of the active scene, each scene in
// creation order. Objects created during a frame get their first Update next frame.
//
// Windowed runs advance the same fixed frame time as headless ones and only pace
// themselves to real time, so a fight plays the same in a window, headless and in
// a replay.
#pragma once

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/SceneManager.h"
#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace tempest {

struct EngineConfig {
  bool headless = true;
  double frameTime = 1.0 / 60.0;  // seconds of game time per frame
  bool paced = false;              // sleep to real time (windowed runs)
  std::int64_t maxFrames = -1;     // run() stops after this many frames; -1: no limit
  std::uint64_t seed = 0x5eed;
};

// An engine module that takes part in the frame (physics, tweens, animators, input,
// rendering, audio). Hooks run in the order systems were added.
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

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; exactly one exists at a time.
  static Engine& current();
  static bool exists();

  const EngineConfig& config() const { return config_; }
  TimeState& time() { return time_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  Random& random() { return random_; }
  // `object`'s id counted from this engine's start: the same in every run of the
  // same scenes, whatever the process made before (instance ids are process-wide).
  std::uint64_t localId(const Object& object) const { return object.instanceId() - idBase_; }
  Clock& clock() { return *clock_; }
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  // The settings store; null until the application opens one.
  KeyValueStore* store() { return store_.get(); }
  void setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Runs one frame of `config().frameTime` (or `frameTime` seconds when given).
  void step();
  void step(double frameTime);
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  // Steps until `seconds` of unscaled time have passed.
  void stepSeconds(double seconds);
  // Frames until quit is requested or maxFrames is reached; then shutdown(). A stop
  // signal (StopSignal.h) requests the quit at the start of the next frame.
  void run();
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // OnApplicationQuit on every live component, then unloads everything. Idempotent.
  void shutdown();

  // --- used by the core ---
  void queueStart(Component& component);
  void destroyLater(GameObject& object, double delaySeconds);
  void notifySceneUnloading(Scene& scene);

 private:
  template <class Fn>
  void forEachRunnable(Fn&& fn);
  void runPendingStarts();
  void runDestruction();

  EngineConfig config_;
  TimeState time_;
  Random random_;
  std::uint64_t idBase_ = Object::lastId();  // ids up to this one are older than the engine
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<Ref<Component>> pendingStarts_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace tempest
