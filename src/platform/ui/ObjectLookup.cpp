#include "platform/ui/ObjectLookup.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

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
      if (isPath) return o.get();
      if (++matches == 1) found = o.get();
      if (matches <= 3) others += (others.empty() ? "" : ", ") + o->path();
    }
  }
  if (matches == 1) return found;
  if (matches > 1)
    return fail(std::to_string(matches) + " objects are named '" + std::string(pathOrName) + "' (" + others +
                (matches > 3 ? ", ..." : "") + "): use a path");
  return fail("no object " + std::string(isPath ? "at path '" : "named '") + std::string(pathOrName) + "'");
}

bool isShown(const GameObject& object) {
  if (!object.activeInHierarchy()) return false;
  for (const GameObject* o = &object; o; o = o->parent())
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (g->alpha <= 0) return false;
  const auto graphics = object.getComponents<Graphic>();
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
