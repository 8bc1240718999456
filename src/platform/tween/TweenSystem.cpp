/*
 * Owns the tweens and steps them through start, value and completion. add() appends states with
 * rising ids, find() searches in that order, and update() advances them and runs their callbacks.
 * Killing or completing a tween only sets its finished flag; compact() erases it at the end of a
 * pass, so callbacks can make and kill tweens while the loop runs.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/time/Time.h"

namespace tempest {

namespace {
// Ids are unique for the whole process, so a handle kept from one engine finds
// nothing in another.
std::atomic<std::uint64_t> gNextId{1};
// Frame times are summed: a little slack so that 30 frames of 1/60 s complete 0.5 s.
constexpr double kTimeSlack = 1e-9;
}  // namespace

TweenSystem::TweenSystem(EngineContext& engine) : engine_(engine) {}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::current() {
  return EngineContext::exists() ? EngineContext::current().system<TweenSystem>() : nullptr;
}

std::uint64_t TweenSystem::add(std::unique_ptr<TweenDriver> driver, double durationSec, const Object* target) {
  auto t = std::make_unique<TweenState>();
  // Rising ids and appending keep tweens_ sorted, which the binary search in find() depends on.
  // Counting starts at 1, leaving 0 for an empty handle.
  t->id = gNextId.fetch_add(1, std::memory_order_relaxed);
  t->driver = std::move(driver);
  t->duration = std::isnan(durationSec) ? 0.0 : durationSec;  // NaN would never finish
  if (target) {
    t->target = Ref<Object>(const_cast<Object*>(target));
    // Tells a tween that never had a target from one whose target is gone; the Ref alone is empty
    // in both cases.
    t->hasTarget = true;
  }
  const std::uint64_t id = t->id;
  tweens_.push_back(std::move(t));
  return id;
}

TweenState* TweenSystem::find(std::uint64_t id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const std::unique_ptr<TweenState>& t, std::uint64_t v) { return t->id < v; });
  // A finished tween still waiting for compact() counts as gone.
  if (it == tweens_.end() || (*it)->id != id || (*it)->finished) return nullptr;
  return it->get();
}

bool TweenSystem::kill(std::uint64_t id) {
  TweenState* t = find(id);
  if (!t) return false;
  t->finished = true;
  return true;
}

int TweenSystem::killTarget(const Object* target) {
  if (!target) return 0;
  int n = 0;
  for (auto& t : tweens_)
    if (!t->finished && t->hasTarget && t->target.get() == target) {
      t->finished = true;
      ++n;
    }
  return n;
}

int TweenSystem::killAll() {
  int n = 0;
  for (auto& t : tweens_)
    if (!t->finished) {
      t->finished = true;
      ++n;
    }
  return n;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (const auto& t : tweens_)
    if (!t->finished) ++n;
  return n;
}

void TweenSystem::compact() {
  std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& t) { return t->finished; });
}

void TweenSystem::update(double dtSec) {
  // A nested call from a callback would compact the list under the outer loop.
  if (updating_ || tweens_.empty()) return;
  updating_ = true;
  const double unscaled = engine_.time().unscaledDeltaTime();
  // Tweens made by callbacks during this pass start next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Refers to the heap state and not the vector slot, so it survives a reallocation when a
    // callback adds tweens.
    TweenState& t = *tweens_[i];
    if (t.finished) continue;
    if (t.hasTarget && !t.target) {
      t.finished = true;
      continue;
    }
    const double dt = t.ignoreTimeScale ? unscaled : dtSec;
    // Written this way round so that NaN is skipped too. Tweens of zero duration also wait here
    // while time stands still.
    if (!(dt > 0.0)) continue;
    if (!t.started) {
      t.started = true;
      t.driver->begin();
      if (t.onStart) {
        // Runs a copy, because the callback may set a new onStart on this same tween and so
        // replace the function while it executes.
        const std::function<void()> callback = t.onStart;
        callback();
      }
      // The callback may have killed this tween or destroyed its target, so both are checked
      // before a value is written.
      if (t.finished || (t.hasTarget && !t.target)) {
        t.finished = true;
        continue;
      }
    }
    t.elapsed += dt;
    // Testing for a duration of 0 or less first also keeps the division below from dividing by
    // zero.
    const bool done = t.duration <= 0.0 || t.elapsed + kTimeSlack >= t.duration;
    t.driver->apply(done ? 1.0 : t.elapsed / t.duration, t.ease);
    if (done) {
      // Set before the callback, so the handle is already inactive inside it and a kill there does
      // nothing.
      t.finished = true;
      if (t.onComplete) {
        const std::function<void()> callback = std::move(t.onComplete);
        callback();
      }
    }
  }
  compact();
  updating_ = false;
}

void TweenSystem::shutdown() {
  killAll();
  // During a pass, clearing would destroy the state in use; the flags set above let compact()
  // remove the tweens when the pass ends.
  if (!updating_) tweens_.clear();
}

TweenSystem& installTweens(EngineContext& engine) {
  // Installing again returns the existing system, so its tweens are kept.
  if (TweenSystem* existing = engine.system<TweenSystem>()) return *existing;
  return engine.addSystem<TweenSystem>(engine);
}

}  // namespace tempest
