// Where the battle HUD sits on the screen and where the fight is drawn, shared by the
// HUD's layout and the battle camera, so that the two always agree.
//
// Units are those of the HUD canvas: it keeps the reference height of 720 and is as
// wide as the screen's aspect makes it (960 at 4:3, 1280 at 16:9, 1600 at 2400×1080,
// 1680 at 21:9). The screen is cut into:
//   * a safe margin along every edge (rounded corners, a camera cut-out, which sits
//     at a side when a phone is held sideways): no control reaches into it;
//   * the top zone: the hit-point and Ki bars, the avatars and the pause button;
//   * the bottom zone: the stick in the left corner, the action buttons in the right;
//   * the fight window, between the top and bottom zones and inside the side margins:
//     the camera keeps both fighters, whole, inside it.
//
// Touch: one dp is kDp canvas units. A phone held sideways is at least 360 dp tall,
// which is 720 canvas units, so touch areas sized by kDp are at least that many dp on
// every phone (and larger on tablets). Every control's touch area is at least
// kMinTouch square and overlaps no other.
#pragma once

#include "platform/math/Math.h"

namespace tempest::zones {

inline constexpr float kCanvasHeight = 720.0f;
inline constexpr float kDp = 2.0f;                // canvas units per dp (at 360 dp of screen height)
inline constexpr float kMinTouch = 48.0f * kDp;   // the smallest touch area: 48 dp
inline constexpr float kSafeSide = 24.0f * kDp;   // left and right margin
inline constexpr float kSafeEdge = 8.0f * kDp;    // top and bottom margin
inline constexpr float kTopZone = 116.0f;         // from the top edge: bars, avatars, pause
inline constexpr float kBottomZone = 232.0f;      // from the bottom edge: stick and buttons

// The canvas width for a screen of that aspect (width / height).
inline float CanvasWidth(float aspect) { return kCanvasHeight * aspect; }

// The fight window as fractions of the screen: x from the left, y from the top.
struct Window {
  float left, right, top, bottom;
};
inline Window FightWindow(float aspect) {
  const float w = CanvasWidth(aspect > 0.0f ? aspect : 16.0f / 9.0f);
  return {kSafeSide / w, 1.0f - kSafeSide / w, kTopZone / kCanvasHeight, 1.0f - kBottomZone / kCanvasHeight};
}

}  // namespace tempest::zones
