#include "shell/UIScreen.h"

namespace tempest {

void UIScreen::Show(GameObject& screen, const ScreenShown& shown) {
  screen.setActive(true);
  for (UIScreen* page : screen.getComponents<UIScreen>()) page->OnShown(shown);
}

}  // namespace tempest
