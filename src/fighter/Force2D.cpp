/*
 * Turns held keys into impulses on a body, and does nothing without one.
 */
#include "fighter/Force2D.h"

#include "platform/input/Input.h"

namespace tempest {

void Force2D::Update() {
  if (!mRig) return;
  const Input& input = Input::current();
  const Transform& t = transform();
  const float x = t.position().x;
  // At x = -4, s is -1 and D pushes against the local right axis; at exactly 0, D and A add
  // nothing.
  const float s = x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f;
  const Vec2 up(t.up()), right(t.right());
  // The checks are independent, so held keys add up and opposite ones cancel.
  if (input.getKey(Key::w)) mRig->addForce(force * up, ForceMode2D::impulse);
  if (input.getKey(Key::s)) mRig->addForce(-force * up, ForceMode2D::impulse);
  if (input.getKey(Key::d)) mRig->addForce(force * s * right, ForceMode2D::impulse);
  if (input.getKey(Key::a)) mRig->addForce(-force * s * right, ForceMode2D::impulse);
}

}  // namespace tempest
