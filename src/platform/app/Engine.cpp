/*
 * Runs an engine's life: it makes the engine current for its thread, advances time frame by frame,
 * and tears everything down at the end. step() fixes the order in which systems, components and
 * routines take their turn; run() repeats it, with pacing if configured, and ends in shutdown().
 * The destructor, step() and shutdown() each open a Scope first, so hooks called from them find
 * this engine and number new objects with its counter. Destruction is put off: passes skip marked
 * objects, and runDestruction() removes them late in the frame.
 */
#include "platform/app/Engine.h"

#include <chrono>
#include <functional>
#include <cstdlib>
#include <thread>

#include "platform/log/Log.h"
#include "platform/os/StopSignal.h"
#include "platform/storage/Assets.h"

namespace tempest {

// The old engine and the old serial counter are saved before the body replaces both. They switch
// together, or objects made in the scope would be numbered by another engine.
Engine::Scope::Scope(Engine& engine)
    : previous_(EngineContext::exists() ? &EngineContext::current() : nullptr), serials_(Object::serialCounter()) {
  setCurrent(&engine);
  Object::serialCounter() = &engine.objectSerials_;
}

// Scopes must close in the reverse order of opening, since each one puts back exactly what it
// found.
Engine::Scope::~Scope() {
  setCurrent(previous_);
  Object::serialCounter() = serials_;
}

Engine::Engine(EngineConfig config)
    : config_(config), random_(config.seed), clock_(makeSystemClock()) {
  // The first engine of a thread stays its engine between frames.
  if (!exists()) {
    setCurrent(this);
    Object::serialCounter() = &objectSerials_;
  }
  routines_ = std::make_unique<RoutineScheduler>(time_);
  const Scope scope(*this);
  scenes_ = std::make_unique<SceneManager>();
}

void Engine::startClockAt(Ticks start) {
  if (AdjustableClock* adjustable = adjustableClock()) {
    adjustable->set(start);
    return;
  }
  std::function<double()> elapsed = steadySeconds;
  // Headless, the clock moves only as frames do. The lambda may hold `this` because the engine
  // owns the clock, and time_, declared earlier, outlives it.
  if (config_.headless) elapsed = [this] { return time_.unscaledTime(); };
  clock_ = std::make_unique<RunningClock>(start, std::move(elapsed));
}

Engine::~Engine() {
  {
    // The inner block ends the scope before the check below. If this is the thread's first engine,
    // the scope restores a pointer to this very engine, so clearing it must come afterwards.
    const Scope scope(*this);
    shutdown();
    // Scenes go first, while the routines, systems and state slots that their teardown may use
    // still exist.
    scenes_.reset();
    routines_.reset();
    systems_.clear();
    states_.clear();
  }
  if (exists() && &EngineContext::current() == this) {
    setCurrent(nullptr);
    Object::serialCounter() = nullptr;
  }
}

Engine& Engine::current() { return static_cast<Engine&>(EngineContext::current()); }

bool Engine::lastFrame() const {
  return quitRequested_ || (config_.maxFrames >= 0 && time_.frameCount() >= config_.maxFrames);
}

void Engine::setAssets(std::unique_ptr<Assets> assets) { assets_ = std::move(assets); }

Assets& Engine::assets() {
  if (!assets_) assets_ = openAssets();
  return *assets_;
}

void Engine::queueStart(Component& component) {
  // The two flags keep a component from being queued twice or started again.
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStarts_.emplace_back(&component);
}

RoutineHandle Engine::startRoutine(Component& owner, Routine routine) {
  return routines_->start(owner, std::move(routine));
}
void Engine::stopRoutine(RoutineHandle handle) { routines_->stop(handle); }
void Engine::stopRoutinesOf(const Component& owner) { routines_->stopAllOf(owner); }
void Engine::suspendRunningRoutine(detail::WaitKind kind, double seconds, std::function<bool()> condition,
                                   std::coroutine_handle<> resumePoint) {
  routines_->suspendRunning(kind, seconds, std::move(condition), resumePoint);
}

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    // Swapping empties the queue, so a Start() that queues more components doesn't disturb this
    // loop; the outer loop runs those in the same call.
    batch.swap(pendingStarts_);
    for (Ref<Component>& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks, so a component skipped for being inactive can be queued again
      // later.
      c->startQueued_ = false;
      if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// Every object of the scene's first `objectCount`, in order, that is active and not
// marked when its turn comes. The scene's run list holds exactly those while nothing
// changes; once a hook changes the objects or their activity, the rest of the pass
// is a plain scan from where it stands, so the result is the same either way.
template <class Fn>
void Engine::forEachRunnable(Fn&& fn) {
  for (Scene* scene : scenes_->loadedScenes()) {
    const auto& objects = scene->objects();
    const std::size_t objectCount = objects.size();  // later objects wait a frame
    const std::uint64_t changes = scene->changes();
    const auto& runList = scene->runList();
    auto run = [&fn](GameObject& o) {
      const auto& comps = o.components();
      const std::size_t compCount = comps.size();
      // Components added by a hook wait for a later pass; the second bound covers a list that
      // shrank meanwhile.
      for (std::size_t j = 0; j < compCount && j < comps.size(); ++j) {
        Component* c = comps[j].get();
        if (c->started_ && c->enableNotified_ && !c->destroyed_ && c->enabled_) fn(*c);
        if (!o.activeInHierarchy()) break;
      }
    };
    for (std::size_t k = 0; k < runList.size(); ++k) {
      // A copy, because the hook may change the list behind the reference while entry.index is
      // still needed.
      const Scene::RunEntry entry = runList[k];
      if (entry.object->destroyPending_) continue;
      run(*entry.object);
      if (scene->changes() == changes) continue;
      // With 5 objects at the start, a hook at index 1 that adds two makes this scan cover 2 to 4;
      // the new ones at 5 and 6 wait.
      for (std::size_t i = entry.index + 1; i < objectCount && i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (o->destroyPending_ || !o->activeInHierarchy()) continue;
        run(*o);
      }
      break;
    }
  }
}

void Engine::step() { step(config_.frameTime); }

void Engine::step(double frameTime) {
  if (stopSignal() != 0) quitRequested_ = true;  // told to stop from outside: this is the last frame
  const Scope scope(*this);
  time_.beginFrame(frameTime);
  for (auto& s : systems_) s->beginFrame();
  runPendingStarts();

  while (time_.nextFixedStep()) {
    forEachRunnable([](Component& c) { c.FixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(TimeState::kFixedDeltaTime);
  }
  time_.endFixedSteps();
  runPendingStarts();

  forEachRunnable([](Component& c) { c.Update(); });
  for (auto& s : systems_) s->update(time_.deltaTime());
  routines_->runRoutinePhase();
  for (auto& s : systems_) s->animate(time_.deltaTime());
  forEachRunnable([](Component& c) { c.LateUpdate(); });
  for (auto& s : systems_) s->render();
  routines_->runEndOfFramePhase();
  runDestruction();
  // Applying a load may mark objects, so a second pass removes them now instead of a frame later.
  if (scenes_->applyPendingLoad()) runDestruction();
}

void Engine::stepSeconds(double seconds) {
  // The small tolerance absorbs rounding: sixty steps of 1/60 may sum to just under 1.0, which
  // would otherwise cost an extra frame.
  const double end = time_.unscaledTime() + seconds - 1e-9;
  while (time_.unscaledTime() < end) step();
}

void Engine::destroyLater(GameObject& object, double delaySeconds) {
  delayedDestroys_.push_back({&object, time_.time() + delaySeconds});
}

void Engine::runDestruction() {
  for (auto& d : delayedDestroys_)
    if (d.object && time_.time() + 1e-9 >= d.due) destroy(*d.object);
  // Drops entries whose object is gone or already marked, including repeated requests for the same
  // object.
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object || d.object->isDestroying(); });
  // OnDestroy may mark more: repeat until nothing is left to remove.
  for (int guard = 0; guard < 64; ++guard) {
    bool removed = false;
    // removeMarked() stands left of the ||, so it runs for each scene even after one has reported
    // a removal.
    for (Scene* scene : scenes_->loadedScenes()) removed = scene->removeMarked() || removed;
    if (!removed) break;
  }
}

void Engine::notifySceneUnloading(Scene& scene) {
  for (auto& s : systems_) s->sceneUnloading(scene);
}

void Engine::run() {
  using Steady = std::chrono::steady_clock;
  const auto frameDuration = std::chrono::duration_cast<Steady::duration>(
      std::chrono::duration<double>(config_.frameTime));
  auto nextFrame = Steady::now();
  std::int64_t frames = 0;
  while (!quitRequested_ && (config_.maxFrames < 0 || frames < config_.maxFrames)) {
    step();
    ++frames;
    if (config_.paced) {
      // The deadline advances by whole frames, not from the present moment, so oversleeping
      // doesn't add up. Short delays are made up by skipping sleeps; beyond four frames, about 67
      // ms at 1/60 s, the schedule restarts from now.
      nextFrame += frameDuration;
      const auto now = Steady::now();
      if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
      else if (now - nextFrame > 4 * frameDuration) nextFrame = now;  // fell behind: do not sprint
    }
  }
  shutdown();
}

void Engine::shutdown() {
  if (shutDown_) return;
  // Set before any hook runs, so a nested call, or the destructor's call after run(), returns at
  // once.
  shutDown_ = true;
  const Scope scope(*this);
  forEachRunnable([](Component& c) { c.OnApplicationQuit(); });
  scenes_->unloadAll();
  routines_->stopAll();
  for (auto& s : systems_) s->shutdown();
  // Flushed last, so settings written by quit hooks, scene unloading or system shutdown are
  // included.
  if (store_) store_->flush();
}

}  // namespace tempest
