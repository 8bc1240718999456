// Draws a list of shapes in its object's local units, first to last.
#pragma once

#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Shape.h"
#include "platform/render/Texture.h"

namespace tempest {

class ShapeRenderer : public ComponentOf<ShapeRenderer, Renderer> {
 public:
  std::vector<Shape> shapes;

  ShapeRenderer() = default;
  explicit ShapeRenderer(std::vector<Shape> list) : shapes(std::move(list)) {}
  void draw(Painter& painter) const override;
  void describe(StateWriter& out) const override;
};

// A picture in the world, `size` world units across, centred on `pivot` (0..1);
// scrolled by the material's "_MainTex" offset and faded by its "_Alpha".
class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer> {
 public:
  TexturePtr texture;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  Color tint = Color::white();
  BlendMode blend = BlendMode::normal;

  void draw(Painter& painter) const override;
};

}  // namespace tempest
