/*
 * Walks the shown stack from its start up to the given screen and deactivates active screens with
 * a lower canvas order.
 */
#include "modes/ScreenCover.h"

#include "platform/ui/Canvas.h"
#include "shell/UIManager.h"

namespace tempest {

namespace {
int sortingOrder(const GameObject& screen) {
  // A screen without a Canvas counts as order 0.
  const Canvas* canvas = screen.getComponent<Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}
}  // namespace

void CoverScreensBelow(const GameObject& screen) {
  UIManager* ui = CSingleTons::sUIManager();
  if (!ui) return;
  const int order = sortingOrder(screen);
  for (const Ref<GameObject>& below : ui->screensQueue.mList) {
    if (below.get() == &screen) return;
    // Equal orders stay visible.
    if (below && below->activeSelf() && sortingOrder(*below) < order) below->setActive(false);
  }
}

}  // namespace tempest
