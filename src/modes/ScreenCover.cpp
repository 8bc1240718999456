#include "modes/ScreenCover.h"

#include "shell/UIManager.h"

namespace tempest {

void CoverScreensBelow(const GameObject& screen) {
  UIManager* ui = CSingleTons::sUIManager();
  if (!ui) return;
  for (const Ref<GameObject>& below : ui->screensQueue.mList) {
    if (below.get() == &screen) return;
    if (below && below->activeSelf()) below->setActive(false);
  }
}

}  // namespace tempest
