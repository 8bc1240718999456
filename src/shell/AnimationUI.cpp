// The attention animation (see AnimationUI.h).
#include "shell/AnimationUI.h"

#include "platform/core/GameObject.h"

namespace tempest {

void AnimationUI::PlayQueue() {
  if (images.empty()) return;
  // A second PlayQueue while one runs starts over instead of running two at once.
  for (Tween& t : tweenRotate) t.kill();
  for (Tween& t : tweenScale) t.kill();
  tweenRotate.clear();
  tweenScale.clear();
  step(++run_);
}

void AnimationUI::step(std::uint64_t run) {
  if (run != run_ || images.empty()) return;
  // Only the running tweens are remembered.
  std::erase_if(tweenRotate, [](const Tween& t) { return !t.isActive(); });
  std::erase_if(tweenScale, [](const Tween& t) { return !t.isActive(); });
  if (index < 0 || static_cast<std::size_t>(index) >= images.size()) index = 0;
  RectTransform* element = images[static_cast<std::size_t>(index)].get();
  // The callbacks find the record through `this`: its holder stops the queue before
  // it goes (StopQueue kills them), and a destroyed element's tweens never call back.
  AnimationUI* self = this;
  auto next = [self, run] {
    if (run != self->run_) return;
    self->index += 1;
    self->step(run);
  };
  if (element == nullptr) {
    if (_Type != AnimType::none) next();
    return;
  }
  Transform& t = element->gameObject().transform();
  switch (_Type) {
    case AnimType::scale:
      tweenScale.push_back(tempest::tweenScale(t, kScaleTo, kScaleSec).onComplete([self, run, &t, next] {
        if (run != self->run_) return;
        self->tweenScale.push_back(tempest::tweenScale(t, 1.0f, kScaleSec).onComplete(next));
      }));
      break;
    case AnimType::shake:
      tweenRotate.push_back(tweenLocalRotation(t, {0, 0, kShakeDegrees}, kShakeSec).onComplete([self, run, &t, next] {
        if (run != self->run_) return;
        self->tweenRotate.push_back(tweenLocalRotation(t, {0, 0, 0}, kShakeSec).onComplete(next));
      }));
      break;
    case AnimType::none: break;
  }
}

void AnimationUI::StopQueue() {
  if (images.empty()) return;
  ++run_;
  for (Tween& t : tweenRotate) t.kill();
  for (Tween& t : tweenScale) t.kill();
  tweenRotate.clear();
  tweenScale.clear();
  for (const Ref<RectTransform>& image : images) {
    RectTransform* element = image.get();
    if (element == nullptr) continue;
    Transform& t = element->gameObject().transform();
    if (_Type == AnimType::scale) t.setLocalScale(Vec3{1.0f});
    if (_Type == AnimType::shake) t.setLocalEulerAngles({0, 0, 0});
  }
}

}  // namespace tempest
