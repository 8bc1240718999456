// What a widget implements to receive touches (buttons, scroll views, input fields,
// and game widgets such as a joystick).
//
// A touch that goes down on a widget goes to the nearest handler at or above the
// topmost hit widget that takes presses; its moves go to the nearest one that takes
// drags. Once a drag starts on a handler other than the pressed one, the press is
// cancelled (released without a click). Positions are canvas units in the handler's
// own local space (see RectTransform), with the rectangle of that space.
#pragma once

#include "platform/math/Math.h"
#include "platform/render/Affine2.h"

namespace tempest {

struct PointerEvent {
  int fingerId = 0;
  Vec2 pixels{0, 0};      // window pixels, y down
  Vec2 local{0, 0};       // in the handler's local units
  Vec2 delta{0, 0};       // local units moved since the last event
  Vec2 pressLocal{0, 0};  // where the press began, local units
  Rect rect;              // the handler's local rectangle
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool takesPress() const { return false; }
  virtual bool takesDrag() const { return false; }
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  // `over` is true when the touch ends still over this handler (a click).
  virtual void onPointerUp(const PointerEvent& /*e*/, bool /*over*/) {}
  virtual void onBeginDrag(const PointerEvent& /*e*/) {}
  virtual void onDrag(const PointerEvent& /*e*/) {}
  virtual void onEndDrag(const PointerEvent& /*e*/) {}
  // Mouse wheel over the handler; true when used.
  virtual bool onScroll(Vec2 /*wheel*/) { return false; }
};

}  // namespace tempest
