/*
 * Decides whether a widget reacts, from its own flag and the canvas groups on its object and
 * above, and picks its tint from that and from pressed_. A button sets pressed_ when it accepts a
 * press; the release or the disabling that follows clears it and runs onRelease, and only a
 * release over the button goes on to click.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/ui/Canvas.h"

namespace tempest {

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
      if (!g->interactable) return false;
  return true;
}

Color Selectable::stateTint() const {
  if (!isInteractable()) return disabledTint;
  return pressed_ ? pressedTint : Color::white();
}

void Selectable::describe(StateWriter& out) const {
  out.writeBool("interactable", isInteractable());
  out.writeBool("pressed", pressed_);
}

namespace {
struct DefaultClickSound {
  std::function<void()> hook;
};
}  // namespace

std::function<void()>& Button::defaultClickSound() { return EngineContext::current().state<DefaultClickSound>().hook; }

void Button::click() {
  if (clickSound) clickSound();
  else if (EngineContext::exists() && defaultClickSound()) defaultClickSound()();
  onClick.invoke();
}

void Button::onPointerDown(const PointerEvent&) {
  if (!isInteractable()) return;
  pressed_ = true;
  onPress.invoke();
}

void Button::onPointerUp(const PointerEvent&, bool over) {
  if (!pressed_) return;
  // Cleared before the listeners run, so one that disables the button does not cause a second
  // onRelease.
  pressed_ = false;
  onRelease.invoke();
  // Asked again because the widget may have been locked while it was held.
  if (over && isInteractable()) click();
}

void Button::OnDisable() {
  if (!pressed_) return;
  pressed_ = false;
  onRelease.invoke();
}

void Button::describe(StateWriter& out) const {
  Selectable::describe(out);
  out.writeInt("clickActions", static_cast<std::int64_t>(onClick.listenerCount()));
}

}  // namespace tempest
