/*
 * Moves a sprite character by splitting the work between frames and physics steps. Update reads
 * the input and leaves the axis and any jump request in axis_ and jump_; FixedUpdate moves the
 * object and uses up the request. The collision callbacks keep the list of touched ground, from
 * which FixedUpdate sets the grounded_ flag that Update tests before accepting a jump.
 */
#include "fighter/SimplePlayerMotor.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"

namespace tempest {

// Opposite keys cancel to 0, and the stick then decides, just as when no key is held.
float SimplePlayerMotor::HorizontalAxis() {
  const Input& input = Input::current();
  float axis = 0.0f;
  if (input.getKey(Key::left) || input.getKey(Key::a)) axis -= 1.0f;
  if (input.getKey(Key::right) || input.getKey(Key::d)) axis += 1.0f;
  if (axis == 0.0f) axis = std::clamp(input.stick().x, -1.0f, 1.0f);
  return axis;
}

bool SimplePlayerMotor::JumpDown() {
  const Input& input = Input::current();
  return input.getKeyDown(Key::space) || input.getButtonDown(GamepadButton::a);
}

void SimplePlayerMotor::Start() {
  animator_ = gameObject().getComponent<Animator>();
  body_ = gameObject().getComponent<Rigidbody2D>();
  sprite_ = gameObject().getComponent<SpriteRenderer>();
}

void SimplePlayerMotor::Update() {
  if (Time::timeScale() <= 0.1) return;
  axis_ = HorizontalAxis();
  // Compares with the direction of earlier frames, so lastDirection_ must be updated after this
  // test. From 1, an axis of -0.3 flips once and stores -1; the next frame at -0.3 does not flip.
  if (axis_ != 0.0f && (axis_ > 0.0f) != (lastDirection_ > 0.0f)) {
    flipX_ = !flipX_;
    if (sprite_) sprite_->size.x = -sprite_->size.x;  // a negative width draws mirrored
  }
  const bool jumpAsked = grounded_ && JumpDown();
  // Kept until the next physics step, because the key press is seen in one frame only and that
  // frame may have no step.
  if (jumpAsked) jump_ = true;
  if (axis_ != 0.0f) lastDirection_ = axis_ > 0.0f ? 1.0f : -1.0f;
  if (animator_) {
    animator_->setFloat("hInput", std::abs(axis_));
    animator_->setFloat("vSpeed", body_ ? body_->velocity().y : 0.0f);
    animator_->setBool("grounded", grounded_);
    if (jumpAsked) animator_->setTrigger("jump");
  }
}

void SimplePlayerMotor::FixedUpdate() {
  transform().translate(transform().right() * axis_ * speed * static_cast<float>(Time::deltaTime()));
  // Colliders destroyed or disabled while touched are dropped here, so being grounded does not
  // depend on an exit callback for them.
  std::erase_if(ground_, [](const Ref<Collider2D>& c) { return !c || !c->isActiveAndEnabled(); });
  grounded_ = !ground_.empty();
  if (jump_) {
    jump_ = false;
    if (body_) body_->addForce(Vec2(0.0f, jumpForce), ForceMode2D::impulse);
  }
}

void SimplePlayerMotor::OnCollisionEnter2D(Collider2D& other) {
  if (groundFilter.passes(other.gameObject().layer())) ground_.emplace_back(&other);
}

void SimplePlayerMotor::OnCollisionExit2D(Collider2D& other) {
  std::erase_if(ground_, [&](const Ref<Collider2D>& c) { return !c || c.get() == &other; });
}

}  // namespace tempest
