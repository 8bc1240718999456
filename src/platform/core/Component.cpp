/*
 * Switches components on and off, delivers named messages to their handlers and passes their
 * routines to this thread's engine. Hooks run from here just when the scene is live and the object
 * active; otherwise setEnabled merely stores the flag, which GameObject::refreshLifecycle reads
 * when the object becomes active. Both places share the awoken_ and enableNotified_ flags, so
 * neither repeats a hook the other has called.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace tempest {

namespace {
// The parameters are taken by value so that they live in the coroutine frame across the wait.
Routine delayRoutine(double seconds, std::function<void()> action) {
  co_await WaitForSeconds(seconds);
  if (action) action();
}
}  // namespace

Component::~Component() = default;

Transform& Component::transform() const { return gameObject().transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!owner_ || !owner_->scene().isLive() || !owner_->activeInHierarchy()) return;
  if (enabled && !enableNotified_ && !destroyed_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    // Set before the hook runs, so an OnEnable that disables its own component still gets the
    // matching OnDisable.
    enableNotified_ = true;
    EngineContext::current().queueStart(*this);
    OnEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    OnDisable();
  }
}

void Component::onMessage(std::string name, MessageHandler handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

bool Component::handlesMessage(std::string_view name) const {
  for (const auto& [n, h] : handlers_)
    if (n == name) return true;
  return false;
}

void Component::receiveMessage(std::string_view name, const MessageArgs& args) {
  // The first handler registered under a name wins; a later one with the same name is not reached.
  for (const auto& [n, h] : handlers_)
    if (n == name) {
      MessageHandler copy = h;  // the handler may register more handlers
      copy(args);
      return;
    }
}

RoutineHandle Component::startCoroutine(Routine routine) {
  // enabled_ is not tested here: a disabled component on an active object may start routines.
  if (!owner_ || !owner_->scene().isLive() || !owner_->activeInHierarchy() || destroyed_) {
    Log::warning("Coroutine couldn't be started because the game object '" +
                 (owner_ ? owner_->name() : std::string("?")) + "' is inactive");
    return {};
  }
  return EngineContext::current().startRoutine(*this, std::move(routine));
}

void Component::stopCoroutine(RoutineHandle handle) {
  // current() aborts on a thread without an engine, so the stop becomes a no-op there.
  if (EngineContext::exists()) EngineContext::current().stopRoutine(handle);
}

void Component::stopAllCoroutines() {
  if (EngineContext::exists()) EngineContext::current().stopRoutinesOf(*this);
}

RoutineHandle Component::delayAction(float seconds, std::function<void()> action) {
  return startCoroutine(delayRoutine(seconds, std::move(action)));
}

}  // namespace tempest
