#include "fighter/CircleControl.h"

#include <algorithm>
#include <cmath>

#include "fighter/Arena.h"
#include "fighter/Character.h"
#include "fighter/FighterHud.h"
#include "foundation/InputAction.h"
#include "platform/core/StateWriter.h"
#include "platform/input/Input.h"

namespace tempest {

void CircleControl::Start() {
  limitX = {-kLimit, kLimit};
  limitY = {-kLimit, kLimit};
}

Vec2 CircleControl::Knob() const { return circle ? circle->anchoredPosition() : Vec2(0.0f); }

Vec2 CircleControl::Deflection() const {
  const Vec2 k = Knob();
  return {limitX[1] != 0.0f ? k.x / limitX[1] : 0.0f, limitY[1] != 0.0f ? k.y / limitY[1] : 0.0f};
}

void CircleControl::SetKnob(Vec2 offset) {
  if (circle) circle->setAnchoredPosition(offset);
}

void CircleControl::Hold() {
  if (!circle) return;
  const Input& input = Input::current();
  const Touch* touch = nullptr;
  for (const Touch& t : input.touches())
    if (t.fingerId == finger_) touch = &t;
  if (!touch && input.touchCount() > 0) touch = &input.touch(0);
  if (!touch) return;
  // Window pixels into the space the knob sits in: its parent's rectangle, whose
  // centre is the knob's rest position.
  GameObject* parent = circle->gameObject().parent();
  const RectTransform* area = parent ? parent->getComponent<RectTransform>() : nullptr;
  if (!area) return;
  const Vec2 local = area->toScreen().inverse().apply(touch->position);
  SetKnob(local - area->rect().center());
}

void CircleControl::Unhold() { SetKnob(Vec2(0.0f)); }

void CircleControl::Release() {
  finger_ = -1;
  Unhold();
}

void CircleControl::onPointerDown(const PointerEvent& e) {
  finger_ = e.fingerId;
  Hold();
}
void CircleControl::onPointerUp(const PointerEvent& /*e*/, bool /*over*/) { Release(); }
void CircleControl::onBeginDrag(const PointerEvent& e) {
  finger_ = e.fingerId;
  Hold();
}
void CircleControl::onDrag(const PointerEvent& /*e*/) { Hold(); }
void CircleControl::onEndDrag(const PointerEvent& /*e*/) { Release(); }
void CircleControl::OnDisable() { Release(); }

void CircleControl::FixedUpdate() {
  Arena* game = Arena::Find();
  if (!game || !game->GameStarted() || game->IsGameOver()) return;
  if (const FighterHud* hud = FighterHud::Find(); hud && !hud->playerControls()) return;  // a replay steers

  if (!held()) {
    // The direction actions (keys) first, then the gamepad's stick: both place the
    // knob as a finger would.
    const Input& input = Input::current();
    Vec2 dir{0.0f, 0.0f};
    if (controls.held(InputAction::left, input)) dir.x -= 1.0f;
    if (controls.held(InputAction::right, input)) dir.x += 1.0f;
    if (controls.held(InputAction::down, input)) dir.y -= 1.0f;
    if (controls.held(InputAction::up, input)) dir.y += 1.0f;
    if (dir == Vec2(0.0f)) {
      const Vec2 pad = input.stick();
      if (std::abs(pad.x) > kPadDeadZone || std::abs(pad.y) > kPadDeadZone)
        dir = {std::clamp(pad.x, -1.0f, 1.0f), std::clamp(pad.y, -1.0f, 1.0f)};
    }
    SetKnob({dir.x * (dir.x < 0.0f ? -limitX[0] : limitX[1]), dir.y * (dir.y < 0.0f ? -limitY[0] : limitY[1])});
  }

  const Vec2 k = Knob();
  SetKnob({std::min(std::max(k.x, limitX[0]), limitX[1]), std::min(std::max(k.y, limitY[0]), limitY[1])});

  Character* me = game->MyCharacter();
  if (!me || !me->isStarted()) return;
  if (me->animationController.isAttacking || me->animationController.isPower) Unhold();
  const Vec2 d = Deflection();
  // Back at the centre the stick says so until the fighter has taken it; an idle
  // stick then leaves the fighter's movement to whoever else drives it (an
  // autopilot, a replay).
  if (d == Vec2(0.0f) && lastSent_ == Vec2(0.0f) && centreTaken_) return;
  lastSent_ = d;
  me->OnFlyingMobile(d.x, d.y);
  // A busy fighter (charging, blocking, firing, hit, stunned, in its ultimate)
  // keeps its last move direction: the centre is sent again at the next step.
  centreTaken_ = d != Vec2(0.0f) || me->animationController.flying == 0;
}

void CircleControl::describe(StateWriter& out) const {
  const Vec2 k = Knob();
  out.beginArray("knob");
  out.writeNumber("", k.x);
  out.writeNumber("", k.y);
  out.endArray();
  out.writeBool("held", held());
}

}  // namespace tempest
