#include "fighter/FighterWatch.h"

#include <algorithm>
#include <vector>

namespace tempest {

namespace {
std::vector<FighterWatcher*>& watchers() {
  static std::vector<FighterWatcher*> list;
  return list;
}
}  // namespace

namespace FighterWatch {

void add(FighterWatcher& watcher) {
  auto& list = watchers();
  if (std::find(list.begin(), list.end(), &watcher) == list.end()) list.push_back(&watcher);
}

void remove(FighterWatcher& watcher) { std::erase(watchers(), &watcher); }

bool any() { return !watchers().empty(); }

void control(Character& fighter, ControlOp op, bool status, float h, float v) {
  for (FighterWatcher* w : watchers()) w->OnControl(fighter, op, status, h, v);
}

void hit(Character& victim, HitKind kind, std::int32_t damage) {
  for (FighterWatcher* w : watchers()) w->OnHitTaken(victim, kind, damage);
}

namespace {
int drivers = 0;
}  // namespace

DriverScope::DriverScope() { ++drivers; }
DriverScope::~DriverScope() { --drivers; }
bool driving() { return drivers > 0; }

}  // namespace FighterWatch
}  // namespace tempest
