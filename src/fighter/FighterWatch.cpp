/*
 * Keeps a list of watchers and passes control calls and hits on to them in list order, next to a
 * nesting count that DriverScope raises and lowers. Both sit in one state object fetched from the
 * current engine, so engines do not share them.
 */
#include "fighter/FighterWatch.h"

#include <algorithm>
#include <vector>

#include "platform/app/Engine.h"

namespace tempest {

namespace {

// The watchers of one engine's fighters, and how deep its drivers' calls are nested.
struct Watch {
  std::vector<FighterWatcher*> watchers;
  int drivers = 0;
};

// Null when no engine exists, which turns removal, queries and notifications into no-ops; add()
// skips this check and needs a current engine.
Watch* current() { return Engine::exists() ? &Engine::current().state<Watch>() : nullptr; }

}  // namespace

namespace FighterWatch {

void add(FighterWatcher& watcher) {
  auto& list = Engine::current().state<Watch>().watchers;
  // Adding a watcher twice keeps one entry, so it hears an event once.
  if (std::find(list.begin(), list.end(), &watcher) == list.end()) list.push_back(&watcher);
}

void remove(FighterWatcher& watcher) {
  if (Watch* watch = current()) std::erase(watch->watchers, &watcher);
}

bool any() {
  const Watch* watch = current();
  return watch && !watch->watchers.empty();
}

void control(Character& fighter, ControlOp op, bool status, float h, float v) {
  if (Watch* watch = current())
    for (FighterWatcher* w : watch->watchers) w->OnControl(fighter, op, status, h, v);
}

void hit(Character& victim, HitKind kind, std::int32_t damage) {
  if (Watch* watch = current())
    for (FighterWatcher* w : watch->watchers) w->OnHitTaken(victim, kind, damage);
}

// Keeps the counter's address so that the destructor lowers the same count even if another engine
// is current by then. Two nested scopes count 1, 2, 1, 0, and driving() stays true until the outer
// one ends.
DriverScope::DriverScope() : drivers_(current() ? &current()->drivers : nullptr) {
  if (drivers_) ++*drivers_;
}
DriverScope::~DriverScope() {
  if (drivers_) --*drivers_;
}
bool driving() {
  const Watch* watch = current();
  return watch && watch->drivers > 0;
}

}  // namespace FighterWatch
}  // namespace tempest
