// The joystick of the battle HUD: puts the CircleControl on the HUD's stick area
// (the widget the knob sits in) and makes it the one that takes the stick's touches.
#pragma once

namespace tempest {

class CircleControl;
class GameObject;
class RectTransform;

// Adds a CircleControl steering `knob` to `stickArea`; any other stick handler on
// that widget stops taking touches.
CircleControl& AttachCircleControl(GameObject& stickArea, RectTransform& knob);

}  // namespace tempest
