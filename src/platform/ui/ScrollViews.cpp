/*
 * Turns pointer, wheel and keyboard input into scroll positions, bar values and edited text, and
 * stacks list children. ScrollRect measures its content against the view afresh for each
 * operation, moves it through its anchored position, and then writes the result into the linked
 * bars; tick takes a bar whose value differs from the one last written as moved by the player, and
 * moves the content to match. LayoutGroup can set the content's length, on which the scroll range
 * depends. InputField edits all go through setText, and typing works only while the field has
 * focus.
 */
#include "platform/ui/ScrollViews.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/ui/Graphic.h"

namespace tempest {

// --- Scrollbar ---

void Scrollbar::setValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so setValue(1.5) on a bar already at 1 runs no listeners, and a
  // listener that sets the same value again cannot loop.
  if (v == value_) return;
  value_ = v;
  onValueChanged.invoke(v);
}

void Scrollbar::setValueWithoutNotify(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

void Scrollbar::layoutHandle() {
  RectTransform* h = handle.get();
  if (!h) return;
  const float s = std::clamp(size, 0.0f, 1.0f);
  // The handle covers s of the track, so its start can travel only 1 - s: size 0.2 and value 0.5
  // put it at 0.4 to 0.6.
  float from = value_ * (1 - s);
  if (direction == ScrollDirection::rightToLeft || direction == ScrollDirection::topToBottom) from = 1 - s - from;
  const bool across = direction == ScrollDirection::leftToRight || direction == ScrollDirection::rightToLeft;
  if (across) h->setAnchors({from, 0}, {from + s, 1}, {0.5f, 0.5f});
  else h->setAnchors({0, from}, {1, from + s}, {0.5f, 0.5f});
  // The anchors already span the handle exactly; a leftover size or offset would stretch or shift
  // it.
  h->sizeDelta = {0, 0};
  h->setAnchoredPosition({0, 0});
}

void Scrollbar::valueFromPointer(const PointerEvent& e) {
  const bool across = direction == ScrollDirection::leftToRight || direction == ScrollDirection::rightToLeft;
  const float length = across ? e.rect.w : e.rect.h;
  if (length <= 0) return;
  float t = across ? (e.local.x - e.rect.x) / length : (e.local.y - e.rect.y) / length;
  if (direction == ScrollDirection::rightToLeft || direction == ScrollDirection::topToBottom) t = 1 - t;
  const float s = std::clamp(size, 0.0f, 1.0f);
  // Inverse of layoutHandle, with the pointer at the handle's middle: t 0.5 and size 0.2 give 0.4
  // / 0.8 = 0.5. A handle as long as the track has no travel and would divide by zero, so it gives
  // 0.
  setValue(s >= 1 ? 0 : (t - s * 0.5f) / (1 - s));
}

void Scrollbar::onPointerDown(const PointerEvent& e) {
  if (!isInteractable()) return;
  pressed_ = true;
  valueFromPointer(e);
}

void Scrollbar::onPointerUp(const PointerEvent&, bool) { pressed_ = false; }

void Scrollbar::onDrag(const PointerEvent& e) {
  if (pressed_ && isInteractable()) valueFromPointer(e);
}

void Scrollbar::describe(StateWriter& out) const {
  Selectable::describe(out);
  out.writeNumber("value", value_);
  out.writeNumber("size", size);
}

// --- ScrollRect ---

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

bool ScrollRect::measure(Vec2& contentMin, Vec2& contentSize, Vec2& viewSize) const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return false;
  const Rect vr = view->rect();
  viewSize = vr.size();
  contentSize = c->sizeIn(viewSize);
  // The anchor point inside the view, weighted by the content's pivot; taking off pivot times size
  // then leads to the lower-left corner. A 1000-high list hung from the top of a 300-high view
  // (pivot y 1, position 0) gets min y 300 - 1000 = -700.
  const Vec2 reference = vr.min() + vr.size() * (c->anchorMin + (c->anchorMax - c->anchorMin) * c->pivot);
  contentMin = reference + c->anchoredPosition() - c->pivot * contentSize - vr.min();
  return true;
}

Vec2 ScrollRect::normalizedPosition() const {
  Vec2 min, size, view;
  if (!measure(min, size, view)) return {0, 0};
  Vec2 out{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = size[axis] - view[axis];
    // Min -700 with range 700 gives 1, the top. Content that fits in the view has no range and
    // reports 0.
    out[axis] = range > 0 ? std::clamp(-min[axis] / range, 0.0f, 1.0f) : 0.0f;
  }
  return out;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  Vec2 min, size, view;
  if (!measure(min, size, view)) return;
  Vec2 delta{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = std::max(0.0f, size[axis] - view[axis]);
    // Distance from the present corner to the wanted one: p 0.25, range 700 and min -700 give -175
    // + 700 = 525 upwards.
    delta[axis] = -std::clamp(p[axis], 0.0f, 1.0f) * range - min[axis];
  }
  content->setAnchoredPosition(content->anchoredPosition() + delta);
  velocity_ = {0, 0};
  syncBars();
}

