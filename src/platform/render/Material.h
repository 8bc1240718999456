// A renderer's material parameters: named float properties and per-texture offsets,
// as shader parameters are named on the phone ("_MainTex", "_Alpha", ...). Each
// renderer (and each UI image) has its own, so changing one changes one drawing.
//
// What the drawing code honours:
//   "_MainTex" texture offset  the picture scrolls by that fraction of its size
//                              (x to the left, y upwards), wrapping around
//   "_Alpha" float             multiplies the opacity (1 when unset; clamped 0..1)
// Other properties are stored and read back for the components that animate them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Paint.h"

namespace tempest {

class Painter;
class Surface;
struct Rect;

class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kAlpha = "_Alpha";

  bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  // The property, or `fallback` when it was never set.
  float getFloat(std::string_view name, float fallback = 0) const;
  void setFloat(std::string_view name, float value) { floats_.insert_or_assign(std::string(name), value); }

  // In fractions of the picture's size; (0, 0) when never set.
  Vec2 textureOffset(std::string_view texture = kMainTex) const;
  void setTextureOffset(std::string_view texture, Vec2 offset) {
    offsets_.insert_or_assign(std::string(texture), offset);
  }

  // The opacity factor of "_Alpha".
  float alpha() const;

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec2, std::less<>> offsets_;
};

// Draws `picture` stretched over `dst` (local units) as Painter::drawTexture does,
// scrolled by the material's "_MainTex" offset (wrapping) and faded by its "_Alpha".
// With no offset and no fade it is exactly drawTexture.
void drawTextureWithMaterial(Painter& painter, const Surface& picture, const Rect& dst, const Material& material,
                             Color tint = Color::white(), BlendMode blend = BlendMode::normal);
// The same with the offset alone (in fractions of the picture's size), no fade.
void drawTextureScrolled(Painter& painter, const Surface& picture, const Rect& dst, Vec2 offset,
                         Color tint = Color::white(), BlendMode blend = BlendMode::normal);

}  // namespace tempest
