// Widgets the player operates: buttons, scroll bars, input fields.
//
// A selectable that is not interactable (its own flag, or a CanvasGroup above it)
// still takes the touches that land on it, so nothing below reacts, but does
// nothing with them, and looks dimmed. While pressed it looks darker and a little
// smaller.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace tempest {

class Graphic;

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color pressedTint{0.78f, 0.78f, 0.84f, 1};
  Color disabledTint{0.5f, 0.5f, 0.56f, 1};
  float disabledOpacity = 0.7f;  // of the whole widget, labels included
  float pressedScale = 0.95f;

  // Own flag and every CanvasGroup above.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint and scale the widget is drawn with now.
  Color stateTint() const;
  float stateScale() const { return pressed_ && isInteractable() ? pressedScale : 1.0f; }
  void describe(StateWriter& out) const override;

 protected:
  bool pressed_ = false;
};

class Button : public ComponentOf<Button, Selectable> {
 public:
  UiEvent<> onClick;    // released over the button while interactable
  UiEvent<> onPress;    // went down (hold buttons)
  UiEvent<> onRelease;  // came up, wherever, or the button was hidden while held
  // Played before the click actions; empty: the default hook below, if any.
  std::function<void()> clickSound;
  // Set by the audio side to give every button of the current engine a click sound.
  // Needs an engine.
  static std::function<void()>& defaultClickSound();

  // Runs the click as a release over the button would (sound, then actions).
  void click();

  bool takesPress() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;
  void describe(StateWriter& out) const override;
};

}  // namespace tempest
