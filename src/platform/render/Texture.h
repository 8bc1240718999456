// A named picture: pixels the game draws into (render textures) or decodes (PNG).
//
// Textures are shared resources, held by std::shared_ptr: an image widget, a sprite
// and a camera may all hold the same one. A camera with a target texture draws into
// it every frame before the screen is drawn, so a widget showing it is never a frame
// behind.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Surface.h"

namespace tempest {

class Texture {
 public:
  Texture(std::string name, int width, int height) : name_(std::move(name)), surface_(width, height) {}
  Texture(std::string name, Surface pixels) : name_(std::move(name)), surface_(std::move(pixels)) {}

  const std::string& name() const { return name_; }
  int width() const { return surface_.width(); }
  int height() const { return surface_.height(); }
  Surface& surface() { return surface_; }
  const Surface& surface() const { return surface_; }

  // A transparent texture of the given size, for a camera to draw into.
  static std::shared_ptr<Texture> makeRenderTarget(std::string name, int width, int height);
  // Decodes a picture file; null (and `error` filled) when it cannot be read.
  static std::shared_ptr<Texture> load(const std::string& path, std::string* error = nullptr);

 private:
  std::string name_;
  Surface surface_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace tempest
