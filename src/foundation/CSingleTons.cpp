#include "foundation/CSingleTons.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <vector>

#include "platform/core/Scene.h"

namespace tempest {

namespace {

// Every CSingleTons in existence, in creation order (main thread only).
std::vector<CSingleTons*>& allComponents() {
  static std::vector<CSingleTons*> list;
  return list;
}

std::atomic<std::uint64_t> gSearches{0};

}  // namespace

CSingleTons::CSingleTons() { allComponents().push_back(this); }
CSingleTons::CSingleTons(const CSingleTons& other) : Component(other) { allComponents().push_back(this); }

CSingleTons::~CSingleTons() {
  auto& list = allComponents();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CSingleTons::forEachLiveImpl(bool (*visit)(CSingleTons&, void*), void* context) {
  ++gSearches;
  // Copy: a visit never creates components, but stay safe if one does.
  const std::vector<CSingleTons*> snapshot = allComponents();
  for (CSingleTons* c : snapshot) {
    const GameObject* o = c->gameObjectPtr();
    if (!o || !o->scene().isLive() || o->isDestroying() || !o->activeInHierarchy()) continue;
    if (visit(*c, context)) return;
  }
}

std::uint64_t CSingleTons::searchCount() { return gSearches.load(); }

std::string CSingleTons::FormatString(std::string_view text) {
  auto isBlank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

}  // namespace tempest
