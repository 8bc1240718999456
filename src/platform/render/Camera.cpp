#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

namespace tempest {

namespace {
int gScreenWidth = 1280;
int gScreenHeight = 720;
}  // namespace

void Camera::setScreenSize(int width, int height) {
  gScreenWidth = std::max(1, width);
  gScreenHeight = std::max(1, height);
}
int Camera::screenWidth() { return gScreenWidth; }
int Camera::screenHeight() { return gScreenHeight; }

Affine2 Camera::worldToPixels(float w, float h) const {
  const float k = h / (2.0f * std::max(orthographicSize, 1e-4f));
  const Vec3 p = transform().position();
  const float roll = transform().eulerAngles().z;
  return Affine2::translation({w * 0.5f, h * 0.5f}) * Affine2::scaling({k, -k}) * Affine2::rotation(-roll) *
         Affine2::translation({-p.x, -p.y});
}

Affine2 Camera::worldToPixels() const {
  if (targetTexture) return worldToPixels(static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height()));
  return worldToPixels(static_cast<float>(gScreenWidth), static_cast<float>(gScreenHeight));
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const { return worldToPixels().apply({world.x, world.y}); }

Vec3 Camera::screenToWorldPoint(Vec2 pixel) const {
  const Vec2 w = worldToPixels().inverse().apply(pixel);
  return {w.x, w.y, 0};
}

float Camera::aspect() const {
  if (targetTexture && targetTexture->height() > 0)
    return static_cast<float>(targetTexture->width()) / static_cast<float>(targetTexture->height());
  return static_cast<float>(gScreenWidth) / static_cast<float>(gScreenHeight);
}

void Camera::describe(StateWriter& out) const {
  out.writeNumber("orthographicSize", orthographicSize);
  out.writeNumber("depth", depth);
  out.writeText("target", targetTexture ? targetTexture->name() : "screen");
}

}  // namespace tempest
