// A menu button that acts by its ButtonID alone: switch screen, open a dialog or go
// back. The press plays the back sound for `home` and the click sound for every
// other id, then runs the id's action; an id without an action leaves the button
// without one (pressing it does nothing but its own listeners).
//
// The action is attached once, when the button starts: changing `mType` later
// changes only which sound plays.
#pragma once

#include <functional>

#include "foundation/CSingleTons.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class ButtonHandle : public ComponentOf<ButtonHandle, CSingleTons> {
 public:
  ButtonID mType = ButtonID::none;  // scene data
  Ref<Button> mButton;              // scene data; none: the button on the same object

  // The action of `mType`, or none.
  std::function<void()> GetCallback() const;
  void CreateEvent(std::function<void()> callback);

  void Start() override;
};

}  // namespace tempest
