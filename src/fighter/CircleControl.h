// The joystick of the battle HUD's left panel: a knob (`circle`) inside a round
// stick area, steered by a finger or the mouse (press, drag, release), by the arrow
// keys and by a gamepad's left stick, all through the same knob.
//
// Touch. Pressing the stick area or dragging on it puts the knob at the finger
// (Hold); letting go puts it back at the centre (Unhold). The finger that pressed the
// stick steers it, so a second finger on the action buttons never moves it.
// Keys and gamepad. While no finger holds the stick, the up, down, left and right
// actions of `controls` (the arrow keys; full deflection) or else the gamepad's left
// stick (beyond kPadDeadZone) place the knob every physics step, and it springs back
// when they are released.
//
// Every physics step of a live fight (the match started and not over): the
// knob's offset is clamped to limitX × limitY (canvas units), the stick lets go
// while the player's fighter attacks or charges, and the fighter receives
// OnFlyingMobile(knob x / limitX[1], knob y / limitY[1]): deflections in -1..1.
// Once the knob is back at the centre and the fighter has taken that (0, 0) (its
// `flying` is 0: a fighter busy charging or blocking ignores a move and keeps its
// last direction, so the centre is sent again every step until it is taken), an idle
// stick sends nothing more, so an autopilot or a replay driving the fighter is not
// overridden. Before the fight and after it the stick moves the knob but nothing
// else; while the HUD's player controls are off (a replay) it does nothing at all.
#pragma once

#include <array>

#include "foundation/CSingleTons.h"
#include "platform/input/InputMap.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace tempest {

class CircleControl : public ComponentOf<CircleControl, CSingleTons>, public PointerHandler {
 public:
  Ref<RectTransform> circle;                   // the knob (scene data); its offset from the centre
  InputMap controls;                           // the direction actions (scene data)
  std::array<float, 2> limitX{-30.0f, 30.0f};  // set at start
  std::array<float, 2> limitY{-30.0f, 30.0f};

  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void describe(StateWriter& out) const override;

  // The knob at the screen position of the finger holding the stick (the first
  // touch when none holds it).
  void Hold();
  // The knob back at the centre.
  void Unhold();
  // The knob's offset from the centre, canvas units.
  Vec2 Knob() const;
  // The deflection the fighter would receive now, each axis -1..1.
  Vec2 Deflection() const;
  bool held() const { return finger_ >= 0; }

  bool takesPress() const override { return true; }
  bool takesDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool over) override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  static constexpr float kLimit = 30.0f;
  static constexpr float kPadDeadZone = 0.15f;

 private:
  void SetKnob(Vec2 offset);
  void Release();

  int finger_ = -1;  // the finger holding the stick, -1 for none
  Vec2 lastSent_{0.0f, 0.0f};
  bool centreTaken_ = true;  // the last (0, 0) sent reached the fighter's move direction
};

}  // namespace tempest
