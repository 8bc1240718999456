// Where a widget sits inside its parent's rectangle.
//
// Canvas units are reference pixels (1280×720 before scaling), x right, y up, origin
// at the bottom left of the parent's rectangle. The anchors are fractions of the
// parent's rectangle (0,0 bottom left … 1,1 top right); when both anchors coincide
// the widget has the fixed size `sizeDelta`, otherwise it stretches between them and
// `sizeDelta` is added. The pivot (fractions of the widget's own rectangle) is placed
// at the anchors' reference point plus `anchoredPosition`, and is the centre for the
// object transform's scale and rotation about z, which apply to the widget and its
// children.
//
// `anchoredPosition` is the object's local position (x, y), so moving or tweening the
// transform moves the widget.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Affine2.h"

namespace tempest {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  // Anchors and pivot in one call.
  void setAnchors(Vec2 min, Vec2 max, Vec2 newPivot);
  // Fill the parent, inset by `margin` on every side.
  void stretch(float margin = 0);

  // This widget's size and rectangle (around the pivot) inside a parent of that size.
  Vec2 sizeIn(Vec2 parentSize) const;
  Rect localRectIn(Vec2 parentSize) const;
  // The local→parent map for a parent rectangle (the parent's own local rectangle).
  Affine2 toParent(const Rect& parentRect) const;

  // Results of the last layout (the UI does one every frame, and on demand): the
  // local rectangle, and the map from local units to window pixels.
  const Rect& rect() const { return rect_; }
  const Affine2& toScreen() const { return toScreen_; }
  void setLayout(const Rect& r, const Affine2& toScreen) const {
    rect_ = r;
    toScreen_ = toScreen;
  }

  void describe(StateWriter& out) const override;

 private:
  mutable Rect rect_;
  mutable Affine2 toScreen_;
};

}  // namespace tempest
