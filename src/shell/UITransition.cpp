#include "shell/UITransition.h"

#include <algorithm>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"

namespace tempest {

void UITransition::OnEnable() {
  CanvasGroup* group = gameObject().getComponent<CanvasGroup>();
  if (!group) group = &gameObject().addComponent<CanvasGroup>();
  const double seconds = std::clamp(duration, 0.0f, kMaxDuration);
  // Without tweens (an engine that has none) the object simply appears.
  if (!TweenSystem::current()) {
    group->alpha = 1;
    return;
  }
  Tween::killTarget(*this);
  group->alpha = startAlpha;
  const Ref<CanvasGroup> g(group);
  Tween fade = tweenFloat([g] { return g ? g->alpha : 1.0f; },
                          [g](float a) {
                            if (g) g->alpha = a;
                          },
                          1.0f, seconds, this);
  fade.setIgnoreTimeScale();
  if (GameObject* grow = pop.get()) {
    Tween::killTarget(grow->transform());
    grow->transform().setLocalScale(Vec3{startScale, startScale, 1});
    tweenScale(grow->transform(), 1.0f, seconds).setEase(Ease::outBack).setIgnoreTimeScale();
  }
}

void UITransition::OnDisable() {
  // A hidden object rests at its full look, so a tween cut short leaves nothing half-faded.
  Tween::killTarget(*this);
  if (CanvasGroup* group = gameObject().getComponent<CanvasGroup>()) group->alpha = 1;
  if (GameObject* grow = pop.get()) {
    Tween::killTarget(grow->transform());
    grow->transform().setLocalScale(Vec3{1, 1, 1});
  }
}

}  // namespace tempest
