// A straight segment between two world points, drawn as a glowing band: the body of
// a beam. Whoever owns the line moves its points (Beam redraws it every physics
// step); the renderer only reads them. A line whose points coincide draws nothing.
//
// The drawing here is the plain look; a scene may disable this renderer and let a
// richer one read the same points (positions()).
#pragma once

#include <array>

#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace tempest {

class LineRenderer : public ComponentOf<LineRenderer, Renderer> {
 public:
  float width = 3.0f;                        // units across the glow
  Color color = Color::hex(0xffe35a);
  Color coreColor = Color::white();

  LineRenderer() { sortingLayer = "Effects"; }

  // Point 0 or 1, in world units.
  void SetPosition(int index, Vec3 world);
  Vec3 GetPosition(int index) const;
  const std::array<Vec3, 2>& positions() const { return points_; }

  void draw(Painter& painter) const override;

 private:
  std::array<Vec3, 2> points_{Vec3(0.0f), Vec3(0.0f)};
};

}  // namespace tempest
