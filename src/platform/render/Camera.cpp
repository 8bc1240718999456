/*
 * Maps between world units and target pixels, and keeps the screen size used by cameras without a
 * texture. Point conversions in both directions go through one matrix, rebuilt from the object's
 * transform on each call, so moving the camera needs no refresh.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

namespace tempest {

namespace {
// The screen of one engine.
struct ScreenSize {
  int width = 1280;
  int height = 720;
};
}  // namespace

void Camera::setScreenSize(int width, int height) {
  ScreenSize& screen = EngineContext::current().state<ScreenSize>();
  // At least 1, so aspect() has a nonzero divisor.
  screen.width = std::max(1, width);
  screen.height = std::max(1, height);
}
int Camera::screenWidth() {
  return EngineContext::exists() ? EngineContext::current().state<ScreenSize>().width : ScreenSize{}.width;
}
int Camera::screenHeight() {
  return EngineContext::exists() ? EngineContext::current().state<ScreenSize>().height : ScreenSize{}.height;
}

Affine2 Camera::worldToPixels(float w, float h) const {
  // Pixels per world unit: at height 720 and orthographicSize 5, k is 720 / 10 = 72. The floor
  // keeps a zero or negative size from breaking the division.
  const float k = h / (2.0f * std::max(orthographicSize, 1e-4f));
  const Vec3 p = transform().position();
  const float roll = transform().eulerAngles().z;
  // Applied right to left: move the camera to the origin, undo its roll, scale with y flipped,
  // then shift the origin to the target's centre.
  return Affine2::translation({w * 0.5f, h * 0.5f}) * Affine2::scaling({k, -k}) * Affine2::rotation(-roll) *
         Affine2::translation({-p.x, -p.y});
}

Affine2 Camera::worldToPixels() const {
  if (targetTexture) return worldToPixels(static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height()));
  return worldToPixels(static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return worldToPixels().apply({world.x, world.y}); }

Vec3 Camera::screenToWorldPoint(Vec2 pixel) const {
  const Vec2 w = worldToPixels().inverse().apply(pixel);
  return {w.x, w.y, 0};
}

float Camera::aspect() const {
  if (targetTexture && targetTexture->height() > 0)
    return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
  return static_cast<float>(screenWidth()) / static_cast<float>(screenHeight());
}

void Camera::describe(StateWriter& out) const {
  out.writeNumber("orthographicSize", orthographicSize);
  out.writeNumber("depth", depth);
  out.writeText("target", targetTexture ? targetTexture->name() : "screen");
}

}  // namespace tempest
