/*
 * Lays out, draws and hit-tests the widget trees of the loaded scenes, and delivers touches, the
 * wheel and typing to them. One recursive walk, visit, serves the first three. Layout has to come
 * first in a frame: it stores the rectangles that pointer events are converted with, and refills
 * the lists of scroll views and input fields that update runs through. A touch goes through
 * hitTest to the topmost object, resolveHandlers climbs from there to the components that want it,
 * and pointers_ keeps those for the finger until it lifts.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollViews.h"
#include "platform/ui/Selectable.h"

namespace tempest {

namespace {
enum Delivery { kDown, kUp, kBeginDrag, kDrag, kEndDrag };

// Looks only at the parents, not at the object itself, so a canvas for which this is false is a
// root canvas.
bool hasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

// The laid-out frame of an object: its own rectangle, or the nearest one above.
bool frameOf(const GameObject& object, Affine2& toScreen, Rect& rect) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (const auto* rt = o->getComponent<RectTransform>()) {
      toScreen = rt->toScreen();
      rect = rt->rect();
      return true;
    }
    if (const auto* c = o->getComponent<Canvas>()) {
      toScreen = c->toScreen();
      rect = c->rect();
      return true;
    }
  }
  return false;
}
}  // namespace

UiSystem::UiSystem(Input& input, RenderSystem* render) : input_(input), render_(render) {
  // The callback holds a plain pointer to this object, which is why shutdown has to replace it.
  input_.setWidgetLocator([this](std::string_view path, Vec2& pixels, std::string& error) {
    GameObject* o = findObject(path, &error);
    return o && widgetCenter(*o, pixels, error);
  });
}

UiSystem::~UiSystem() = default;

// The input system may be destroyed before this one: let go of it at shutdown.
void UiSystem::shutdown() {
  input_.setWidgetLocator({});
  pointers_.clear();
  scrollRects_.clear();
  fields_.clear();
}

UiSystem* UiSystem::find() { return EngineContext::exists() ? EngineContext::current().system<UiSystem>() : nullptr; }

Vec2 UiSystem::screenSize() const {
  if (render_) return {static_cast<float>(render_->width()), static_cast<float>(render_->height())};
  return input_.screenSize();
}

std::vector<Canvas*> UiSystem::rootCanvases() const {
  std::vector<Canvas*> out;
  if (!EngineContext::exists()) return out;
  for (Scene* scene : EngineContext::current().scenes().loadedScenes())
    for (const auto& o : scene->objects()) {
      // Nested canvases are left out because the walk of their root reaches them; listing them too
      // would draw them twice.
      if (o->isDestroying() || !o->activeInHierarchy() || hasCanvasAbove(*o)) continue;
      for (Canvas* c : o->getComponents<Canvas>())
        if (c->enabled()) out.push_back(c);
    }
  // Lowest order first, so later canvases are drawn on top. The stable sort keeps scene and object
  // order among equals, which stops them from swapping places between frames.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// One walk serves layout (no painter, no point), drawing (painter) and hit tests (point).
void UiSystem::visit(GameObject& object, const Affine2& parentToScreen, const Rect& parentRect, float opacity,
                     bool raycasts, Painter* painter, const Vec2* point, GameObject** hit) {
  if (!object.activeSelf() || object.isDestroying()) return;
  Affine2 toScreen = parentToScreen;
  Rect rect = parentRect;
  // Before this object's own rectangle is worked out, because arrange may change its length, and
  // before the children are visited, because it places them.
  if (auto* group = object.getComponent<LayoutGroup>(); group && group->enabled()) group->arrange();
  if (auto* bar = object.getComponent<Scrollbar>()) bar->layoutHandle();
  if (auto* rt = object.getComponent<RectTransform>()) {
    // Without a RectTransform the object passes its parent's rectangle and transform on to its
    // children.
    rect = rt->localRectIn(parentRect.size());
    toScreen = parentToScreen * rt->toParent(parentRect);
    rt->setLayout(rect, toScreen);
  }
  // Only the layout walk collects these; a drawing or hit walk would add each a second time and
  // make update tick it twice.
  if (!painter && !point) {
    if (auto* s = object.getComponent<ScrollRect>()) scrollRects_.emplace_back(s);
    if (auto* f = object.getComponent<InputField>()) fields_.emplace_back(f);
  }
  for (const CanvasGroup* g : object.getComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // Both values are passed down by copy, so they affect this subtree and no sibling. Nested
    // alphas multiply: 0.5 inside 0.5 gives 0.25, and raycasts stay off once a group turns them
    // off.
    opacity *= g->alpha;
    raycasts = raycasts && g->blocksRaycasts;
  }
  const Selectable* selectable = object.getComponent<Selectable>();
  Color tint = Color::white();
  if (selectable && selectable->enabled()) {
    tint = selectable->stateTint();
    // Goes down to the children, so labels fade too, while the tint colours only this object's own
    // graphics.
    if (!selectable->isInteractable()) opacity *= selectable->disabledOpacity;
  }

  if (painter) {
    // Ends only the drawing of this subtree. The hit walk does not test opacity, so a widget faded
    // to 0 can still take touches.
    if (opacity <= 0.0f) return;
    Affine2 drawn = toScreen;
    // Kept out of toScreen, so the pressed scale changes neither the children's frames nor the
    // area that takes touches.
    if (selectable && selectable->stateScale() != 1.0f) drawn = toScreen * Affine2::scaling(Vec2(selectable->stateScale()));
    painter->setTransform(drawn);
    painter->setOpacity(opacity);
    for (const Graphic* g : object.getComponents<Graphic>())
      if (g->enabled()) g->drawIn(*painter, rect, tint);
  }
  Vec2 local{0, 0};
  if (point) {
    // The inverse brings the point into the widget's own units, so scaled widgets are tested
    // against their plain rectangle.
    local = toScreen.inverse().apply(*point);
    if (raycasts)
      for (const Graphic* g : object.getComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && g->hitTest(local, rect)) *hit = &object;
  }
  const bool masks = object.getComponent<RectMask>() != nullptr;
  // Children that stick out of a mask cannot be touched where they are clipped. The object's own
  // graphics were already tested above.
  if (masks && point && !rect.contains(local)) return;
  if (painter && masks) {
    // Saved after the object's own graphics are drawn and restored after the children, so the clip
    // holds for the children alone.
    painter->save();
    painter->setTransform(toScreen);
    painter->clipRect(rect);
  }
  // A copy, so a change to the child list during the walk cannot invalidate the loop.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) visit(child->gameObject(), toScreen, rect, opacity, raycasts, painter, point, hit);
  if (painter && masks) painter->restore();
}

void UiSystem::layout() {
  scrollRects_.clear();
  fields_.clear();
  const Vec2 screen = screenSize();
  for (Canvas* c : rootCanvases()) {
    const float k = c->scaleFactor(screen);
    const Rect rect{0, 0, screen.x / k, screen.y / k};
    // Canvas units count up from the bottom, pixels down from the top. On a 1080-high screen with
    // k 1.5, canvas y 0 maps to pixel 1080 and y 720 to pixel 0.
    const Affine2 toScreen = Affine2::translation({0, screen.y}) * Affine2::scaling({k, -k});
    c->setLayout(rect, toScreen);
    GameObject& root = c->gameObject();
    // A root canvas always fills the screen, whatever its own anchors say.
    if (auto* rt = root.getComponent<RectTransform>()) rt->setLayout(rect, toScreen);
    for (Transform* child : std::vector<Transform*>(root.transform().children()))
      visit(child->gameObject(), toScreen, rect, 1, true, nullptr, nullptr, nullptr);
  }
}

void UiSystem::draw(Painter& painter) {
  const Vec2 screen = screenSize();
  painter.setYUp(true);
  for (Canvas* c : rootCanvases()) {
    const float k = c->scaleFactor(screen);
    const Rect rect{0, 0, screen.x / k, screen.y / k};
    const Affine2 toScreen = Affine2::translation({0, screen.y}) * Affine2::scaling({k, -k});
    c->setLayout(rect, toScreen);
    GameObject& root = c->gameObject();
    float opacity = 1;
    // visit starts at the children, so the root's own groups and graphics are handled here.
    for (const CanvasGroup* g : root.getComponents<CanvasGroup>()) opacity *= g->alpha;
    painter.setTransform(toScreen);
    painter.setOpacity(opacity);
    for (const Graphic* g : root.getComponents<Graphic>())
      if (g->enabled()) g->drawIn(painter, rect, Color::white());
    for (Transform* child : std::vector<Transform*>(root.transform().children()))
      visit(child->gameObject(), toScreen, rect, opacity, true, &painter, nullptr, nullptr);
  }
}

GameObject* UiSystem::hitTest(Vec2 pixels) {
  // Canvases and children are walked in drawing order and every match overwrites the last, so what
  // remains is the object on top.
  GameObject* hit = nullptr;
  const Vec2 screen = screenSize();
  for (Canvas* c : rootCanvases()) {
    const float k = c->scaleFactor(screen);
    const Rect rect{0, 0, screen.x / k, screen.y / k};
    const Affine2 toScreen = Affine2::translation({0, screen.y}) * Affine2::scaling({k, -k});
    GameObject& root = c->gameObject();
    bool raycasts = true;
    for (const CanvasGroup* g : root.getComponents<CanvasGroup>()) raycasts = raycasts && g->blocksRaycasts;
    if (!raycasts) continue;
    const Vec2 local = toScreen.inverse().apply(pixels);
    for (const Graphic* g : root.getComponents<Graphic>())
      if (g->enabled() && g->raycastTarget && g->hitTest(local, rect)) hit = &root;
    for (Transform* child : std::vector<Transform*>(root.transform().children()))
      visit(child->gameObject(), toScreen, rect, 1, true, nullptr, &pixels, &hit);
  }
  return hit;
}

bool UiSystem::widgetCenter(const GameObject& widget, Vec2& pixels, std::string& error) {
  if (!widget.activeInHierarchy() || !isShown(widget)) {
    error = widget.path() + " is not shown";
    return false;
  }
  bool underCanvas = widget.getComponent<Canvas>() != nullptr || hasCanvasAbove(widget);
  if (!underCanvas) {
    error = widget.path() + " is not a widget (no canvas above it)";
    return false;
  }
  // Laid out again so that the centre is right even for a widget created or moved since the frame
  // began.
  layout();
  Affine2 toScreen;
  Rect rect;
  if (!frameOf(widget, toScreen, rect)) {
    error = widget.path() + " has no rectangle";
    return false;
  }
  pixels = toScreen.apply(rect.center());
  return true;
}

InputField* UiSystem::focusedField() const {
  InputField* f = focused_.get();
  // The field can drop its focus by itself, on being disabled for instance, so the remembered
  // reference is not enough.
  return f && f->isFocused() ? f : nullptr;
}

void UiSystem::resolveHandlers(GameObject* hit, Component*& press, Component*& drag) const {
  press = nullptr;
  drag = nullptr;
  // Press and drag are looked up separately, the nearest taker winning: on a button inside a
  // scroll view the press goes to the button and the drag to the ScrollRect.
  for (GameObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* handler = dynamic_cast<PointerHandler*>(c.get());
      if (!handler || !c->enabled()) continue;
      if (!press && handler->takesPress()) press = c.get();
      if (!drag && handler->takesDrag()) drag = c.get();
    }
    if (o->getComponent<Canvas>() && !hasCanvasAbove(*o)) break;
  }
}

void UiSystem::send(Component* target, int finger, Vec2 pixels, Vec2 lastPixels, Vec2 startPixels, int what,
                    bool over) {
  auto* handler = dynamic_cast<PointerHandler*>(target);
  if (!handler) return;
  PointerEvent e;
  e.fingerId = finger;
  e.pixels = pixels;
  Affine2 toScreen;
  frameOf(target->gameObject(), toScreen, e.rect);
  const Affine2 toLocal = toScreen.inverse();
  e.local = toLocal.apply(pixels);
  // Both points are converted before subtracting, so the delta is in the target's units: 15 pixels
  // at scale 1.5 are 10 units, with y pointing up.
  e.delta = e.local - toLocal.apply(lastPixels);
  e.pressLocal = toLocal.apply(startPixels);
  switch (what) {
    case kDown: handler->onPointerDown(e); break;
    case kUp: handler->onPointerUp(e, over); break;
    case kBeginDrag: handler->onBeginDrag(e); break;
    case kDrag: handler->onDrag(e); break;
    case kEndDrag: handler->onEndDrag(e); break;
    default: break;
  }
}

void UiSystem::deliverTouches() {
  // Handlers may be destroyed, disabled or hidden while a finger is down; such a one gets no
  // further events.
  const auto alive = [](const Ref<Component>& r) -> Component* {
    Component* c = r.get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
  };
  for (const TouchEvent& ev : input_.touchEvents()) {
    switch (ev.phase) {
      case TouchPhase::began: {
        Component *press = nullptr, *drag = nullptr;
        resolveHandlers(hitTest(ev.position), press, drag);
        // Touching anything else ends the edit, and does so before the new target hears of the
        // press.
        if (InputField* f = focusedField(); f && f != press) f->unfocus();
        Pointer p;
        p.press = press;
        p.drag = drag;
        p.start = p.last = ev.position;
        pointers_[ev.fingerId] = p;
        if (press) send(press, ev.fingerId, ev.position, ev.position, ev.position, kDown, false);
        // Only remembers the candidate. The field takes focus when it is released over, and until
        // then focusedField returns null for it.
        if (auto* field = dynamic_cast<InputField*>(press)) focused_ = field;
        break;
      }
      case TouchPhase::moved: {
        auto it = pointers_.find(ev.fingerId);
        if (it == pointers_.end()) break;
        Pointer& p = it->second;
        Component* drag = alive(p.drag);
        Component* press = alive(p.press);
        if (drag && !p.dragging) {
          // A component that takes both, such as a scroll bar, drags from the first movement.
          // Otherwise the finger must get far enough from where it started, so that a slightly
          // shaky tap stays a tap.
          const bool same = drag == press;
          if (same || glm::length(ev.position - p.start) >= kDragThresholdPixels) {
            p.dragging = true;
            if (press && !same) {
              // The drag takes the finger over: the pressed widget is released as if outside, so a
              // button does not click, and clearing p.press prevents a second release at the end.
              send(press, ev.fingerId, ev.position, p.last, p.start, kUp, false);
              p.press = nullptr;
            }
            send(drag, ev.fingerId, ev.position, p.start, p.start, kBeginDrag, false);
          }
        }
        // Counts from the last position and not from the start, so the movement made before the
        // threshold does not make the content jump.
        if (drag && p.dragging) send(drag, ev.fingerId, ev.position, p.last, p.start, kDrag, false);
        p.last = ev.position;
        break;
      }
      case TouchPhase::ended: {
        auto it = pointers_.find(ev.fingerId);
        if (it == pointers_.end()) break;
        Pointer p = it->second;
        // Removed before any handler runs; the copy in p serves the rest of this case.
        pointers_.erase(it);
        if (Component* press = alive(p.press)) {
          Component *again = nullptr, *ignored = nullptr;
          // Over means that the release point leads to the same press handler, so letting go on a
          // button's label still counts.
          resolveHandlers(hitTest(ev.position), again, ignored);
          send(press, ev.fingerId, ev.position, p.last, p.start, kUp, again == press);
        }
        // Looked up only now, because the release just sent may have hidden or destroyed the drag
        // target.
        if (Component* drag = alive(p.drag); drag && p.dragging)
          send(drag, ev.fingerId, ev.position, p.last, p.start, kEndDrag, false);
        break;
      }
      case TouchPhase::stationary: break;
    }
  }
}

void UiSystem::deliverWheel() {
  const Vec2 wheel = input_.wheel();
  if (wheel == Vec2(0, 0)) return;
  // Climbs from the object under the mouse until an enabled handler reports that it used the
  // wheel, so the innermost scroll view gets it.
  for (GameObject* o = hitTest(input_.mousePosition()); o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled() && h->onScroll(wheel)) return;
}

void UiSystem::deliverTyping() {
  InputField* f = focusedField();
  input_.setTextInputWanted(f != nullptr);
  if (!f) return;
  // Typing comes before Enter, so characters from the same frame are part of the finished text. If
  // a listener takes the focus away in between, the later calls do nothing.
  f->type(input_.typedText());
  if (input_.getKeyDown(Key::backspace)) f->backspace();
  if (input_.getKeyDown(Key::enter)) f->unfocus();
}

void UiSystem::beginFrame() {
  layout();
  deliverTouches();
  deliverWheel();
  deliverTyping();
}

void UiSystem::update(double) {
  // Unscaled time keeps glides and the caret running while game time is slowed or stopped.
  const double dt = EngineContext::exists() ? EngineContext::current().time().unscaledDeltaTime() : 0.0;
  const double now = EngineContext::exists() ? EngineContext::current().time().unscaledTime() : 0.0;
  // The lists date from the last layout, so each reference is checked again before use.
  for (const auto& s : scrollRects_)
    if (ScrollRect* r = s.get(); r && r->isActiveAndEnabled()) r->tick(static_cast<float>(dt));
  for (const auto& f : fields_)
    if (InputField* field = f.get(); field && field->isActiveAndEnabled()) field->refresh(now);
}

}  // namespace tempest
