// The base of a screen's component: the hook the screen manager calls when it shows
// the screen.
//
// A screen is one root canvas, created once at start-up under the screen manager
// (UIManager::AddScreen) and then only shown and hidden. A page that shows live
// numbers (a currency bar, a store list) refreshes them in OnShown: the manager
// tells every UIScreen component of the screen's object, so it needs to know no
// screen by name. A screen with nothing to refresh needs no component at all.
#pragma once

#include <string>

#include "foundation/CSingleTons.h"

namespace tempest {

// How a screen came to be shown.
struct ScreenShown {
  enum class By { opened, returned };
  By by = By::opened;    // opened on top (NextScreen), or uncovered by going back
  std::string previous;  // the name of the screen current before, empty at the first
};

class UIScreen : public CSingleTons {
 public:
  // The screen has just been shown (it is active). Main thread, between frames'
  // updates, whenever the manager shows the screen.
  virtual void OnShown(const ScreenShown& /*shown*/) {}

  // The back action while this screen is on top (and no dialog is shown): true when
  // handled here; false lets the manager go back to the screen below.
  virtual bool OnBack() { return false; }

  // Asks each UIScreen of `screen` in turn; true when one handled it.
  static bool Back(GameObject& screen);

  // Makes `screen` visible, then calls OnShown on each of its UIScreen components.
  static void Show(GameObject& screen, const ScreenShown& shown);
};

}  // namespace tempest
