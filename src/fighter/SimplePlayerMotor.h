// A keyboard motor for a sprite character: an animator, a 2D body and a sprite
// renderer on the same object. No fight path uses it.
//
// Input: the axis "Horizontal" (arrow keys or A/D, else the gamepad's left stick x)
// and the button "Jump" (Space, or the gamepad's A). Animator parameters: "hInput"
// (float, |axis|), "vSpeed" (float, the body's vertical velocity), "jump" (trigger),
// "grounded" (bool).
//
// Every frame, while the time scale is above 0.1: the sprite flips horizontally when
// the axis turns against the last direction; a jump is asked for when the motor is
// grounded and the jump button went down this frame; the parameters are written.
// Every physics step: the object moves by right × axis × speed × step; grounded =
// the body touches a solid collider that passes `groundFilter`; an asked-for jump
// gives an upward impulse of jumpForce, once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"

namespace tempest {

class Animator;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;

// Which touched colliders count as ground: those on a layer in the mask.
struct ContactFilter2D {
  std::uint32_t layerMask = 0xffffffffu;
  bool passes(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1u) != 0; }
};

class SimplePlayerMotor : public ComponentOf<SimplePlayerMotor> {
 public:
  float speed = 10.0f;     // units per second at full deflection
  float jumpForce = 5.0f;  // impulse, kg · units / s
  ContactFilter2D groundFilter;  // scene data

  static constexpr const char* kAxis = "Horizontal";
  static constexpr const char* kJumpButton = "Jump";

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(Collider2D& other) override;
  void OnCollisionExit2D(Collider2D& other) override;

  bool grounded() const { return grounded_; }
  bool flipX() const { return flipX_; }
  float lastDirection() const { return lastDirection_; }
  // The axis "Horizontal" now: -1..1.
  static float HorizontalAxis();
  static bool JumpDown();

 private:
  Ref<Animator> animator_;
  Ref<Rigidbody2D> body_;
  Ref<SpriteRenderer> sprite_;
  float axis_ = 0.0f;
  float lastDirection_ = 1.0f;
  bool jump_ = false;
  bool grounded_ = false;
  bool flipX_ = false;
  std::vector<Ref<Collider2D>> ground_;  // touched colliders that pass the filter
};

}  // namespace tempest
