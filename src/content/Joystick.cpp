#include "content/Joystick.h"

#include "fighter/CircleControl.h"
#include "match/GamePlay.h"
#include "platform/core/GameObject.h"

namespace tempest {

CircleControl& AttachCircleControl(GameObject& stickArea, RectTransform& knob) {
  // The HUD's own stick widget would take the touches first; the knob it moves is
  // the same one, so what it reads stays what the joystick shows.
  if (auto* own = stickArea.getComponent<GamePlayStick>()) own->setEnabled(false);
  CircleControl& control = stickArea.addComponent<CircleControl>();
  control.circle = &knob;
  return control;
}

}  // namespace tempest
