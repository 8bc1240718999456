// A scene for measuring and checking the renderer: 200 shapes of 20–120 px in the
// world (positions, turns and sizes from the engine's random source), 50 texts and
// 30 widgets on a canvas. With `outlined`, shapes carry a 2.5 px dark outline and
// every fourth is a glow (the game's look); without, they are flat translucent fills.
// The render benchmarks time it; the banded-drawing tests compare its frames.
#pragma once

#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {

// Fills `scene` (of the running engine) and adds its camera.
inline void buildBusyScene(Scene& scene, bool outlined) {
  GameObject& cam = scene.createObject("Camera");
  cam.addComponent<Camera>().orthographicSize = 360;
  Random& rnd = Engine::current().random();
  const Color palette[] = {Color::hex(0xff5a5a, 0.9f), Color::hex(0x4cff72), Color::hex(0x3fe0ff, 0.8f),
                           Color::hex(0xffc93c), Color::hex(0xb67cff, 0.85f)};
  for (int i = 0; i < 200; ++i) {
    GameObject& o = scene.createObject("shape" + std::to_string(i));
    o.transform().setPosition({rnd.range(-640.0f, 640.0f), rnd.range(-360.0f, 360.0f), 0});
    o.transform().setEulerAngles({0, 0, rnd.range(0.0f, 360.0f)});
    const float size = rnd.range(20.0f, 120.0f);
    const Color c = outlined ? palette[i % 5] : palette[i % 5].withAlpha(0.8f);
    const Stroke ink = outlined ? Stroke{Color::black(), 2.5f} : Stroke{};
    auto& r = o.addComponent<ShapeRenderer>();
    switch (i % 4) {
      case 0: r.shapes.push_back(Shape::circle({0, 0}, size / 2, c, ink)); break;
      case 1: r.shapes.push_back(Shape::capsule({-size / 3, 0}, {size / 3, 0}, size / 6, c, ink)); break;
      case 2: r.shapes.push_back(Shape::rect({-size / 2, -size / 3, size, size * 2 / 3}, c, ink, 8)); break;
      default:
        r.shapes.push_back(outlined ? Shape::glow({0, 0}, {size / 2, size / 2}, c) : Shape::rect({-size / 2, -size / 2, size, size}, c));
        break;
    }
  }
  GameObject& canvas = ui::canvas(scene, "Canvas");
  for (int i = 0; i < 50; ++i) {
    Text& t = ui::text(canvas, "text" + std::to_string(i),
                       ui::Place::at({0, 1}, {70.0f + static_cast<float>(i % 10) * 120, -30.0f - static_cast<float>(i / 10) * 40},
                                     {120, 36}),
                       std::to_string(i * 137) + " HITS", 22);
    t.outlineWidth = 2;
  }
  for (int i = 0; i < 30; ++i) {
    const ui::Place at = ui::Place::at({0, 0}, {80.0f + static_cast<float>(i % 10) * 120, 60.0f + static_cast<float>(i / 10) * 90}, {110, 60});
    if (i % 3 == 0) ui::button(canvas, "button" + std::to_string(i), at, "GO");
    else if (i % 3 == 1) ui::bar(canvas, "bar" + std::to_string(i), at, Color::hex(0x4cff72), Color::black());
    else ui::panel(canvas, "panel" + std::to_string(i), at, Color::hex(0x2a1f5c, 0.9f), 14);
  }
}

}  // namespace tempest
