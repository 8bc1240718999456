/*
 * Resolves names and paths to objects and tells whether an object is shown or can be operated.
 * findObject scans the loaded scenes; a path that matches nothing there goes to findShort, which
 * looks for the panel and then the object below it. Objects being destroyed are passed over in
 * both searches.
 */
#include "platform/ui/ObjectLookup.h"

#include <algorithm>
#include <cctype>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

namespace {

// The size check keeps b[i] in range. The casts are needed because std::tolower is undefined for
// negative char values.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

GameObject* childNamed(GameObject& parent, std::string_view name, bool exact) {
  for (Transform* child : parent.transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.isDestroying() && (exact ? o.name() == name : sameName(o.name(), name))) return &o;
  }
  return nullptr;
}

// Every object below `parent` named `name`, depth first.
void collectNamed(GameObject& parent, std::string_view name, std::vector<GameObject*>& out) {
  for (Transform* child : parent.transform().children()) {
    GameObject& o = child->gameObject();
    if (o.isDestroying()) continue;
    if (o.name() == name) out.push_back(&o);
    collectNamed(o, name, out);
  }
}

// The short path "PANEL/REST" under the lookup roots; null with `error` set (or left
// empty when no root has such a panel).
GameObject* findShort(std::string_view path, std::string& error) {
  const std::size_t slash = path.find('/');
  const std::string_view panelName = path.substr(0, slash), rest = path.substr(slash + 1);
  // A path that ends at its only slash, such as "settings/", leaves error empty, so findObject
  // reports its general message.
  if (rest.empty()) return nullptr;
  for (const std::string& rootPath : EngineContext::current().state<ObjectLookupRoots>().roots) {
    GameObject* root = findObject(rootPath);
    GameObject* panel = root ? childNamed(*root, panelName, false) : nullptr;
    // The first root that has the panel decides: every way on from here returns, so later roots
    // are not tried.
    if (!panel) continue;
    GameObject* at = panel;
    // For the rest "Row/btnBuy" the steps are [0, 3) and [4, 10); from then becomes 11, past the
    // size 10, which ends the loop. A missing part makes `at` null and ends it early.
    for (std::size_t from = 0; at && from <= rest.size();) {
      const std::size_t to = std::min(rest.find('/', from), rest.size());
      at = childNamed(*at, rest.substr(from, to - from), true);
      from = to + 1;
    }
    if (at) return at;
    if (rest.find('/') != std::string_view::npos) {
      error = "no object at '" + std::string(rest) + "' in " + panel->path();
      return nullptr;
    }
    // A lone name that is no direct child is searched at every depth, and must be unique there.
    std::vector<GameObject*> named;
    collectNamed(*panel, rest, named);
    if (named.size() == 1) return named.front();
    error = named.empty() ? "no object named '" + std::string(rest) + "' in " + panel->path()
                          : std::to_string(named.size()) + " objects are named '" + std::string(rest) + "' in " +
                                panel->path() + ": use a longer path";
    return nullptr;
  }
  return nullptr;
}

}  // namespace

GameObject* findObject(std::string_view pathOrName, std::string* error) {
  const auto fail = [&](std::string why) -> GameObject* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (pathOrName.empty()) return fail("no object name given");
  if (!EngineContext::exists()) return fail("no engine is running");
  const bool isPath = pathOrName.find('/') != std::string_view::npos;
  GameObject* found = nullptr;
  int matches = 0;
  std::string others;
  for (Scene* scene : EngineContext::current().scenes().loadedScenes()) {
    for (const auto& o : scene->objects()) {
      if (o->isDestroying()) continue;
      const bool match = isPath ? o->path() == pathOrName : o->name() == pathOrName;
      if (!match) continue;
      // A path returns its first match; a name scans on through the scenes, since a second match
      // makes it ambiguous.
      if (isPath) return o.get();
      if (++matches == 1) found = o.get();
      if (matches <= 3) others += (others.empty() ? "" : ", ") + o->path();
    }
  }
  if (matches == 1) return found;
  if (isPath && matches == 0) {
    std::string why;
    if (GameObject* o = findShort(pathOrName, why)) return o;
    // findShort fills `why` only once it has found the panel, so its message is more exact than
    // the general one below.
    if (!why.empty()) return fail(why);
  }
  if (matches > 1)
    return fail(std::to_string(matches) + " objects are named '" + std::string(pathOrName) + "' (" + others +
                (matches > 3 ? ", ..." : "") + "): use a path");
  return fail("no object " + std::string(isPath ? "at path '" : "named '") + std::string(pathOrName) + "'");
}

bool isShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  // A group on the object or on any ancestor hides it at alpha 0; 0.01 still counts as shown.
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->alpha <= 0) return false;
  const auto graphics = object.getComponents<Graphic>();
  // A plain container draws nothing itself, so the checks above decide.
  if (graphics.empty()) return true;
  for (const Graphic* g : graphics)
    if (g->enabled()) return true;
  return false;
}

bool isInteractable(const GameObject& object) {
  const Selectable* s = object.getComponent<Selectable>();
  return s && s->enabled() && isShown(object) && s->isInteractable();
}

}  // namespace tempest
