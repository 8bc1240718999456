/*
 * Derives a widget's size, local rectangle and map to its parent from anchors, pivot and
 * sizeDelta, with position, scale and roll taken from the object's transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

namespace tempest {

Vec2 RectTransform::anchoredPosition() const {
  const Vec3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::setAnchoredPosition(Vec2 p) {
  const Vec3 old = transform().localPosition();
  // z is kept, since only x and y belong to the layout.
  transform().setLocalPosition({p.x, p.y, old.z});
}

void RectTransform::setAnchors(Vec2 min, Vec2 max, Vec2 newPivot) {
  anchorMin = min;
  anchorMax = max;
  pivot = newPivot;
}

void RectTransform::stretch(float margin) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2 * margin, -2 * margin};
  setAnchoredPosition({0, 0});
}

// Anchors 0.25 to 0.75 in a 1280 wide parent with sizeDelta 20 give 660.
Vec2 RectTransform::sizeIn(Vec2 parentSize) const { return parentSize * (anchorMax - anchorMin) + sizeDelta; }

Rect RectTransform::localRectIn(Vec2 parentSize) const {
  const Vec2 size = sizeIn(parentSize);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::toParent(const Rect& parentRect) const {
  // Between spread anchors the pivot picks the point: 0.2 to 0.6 with pivot 0.5 gives 0.4 of the
  // parent.
  const Vec2 reference = parentRect.min() + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vec2 at = reference + anchoredPosition();
  const Vec3 s = transform().localScale();
  const float roll = transform().localEulerAngles().z;
  // Scale and roll act first, about the local origin, which localRectIn puts at the pivot.
  return Affine2::translation(at) * Affine2::rotation(roll) * Affine2::scaling({s.x, s.y});
}

void RectTransform::describe(StateWriter& out) const {
  const Vec2 p = anchoredPosition();
  out.beginArray("anchoredPosition");
  out.writeNumber("", p.x);
  out.writeNumber("", p.y);
  out.endArray();
  out.beginArray("sizeDelta");
  out.writeNumber("", sizeDelta.x);
  out.writeNumber("", sizeDelta.y);
  out.endArray();
}

}  // namespace tempest
