// The root of a widget tree, drawn over the cameras.
//
// The canvas covers the screen. Its scale is (W / rw)^(1 − m) × (H / rh)^m for a
// screen of W×H pixels, reference resolution rw×rh and match m (0 follows the width,
// 1 the height), so its size in canvas units is the screen size divided by the scale.
// Canvases draw in increasing `sortingOrder`, then kept scene before the active one,
// then by creation; inside a canvas, children draw in order, later ones on top. A
// canvas below another UI element is treated as a plain element.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Affine2.h"

namespace tempest {

class Canvas : public ComponentOf<Canvas> {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1;
  int sortingOrder = 0;

  float scaleFactor(Vec2 screenPixels) const;
  Vec2 sizeIn(Vec2 screenPixels) const { return screenPixels / scaleFactor(screenPixels); }

  // The last layout: the canvas rectangle (canvas units) and its map to pixels.
  const Rect& rect() const { return rect_; }
  const Affine2& toScreen() const { return toScreen_; }
  void setLayout(const Rect& r, const Affine2& m) const {
    rect_ = r;
    toScreen_ = m;
  }

  void describe(StateWriter& out) const override;

 private:
  mutable Rect rect_;
  mutable Affine2 toScreen_;
};

// Fades and gates a subtree: alpha multiplies everything drawn below, and
// `interactable` / `blocksRaycasts` false make the subtree ignore touches.
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips the children of its object to its rectangle (a scroll view's viewport).
class RectMask : public ComponentOf<RectMask> {};

}  // namespace tempest
