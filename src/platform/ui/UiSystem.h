// Lays out, draws and operates every canvas.
//
// At the start of each frame, after input: the layout is brought up to date, then
// this frame's touches are delivered in order (press, drag, release; see
// PointerHandler), the wheel goes to the handler under the mouse, and typed text to
// the focused input field. Scroll views glide in `update` on unscaled time, so they
// work in a paused game. Canvases are drawn over the cameras (RenderSystem overlay).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/core/Object.h"
#include "platform/render/Affine2.h"

namespace tempest {

class Canvas;
class Component;
class GameObject;
class Input;
class InputField;
class Painter;
class PointerHandler;
class RenderSystem;
class ScrollRect;

class UiSystem : public EngineSystem {
 public:
  // `render` gives the screen size and draws the canvases; null: a screen the size
  // the input reports, never drawn.
  UiSystem(Input& input, RenderSystem* render);
  ~UiSystem() override;

  static UiSystem* find();

  void beginFrame() override;
  void update(double dtSec) override;
  void shutdown() override;
  void draw(Painter& painter);

  // Window size in pixels.
  Vec2 screenSize() const;
  // Recomputes every widget's rectangle now.
  void layout();
  // The topmost widget a touch at `pixels` would hit, or null.
  GameObject* hitTest(Vec2 pixels);
  // A widget's centre in window pixels (layout recomputed); false with a reason when
  // it is not a widget or not shown.
  bool widgetCenter(const GameObject& widget, Vec2& pixels, std::string& error);
  InputField* focusedField() const;
  // Pixels a touch must travel before it counts as a drag.
  static constexpr float kDragThresholdPixels = 10;

 private:
  struct Node;
  struct Pointer {
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    Vec2 start{0, 0};
    Vec2 last{0, 0};
  };
  std::vector<Canvas*> rootCanvases() const;
  void visit(GameObject& object, const Affine2& parentToScreen, const Rect& parentRect, float opacity,
             bool raycasts, Painter* painter, const Vec2* point, GameObject** hit);
  void resolveHandlers(GameObject* hit, Component*& press, Component*& drag) const;
  void send(Component* target, int finger, Vec2 pixels, Vec2 lastPixels, Vec2 startPixels, int what, bool over);
  void deliverTouches();
  void deliverWheel();
  void deliverTyping();

  Input& input_;
  RenderSystem* render_;
  std::map<int, Pointer> pointers_;
  Ref<InputField> focused_;
  std::vector<Ref<ScrollRect>> scrollRects_;
  std::vector<Ref<InputField>> fields_;
};

}  // namespace tempest
