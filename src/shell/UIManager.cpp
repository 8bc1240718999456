#include "shell/UIManager.h"

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace tempest {

UIManager* CSingleTons::sUIManager() { return UIManager::Instance(); }

void UIManager::AddScreen(GameObject& screen) {
  screen.setParent(&gameObject(), false);
  screen.setActive(false);
  if (Canvas* canvas = screen.getComponent<Canvas>())
    canvas->sortingOrder = kFirstSortingOrder + static_cast<int>(screensCreated.size());
  else
    Log::warning("screen " + screen.name() + " is not a canvas: it is never drawn");
  screensCreated.emplace_back(&screen);
}

GameObject* UIManager::FindScreen(std::string_view name) const {
  const std::string wanted = FormatString(name);
  for (const Ref<GameObject>& screen : screensCreated)
    if (screen && FormatString(screen->name()) == wanted) return screen.get();
  return nullptr;
}

RoutineHandle UIManager::DelayAction(float time, std::function<void()> callback) {
  return delayAction(time, std::move(callback));
}

}  // namespace tempest
