#include "content/fight/Joystick.h"

#include "fighter/CircleControl.h"
#include "platform/core/GameObject.h"

namespace tempest {

CircleControl& AttachCircleControl(GameObject& stickArea, RectTransform& knob) {
  CircleControl& control = stickArea.addComponent<CircleControl>();
  control.circle = &knob;
  return control;
}

}  // namespace tempest
