// A CPU pixel buffer in premultiplied ARGB8888 (0xAARRGGBB), rows top to bottom.
//
// Every frame, render texture and picture of the game is one of these: drawing is
// done by our own rasteriser (Painter), so the result is the same on every machine
// and with or without a GPU.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/Color.h"

namespace tempest {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, std::uint32_t fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  IRect bounds() const { return {0, 0, width_, height_}; }
  // Resizes, keeping nothing of the old content.
  void resize(int width, int height);
  void clear(std::uint32_t premultipliedArgb);
  void clear(Color color) { clear(color.premultiplied()); }

  std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  std::vector<std::uint32_t>& pixels() { return pixels_; }

  // Writes the surface as an opaque 24-bit PNG (alpha dropped: screens are opaque).
  // On failure returns false and fills `error`.
  bool savePng(const std::string& path, std::string* error = nullptr) const;
  // Reads a PNG (or any format SDL_image decodes) and premultiplies it.
  static std::optional<Surface> loadImage(const std::string& path, std::string* error = nullptr);
  static std::optional<Surface> loadImage(const void* bytes, std::size_t size, std::string* error = nullptr);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace tempest