void ScrollRect::moveContent(Vec2 delta) {
  // Drags, the wheel and glides all pass here, so a locked axis ignores each of them;
  // setNormalizedPosition does not, and can move both axes.
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (RectTransform* c = content.get()) c->setAnchoredPosition(c->anchoredPosition() + delta);
  clampContent();
}

void ScrollRect::clampContent() {
  Vec2 min, size, view;
  if (!measure(min, size, view)) return;
  Vec2 fix{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = std::max(0.0f, size[axis] - view[axis]);
    // The corner must stay within -range..0, or a gap would open at an edge. Only the axis that
    // hit its limit loses its velocity; the other glides on.
    const float clamped = std::clamp(min[axis], -range, 0.0f);
    if (clamped != min[axis]) {
      fix[axis] = clamped - min[axis];
      velocity_[axis] = 0;
    }
  }
  if (fix != Vec2(0, 0)) content->setAnchoredPosition(content->anchoredPosition() + fix);
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = {0, 0};
}

void ScrollRect::onDrag(const PointerEvent& e) {
  moveContent(e.delta);
  lastDelta_ = e.delta;
  syncBars();
}

void ScrollRect::onEndDrag(const PointerEvent&) {
  dragging_ = false;
  // Units per second from the last drag step: 12 units in a 0.016 s frame give 750. The time is 0
  // until the first tick, hence the check.
  if (inertia && lastDeltaTime_ > 0) velocity_ = lastDelta_ / lastDeltaTime_;
  lastDelta_ = {0, 0};
}

bool ScrollRect::onScroll(Vec2 wheel) {
  Vec2 d = wheel * wheelStep;
  if (!vertical && horizontal && d.x == 0) d.x = -d.y;  // a plain wheel scrolls a horizontal list
  // Wheel up (positive y) moves the content down, which brings what lies above into view.
  moveContent({-d.x, -d.y});
  syncBars();
  // Taken even when the content is at its limit, so a scroll view further up does not move
  // instead.
  return true;
}

void ScrollRect::tick(float dt) {
  lastDeltaTime_ = dt;
  if (dragging_) {
    // A drag that paused leaves no fling.
    if (lastDelta_ == Vec2(0, 0) && dt > 0) lastDelta_ = {0, 0};
  } else if (velocity_ != Vec2(0, 0) && dt > 0) {
    moveContent(velocity_ * dt);
    // Raising the rate to dt makes the glide independent of the frame rate: two half-second steps
    // leave the same 0.135 as one whole second.
    velocity_ *= std::pow(decelerationRate, dt);
    // The decay alone would never reach zero, so the glide ends below one unit per second.
    if (glm::length(velocity_) < 1.0f) velocity_ = {0, 0};
  }
  // A bar moved by the player moves the content.
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    // barValue_ is -1 until the first syncBars, so a bar's initial value is not mistaken for a
    // move by the player.
    if (bar && barValue_[axis] >= 0 && bar->value() != barValue_[axis]) {
      Vec2 p = normalizedPosition();
      p[axis] = bar->value();
      setNormalizedPosition(p);
    }
  }
  // Also needed without any movement: the content or the view may have changed size since the last
  // frame.
  clampContent();
  syncBars();
}

void ScrollRect::syncBars() {
  const Vec2 p = normalizedPosition();
  Vec2 min, size, view;
  const bool measured = measure(min, size, view);
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int axis = 0; axis < 2; ++axis) {
    if (Scrollbar* bar = bars[axis]) {
      // A 300-high view of 1000 gives a handle of 0.3; the lower bound keeps it from vanishing on
      // very long content.
      if (measured && size[axis] > 0) bar->size = std::clamp(view[axis] / size[axis], 0.05f, 1.0f);
      bar->setValue(p[axis]);
      barValue_[axis] = bar->value();
    }
  }
  if (p != reported_) {
    // reported_ starts outside 0..1, so the first sync only records the position and runs no
    // listeners.
    const bool first = reported_.x < 0;
    // Stored before the listeners run, so one that scrolls again compares with the new position.
    reported_ = p;
    if (!first) onValueChanged.invoke(p);
  }
}

