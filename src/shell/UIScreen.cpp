/*
 * Passes a show on to every UIScreen component of the screen, but a back action only until one
 * handles it.
 */
#include "shell/UIScreen.h"

namespace tempest {

void UIScreen::Show(GameObject& screen, const ScreenShown& shown) {
  screen.setActive(true);
  for (UIScreen* page : screen.getComponents<UIScreen>()) page->OnShown(shown);
}

bool UIScreen::Back(GameObject& screen) {
  for (UIScreen* page : screen.getComponents<UIScreen>())
    if (page->OnBack()) return true;
  return false;
}

}  // namespace tempest
