/*
 * Runs a chain of tweens that renews itself: PlayQueue moves one element out and back, and the end
 * of the return tween advances index and calls PlayQueue again. The two tween lists hold the
 * handles StopQueue needs to break the chain. The callbacks capture this, so the queue must be
 * stopped before the object is destroyed or moved.
 */
#include "shell/AnimationUI.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace tempest {

namespace {

constexpr float kPulseScale = 1.2f, kPulseSec = 0.1f;
constexpr float kShakeDegrees = 10.0f, kShakeSec = 0.5f;

// Every element adds two tweens, so without this the lists would grow for as long as the animation
// runs.
void forgetFinished(std::vector<Tween>& tweens) {
  std::erase_if(tweens, [](const Tween& t) { return !t.isActive(); });
}

}  // namespace

void AnimationUI::PlayQueue() {
  if (images.empty()) return;
  forgetFinished(tweenRotate);
  forgetFinished(tweenScale);
  // Wraps the round: with 3 elements, index 3 becomes 0. StopQueue leaves index alone, so a
  // restart resumes at the element reached.
  if (index < 0 || index >= static_cast<std::int32_t>(images.size())) index = 0;
  GameObject* element = images[static_cast<std::size_t>(index)].get();
  const auto next = [this] {
    ++index;
    PlayQueue();
  };
  if (!element) return;  // a destroyed element stops the queue
  Transform& t = element->transform();
  switch (_Type) {
    case AnimType::scale:
      tweenScale.push_back(::tempest::tweenScale(t, kPulseScale, kPulseSec).onComplete([this, &t, next] {
        tweenScale.push_back(::tempest::tweenScale(t, 1.0f, kPulseSec).onComplete(next));
      }));
      break;
    case AnimType::shake:
      tweenRotate.push_back(tweenLocalRotation(t, {0, 0, kShakeDegrees}, kShakeSec).onComplete([this, &t, next] {
        tweenRotate.push_back(tweenLocalRotation(t, {0, 0, 0}, kShakeSec).onComplete(next));
      }));
      break;
    case AnimType::none:
      break;
  }
}

void AnimationUI::StopQueue() {
  if (images.empty()) return;
  // Killed before the reset below, or a running tween would move its element away from rest again.
  for (Tween& tween : tweenRotate) tween.kill();
  for (Tween& tween : tweenScale) tween.kill();
  tweenRotate.clear();
  tweenScale.clear();
  for (const Ref<GameObject>& element : images) {
    if (!element) continue;
    // Rest is a fixed scale of 1 or rotation of 0, not the pose found at the start, so elements
    // must be laid out that way.
    if (_Type == AnimType::scale) element->transform().setLocalScale(Vec3{1, 1, 1});
    if (_Type == AnimType::shake) element->transform().setLocalEulerAngles(Vec3{0, 0, 0});
  }
}

}  // namespace tempest
