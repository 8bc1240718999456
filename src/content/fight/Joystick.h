// The joystick of the battle HUD: puts the CircleControl on the HUD's stick area
// (the widget the knob sits in); it takes the stick's touches.
#pragma once

namespace tempest {

class CircleControl;
class GameObject;
class RectTransform;

// Adds a CircleControl steering `knob` to `stickArea`.
CircleControl& AttachCircleControl(GameObject& stickArea, RectTransform& knob);

}  // namespace tempest
