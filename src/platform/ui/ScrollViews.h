// Scroll bars, scroll views and list layout.
//
// A ScrollRect moves its `content` inside its `viewport` (which clips, through a
// RectMask) by drags, the mouse wheel and a gliding stop after a fling. Its position
// along each axis is 0..1: 0 with the content's left (bottom) edge at the viewport's,
// 1 with its right (top) edge at the viewport's. Linked scroll bars follow the
// content, and moving a bar moves the content. Positions follow the layout of the
// last frame.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tempest {

class Text;

enum class ScrollDirection : std::uint8_t { leftToRight, rightToLeft, bottomToTop, topToBottom };

class Scrollbar : public ComponentOf<Scrollbar, Selectable> {
 public:
  ScrollDirection direction = ScrollDirection::leftToRight;
  float size = 0.2f;           // handle length, a fraction of the track
  Ref<RectTransform> handle;   // placed from value and size every frame
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; listeners run when the value changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  void layoutHandle();

  bool takesPress() const override { return true; }
  bool takesDrag() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool over) override;
  void onDrag(const PointerEvent& e) override;
  void describe(StateWriter& out) const override;

 private:
  void valueFromPointer(const PointerEvent& e);
  float value_ = 0;
};

class ScrollRect : public ComponentOf<ScrollRect>, public PointerHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // unset: this object's own rectangle
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float wheelStep = 60;             // canvas units per wheel notch
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setHorizontalNormalizedPosition(float v) { setNormalizedPosition({v, normalizedPosition().y}); }
  void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
  Vec2 velocity() const { return velocity_; }

  bool takesDrag() const override { return true; }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  bool onScroll(Vec2 wheel) override;
  // Glides, keeps the content in range and the bars in step (the UI calls it every
  // frame with the unscaled frame time).
  void tick(float dt);
  void describe(StateWriter& out) const override;

 private:
  RectTransform* viewRect() const;
  // Content's lower-left corner and size, and the viewport's size, in viewport units.
  bool measure(Vec2& contentMin, Vec2& contentSize, Vec2& viewSize) const;
  void moveContent(Vec2 delta);
  void clampContent();
  void syncBars();

  Vec2 velocity_{0, 0};
  Vec2 lastDelta_{0, 0};
  float lastDeltaTime_ = 0;
  bool dragging_ = false;
  float barValue_[2] = {-1, -1};
  Vec2 reported_{-1, -1};
};

enum class LayoutAxis : std::uint8_t { horizontal, vertical };

// Stacks the active children one after another (top to bottom, or left to right),
// each keeping its own size along the axis.
class LayoutGroup : public ComponentOf<LayoutGroup> {
 public:
  LayoutAxis axis = LayoutAxis::vertical;
  float spacing = 12;
  float padding = 12;         // before the first and after the last child
  float crossPadding = 0;     // on both sides across the axis
  bool stretchCross = true;   // children fill the width (height) across the axis
  bool fitContent = true;     // this widget's length along the axis follows the children

  void arrange();
};

// A one-line text box: tap to type, Enter to finish.
class InputField : public ComponentOf<InputField, Selectable> {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;   // shown while the text is empty
  int characterLimit = 0;  // code points; 0: none
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool isFocused() const { return focused_; }

  void focus();
  void unfocus();
  void type(std::string_view utf8);
  void backspace();
  // Shows the text (with a blinking caret while focused) in the text widgets.
  void refresh(double unscaledTime);

  bool takesPress() const override { return true; }
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e, bool over) override;
  void OnDisable() override;
  void describe(StateWriter& out) const override;

 private:
  std::string text_;
  bool focused_ = false;
};

}  // namespace tempest
