// A menu button that acts by its ButtonID alone: switch screen, open a dialog, go
// back or open the game's store page. `selectfighter` goes on with a registered
// tournament (its bracket) unless the difficulty was changed since, which asks
// whether to reset it. The press plays the back sound for `home` and the click sound for every
// other id, then runs the id's action; an id without an action leaves the button
// without one (pressing it does nothing but its own listeners).
//
// The action is attached once, when the button starts: changing `mType` later
// changes only which sound plays.
#pragma once

#include <functional>
#include <string>

#include "foundation/CSingleTons.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class ButtonHandle : public ComponentOf<ButtonHandle, CSingleTons> {
 public:
  ButtonID mType = ButtonID::none;  // scene data
  Ref<Button> mButton;              // scene data; none: the button on the same object
  std::string packageName = kApplicationId;  // rate_app: the game's own store page

  static constexpr const char* kApplicationId = "com.tempestduel.game";

  // The action of `mType`, or none.
  std::function<void()> GetCallback() const;
  void CreateEvent(std::function<void()> callback);

  void Start() override;
};

}  // namespace tempest
