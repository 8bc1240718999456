// Icon attention: plays its attention animation (shell/AnimationUI.h) while its
// object is enabled and stops it, elements back at rest, when it is disabled.
#pragma once

#include "platform/core/Component.h"
#include "shell/AnimationUI.h"

namespace tempest {

class iconAnim : public ComponentOf<iconAnim> {
 public:
  AnimationUI anim;  // scene data: the elements and the kind

  iconAnim() = default;
  // A copy starts at rest, with the same elements and kind.
  iconAnim(const iconAnim& other) : ComponentOf(other) {
    anim.images = other.anim.images;
    anim._Type = other.anim._Type;
  }

  void OnEnable() override { anim.PlayQueue(); }
  void OnDisable() override { anim.StopQueue(); }
  void OnDestroy() override { anim.StopQueue(); }
};

}  // namespace tempest
