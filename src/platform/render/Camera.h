// An orthographic camera: draws the renderers of its own scene.
//
// The camera looks along +z from its object's position; `orthographicSize` is half
// the visible height in world units, the width follows the target's aspect. A camera
// with a `targetTexture` draws into that picture (before any screen camera, so
// widgets showing it are current); the others draw onto the screen in increasing
// `depth`. A disabled camera, or one on an inactive object, draws nothing.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/Affine2.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace tempest {

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::hex(0x0c0a1a);
  bool clearBackground = true;
  float depth = 0;
  TexturePtr targetTexture;
  std::uint32_t cullingMask = 0xffffffffu;  // bit n: objects on layer n are drawn

  // World units → pixels of a target of this size (y down).
  Affine2 worldToPixels(float targetWidth, float targetHeight) const;
  // The same for the camera's own target (the screen: `screenWidth`×`screenHeight`).
  Affine2 worldToPixels() const;
  Vec2 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec2 pixel) const;
  // Visible width / height.
  float aspect() const;
  bool drawsLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer & 1u) != 0; }

  void describe(StateWriter& out) const override;

  // The screen size cameras without a target use, per engine; kept by the render
  // system (1280×720 until it sets it, and without an engine).
  static void setScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
};

}  // namespace tempest
