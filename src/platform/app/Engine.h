// The engine: owns time, scenes, routines and the platform services, and runs frames.
// Its modules see it only as core/EngineContext; systems derive from core/EngineSystem.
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

#include "platform/core/EngineContext.h"
#include "platform/core/EngineSystem.h"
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

class Engine final : public EngineContext {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine() override;

  // The running engine; exactly one exists at a time (exists() tells whether one does).
  static Engine& current();

  const EngineConfig& config() const { return config_; }
  bool headless() const override { return config_.headless; }
  TimeState& time() override { return time_; }
  SceneManager& scenes() override { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  Random& random() override { return random_; }
  // `object`'s id counted from this engine's start: the same in every run of the
  // same scenes, whatever the process made before (instance ids are process-wide).
  std::uint64_t localId(const Object& object) const { return object.instanceId() - idBase_; }
  Clock& clock() { return *clock_; }
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  // The settings store; null until the application opens one.
  KeyValueStore* store() { return store_.get(); }
  void setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }

  // Runs one frame of `config().frameTime` (or `frameTime` seconds when given).
  void step();
  void step(double frameTime);
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  // Steps until `seconds` of unscaled time have passed.
  void stepSeconds(double seconds);
  // Frames until quit is requested or maxFrames is reached; then shutdown().
  void run();
  void requestQuit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool lastFrame() const override;
  // OnApplicationQuit on every live component, then unloads everything. Idempotent.
  void shutdown();

  // --- EngineContext, used by the core ---
  void queueStart(Component& component) override;
  void destroyLater(GameObject& object, double delaySeconds) override;
  void notifySceneUnloading(Scene& scene) override;
  RoutineHandle startRoutine(Component& owner, Routine routine) override;
  void stopRoutine(RoutineHandle handle) override;
  void stopRoutinesOf(const Component& owner) override;
  void suspendRunningRoutine(detail::WaitKind kind, double seconds, std::function<bool()> condition,
                             std::coroutine_handle<> resumePoint) override;

 private:
  void adoptSystem(std::unique_ptr<EngineSystem> system) override { systems_.push_back(std::move(system)); }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const override { return systems_; }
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
