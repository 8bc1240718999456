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
//
// Several engines may live in one process, on one thread or on several: all mutable
// state hangs off an engine (its systems, scenes, routines and state slots). Code
// finds its engine with Engine::current(), which is per thread: the first engine
// made on a thread is that thread's engine until it is destroyed, and every engine
// is the current one for the length of its constructor, step(), shutdown() and
// destructor, and of an Engine::Scope. So two engines can be stepped in turn on one
// thread; work on the second outside its steps (building its scene) is done inside
// an Engine::Scope of it.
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

class Assets;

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

  // The current engine of this thread (see above). Without one it stops the program
  // with a message saying so; code that may run without an engine asks exists().
  static Engine& current();

  // Makes `engine` the current engine of this thread while it lives, then restores
  // the one before.
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EngineContext* previous_;
    std::uint64_t* serials_;
  };

  const EngineConfig& config() const { return config_; }
  bool headless() const override { return config_.headless; }
  TimeState& time() override { return time_; }
  SceneManager& scenes() override { return *scenes_; }
  RoutineScheduler& routines() { return *routines_; }
  Random& random() override { return random_; }
  // `object`'s number counted from this engine's start: the same in every run of the
  // same scenes, whatever the process made before or makes in other engines
  // (instance ids are process-wide).
  std::uint64_t localId(const Object& object) const { return object.serial(); }
  // The local clock game code reads (os/Clock.h): the system's unless set.
  Clock& clock() { return *clock_; }
  void setClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  // Sets the local clock to `start` (--clock, a script's `clock set`): an adjustable
  // clock is set; another is replaced by a RunningClock that runs on from `start`
  // with real time in a window and with unscaled game time headless.
  void startClockAt(Ticks start);
  // The clock when a tester can set it, else null.
  AdjustableClock* adjustableClock() { return dynamic_cast<AdjustableClock*>(clock_.get()); }
  // The settings store; null until the application opens one.
  KeyValueStore* store() { return store_.get(); }
  void setStore(std::unique_ptr<KeyValueStore> store) { store_ = std::move(store); }
  // The game's tunable data; the platform's (openAssets()) unless one was set.
  Assets& assets();
  void setAssets(std::unique_ptr<Assets> assets);

  // Systems are made with this engine current, so their constructors may use it.
  template <class T, class... Args>
  T& addSystem(Args&&... args) {
    const Scope scope(*this);
    return EngineContext::addSystem<T>(std::forward<Args>(args)...);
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
  StateSlots& stateSlots() override { return states_; }
  template <class Fn>
  void forEachRunnable(Fn&& fn);
  void runPendingStarts();
  void runDestruction();

  EngineConfig config_;
  TimeState time_;
  Random random_;
  std::uint64_t objectSerials_ = 0;  // objects made while this engine was current
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Assets> assets_;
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
  StateSlots states_;  // emptied by the destructor after the scenes and systems
};

}  // namespace tempest
