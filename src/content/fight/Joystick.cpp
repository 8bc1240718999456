/*
 * Puts a CircleControl on the stick area, gives it the knob to move and a map of the game's
 * bindings.
 */
#include "content/fight/Joystick.h"

#include "content/kit/Controls.h"
#include "fighter/CircleControl.h"
#include "platform/core/GameObject.h"

namespace tempest {

CircleControl& AttachCircleControl(GameObject& stickArea, RectTransform& knob) {
  CircleControl& control = stickArea.addComponent<CircleControl>();
  control.circle = &knob;
  control.controls = GameControls();
  return control;
}

}  // namespace tempest