void ScrollRect::describe(StateWriter& out) const {
  const Vec2 p = normalizedPosition();
  out.beginArray("normalizedPosition");
  out.writeNumber("", p.x);
  out.writeNumber("", p.y);
  out.endArray();
}

// --- LayoutGroup ---

void LayoutGroup::arrange() {
  auto* self = gameObject().getComponent<RectTransform>();
  if (!self) return;
  float offset = padding;
  bool any = false;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf()) continue;
    auto* rt = child.getComponent<RectTransform>();
    if (!rt) continue;
    // Spacing goes only between children: two of 50 with spacing and padding 12 start at 12 and
    // 74, and the total is 136.
    if (any) offset += spacing;
    any = true;
    if (axis == LayoutAxis::vertical) {
      if (stretchCross) {
        rt->setAnchors({0, 1}, {1, 1}, {0.5f, 1});
        // With the anchors apart across the axis, sizeDelta is added to the parent's width, so
        // this leaves crossPadding on both sides.
        rt->sizeDelta.x = -2 * crossPadding;
      } else {
        rt->setAnchors({0.5f, 1}, {0.5f, 1}, {0.5f, 1});
      }
      rt->setAnchoredPosition({0, -offset});
      offset += rt->sizeDelta.y;
    } else {
      if (stretchCross) {
        rt->setAnchors({0, 0}, {0, 1}, {0, 0.5f});
        rt->sizeDelta.y = -2 * crossPadding;
      } else {
        rt->setAnchors({0, 0.5f}, {0, 0.5f}, {0, 0.5f});
      }
      rt->setAnchoredPosition({offset, 0});
      offset += rt->sizeDelta.x;
    }
  }
  offset += padding;
  if (!fitContent) return;
  // sizeDelta is the length itself only where the two anchors meet; a stretched axis takes its
  // length from the parent and is left alone.
  if (axis == LayoutAxis::vertical && self->anchorMin.y == self->anchorMax.y) self->sizeDelta.y = offset;
  if (axis == LayoutAxis::horizontal && self->anchorMin.x == self->anchorMax.x) self->sizeDelta.x = offset;
}

// --- InputField ---

namespace {
// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte letter counts as one.
std::size_t codePoints(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s)
    if ((ch & 0xc0) != 0x80) ++n;
  return n;
}
}  // namespace

void InputField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  onValueChanged.invoke(text_);
}

void InputField::focus() {
  if (!isInteractable()) return;
  focused_ = true;
}

void InputField::unfocus() {
  if (!focused_) return;
  // Cleared before the event, so a listener that calls unfocus again does not end the edit twice.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::type(std::string_view utf8) {
  if (!focused_ || utf8.empty()) return;
  std::string next = text_;
  std::size_t i = 0;
  while (i < utf8.size()) {
    std::size_t len = 1;
    while (i + len < utf8.size() && (static_cast<unsigned char>(utf8[i + len]) & 0xc0) == 0x80) ++len;
    // Control characters such as tab and newline are dropped. The limit is checked against the
    // growing text: limit 5, "abcd" and typed "xy" give "abcdx".
    if (static_cast<unsigned char>(utf8[i]) >= 0x20 &&
        (characterLimit <= 0 || codePoints(next) < static_cast<std::size_t>(characterLimit)))
      next.append(utf8.substr(i, len));
    i += len;
  }
  setText(std::move(next));
}

void InputField::backspace() {
  if (!focused_ || text_.empty()) return;
  std::string next = text_;
  // Steps back over continuation bytes to the first byte of the last character, so a multi-byte
  // one goes whole.
  std::size_t cut = next.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xc0) == 0x80) --cut;
  next.erase(cut);
  setText(std::move(next));
}

void InputField::refresh(double unscaledTime) {
  // On for the first 0.55 s of each second. The caret is added only to the displayed string, never
  // to text_.
  const bool caret = focused_ && std::fmod(unscaledTime, 1.0) < 0.55;
  if (Text* t = textComponent.get()) t->text = text_ + (caret ? "|" : "");
  if (Text* p = placeholder.get()) p->gameObject().setActive(text_.empty() && !focused_);
}

void InputField::onPointerDown(const PointerEvent&) {
  if (isInteractable()) pressed_ = true;
}

void InputField::onPointerUp(const PointerEvent&, bool over) {
  if (!pressed_) return;
  pressed_ = false;
  if (over) focus();
}

void InputField::OnDisable() {
  pressed_ = false;
  unfocus();
}

void InputField::describe(StateWriter& out) const {
  Selectable::describe(out);
  out.writeText("text", text_);
  out.writeBool("focused", focused_);
}

}  // namespace tempest
