/*
 * Records every manager made under an engine and answers searches among them. Constructors add the
 * object to the current engine's list and the destructor takes it out. SingletonOf looks in the
 * cache first, then asks knownMissing, and only then walks the list through forEachLiveImpl,
 * storing either the manager found or a note that there was none. Cache and notes are both indexed
 * by a type number.
 */
#include "foundation/CSingleTons.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/Scene.h"

namespace tempest {

struct CSingleTons::Registry {
  // Every CSingleTons made while this engine was current, in creation order (the
  // engine's thread only). Shared so a manager that outlives the engine can tell.
  std::shared_ptr<std::vector<CSingleTons*>> all = std::make_shared<std::vector<CSingleTons*>>();
  std::vector<Ref<CSingleTons>> cached;  // by manager type number
  // By type number: the world (scene changes, managers made) when a search found
  // none, or nothing.
  struct World {
    std::uint64_t sceneChanges;
    std::uint64_t joined;
    bool operator==(const World&) const = default;
  };
  std::vector<std::optional<World>> missed;
  std::uint64_t joined = 0;  // managers made so far
  std::mutex lock;
  std::uint64_t searches = 0;
};

namespace {

void join(CSingleTons& manager, std::weak_ptr<std::vector<CSingleTons*>>& joined) {
  // Without an engine the manager joins no list: joined_ stays empty, the destructor has nothing
  // to undo, and searches do not find it.
  if (!Engine::exists()) return;
  CSingleTons::Registry& registry = Engine::current().state<CSingleTons::Registry>();
  registry.all->push_back(&manager);
  ++registry.joined;
  joined = registry.all;
}

}  // namespace

CSingleTons::CSingleTons() { join(*this, joined_); }
// A copy is a manager of its own, so it joins the list itself and does not take over the other's
// joined_.
CSingleTons::CSingleTons(const CSingleTons& other) : Component(other) { join(*this, joined_); }

CSingleTons::~CSingleTons() {
  // The list holds plain pointers, so each manager must leave it before it dies. If the engine's
  // registry has gone first, lock() gives null and nothing is left to erase.
  if (const auto list = joined_.lock()) list->erase(std::remove(list->begin(), list->end(), this), list->end());
}

CSingleTons::Registry* CSingleTons::currentRegistry() {
  return Engine::exists() ? &Engine::current().state<Registry>() : nullptr;
}

// Grows the cache on demand. The reference returned may become invalid once a higher type number
// makes the vector grow.
Ref<CSingleTons>& CSingleTons::cached(Registry& registry, std::size_t type) {
  if (type >= registry.cached.size()) registry.cached.resize(type + 1);
  return registry.cached[type];
}

std::mutex& CSingleTons::lockOf(Registry& registry) { return registry.lock; }

namespace {

CSingleTons::Registry::World worldOf(const CSingleTons::Registry& registry) {
  return {Engine::current().scenes().changes(), registry.joined};
}

}  // namespace

bool CSingleTons::knownMissing(Registry& registry, std::size_t type) {
  // A type with no note holds an empty optional, which equals no World and so leads to a search. A
  // note of 7 scene changes and 3 managers stops matching when a fourth manager is made.
  return type < registry.missed.size() && registry.missed[type] == worldOf(registry);
}

void CSingleTons::noteMissing(Registry& registry, std::size_t type) {
  if (type >= registry.missed.size()) registry.missed.resize(type + 1);
  registry.missed[type] = worldOf(registry);
}

std::size_t CSingleTons::nextTypeNumber() {
  static std::atomic<std::size_t> next{0};
  // Numbers start at 0 and are shared by all engines in the process. Relaxed order is enough
  // because they only need to be distinct.
  return next.fetch_add(1, std::memory_order_relaxed);
}

void CSingleTons::forEachLiveImpl(bool (*visit)(CSingleTons&, void*), void* context) {
  Registry* registry = currentRegistry();
  if (!registry) return;
  ++registry->searches;
  // Copy: a visit never creates components, but stay safe if one does.
  const std::vector<CSingleTons*> snapshot = *registry->all;
  for (CSingleTons* c : snapshot) {
    const GameObject* o = c->gameObjectPtr();
    // Managers join while being constructed, so the list can hold some with no object, or outside
    // the live scenes. The rest are visited in creation order until a visit returns true.
    if (!o || !o->scene().isLive() || o->isDestroying() || !o->activeInHierarchy()) continue;
    if (visit(*c, context)) return;
  }
}

std::uint64_t CSingleTons::searchCount() {
  const Registry* registry = currentRegistry();
  return registry ? registry->searches : 0;
}

std::string CSingleTons::FormatString(std::string_view text) {
  auto isBlank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string out(text);
  // The cast matters because toupper is undefined for negative char values. For example, " ki
  // blast " becomes "KI BLAST", with the inner space kept.
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace tempest
