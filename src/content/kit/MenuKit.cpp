#include "content/kit/MenuKit.h"

#include <utility>
#include <vector>

#include "platform/render/Shape.h"

#include "shell/ButtonHandle.h"

namespace tempest::menu {

using ui::Place;

ui::ButtonStyle secondaryStyle() {
  ui::ButtonStyle s;
  s.color = Color::hex(0x7b5cf0);
  s.colorBottom = Color::hex(0x4a32b8);
  s.labelOutlineColor = Color::hex(0x1c0f4a);
  s.labelSize = 26;
  return s;
}

GameObject& screenCanvas(Scene& scene, std::string name) {
  GameObject& root = ui::canvas(scene, std::move(name));
  Image& bg = ui::image(root, "Background", Place::fill(), kBackgroundTop);
  bg.gradient = true;
  bg.colorBottom = kBackgroundBottom;
  bg.raycastTarget = true;  // a screen takes the touches that miss its widgets
  auto& light = ui::widget(root, "Light", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1400, 820}})
                    .addComponent<ShapeGraphic>(std::vector<Shape>{Shape::glow({0, 0}, {1, 1}, kLight)});
  light.stretch = true;
  return root;
}

Text& title(GameObject& screen, std::string value) {
  Text& t = ui::text(screen, "txtTitle", Place::at({0.5f, 1}, {0, -kSafeMargin - 44}, {760, 80}), std::move(value), 46,
                     kTitle);
  t.outlineWidth = 3;
  t.shadowOffset = {0, 4};
  t.bestFit = true;
  return t;
}

ButtonHandle& idButton(GameObject& parent, std::string name, const Place& place, std::string label, ButtonID id,
                       const ui::ButtonStyle& style) {
  Button& b = ui::button(parent, std::move(name), place, std::move(label), style);
  ButtonHandle& handle = b.gameObject().addComponent<ButtonHandle>();
  handle.mType = id;
  handle.mButton = &b;
  return handle;
}

ButtonHandle& backButton(GameObject& screen) {
  ui::ButtonStyle s = secondaryStyle();
  s.shape = ImageShape::ellipse;
  s.labelSize = 40;
  return idButton(screen, "btnBack",
                  Place::at({0, 1}, {kSafeMargin + kMinTouch / 2 + 8, -kSafeMargin - kMinTouch / 2}, {96, 96}), "<",
                  ButtonID::back, s);
}

Image& panel(GameObject& parent, std::string name, const Place& place) {
  Image& p = ui::panel(parent, std::move(name), place, kPanel, 26);
  p.outline = {kPanelLine, 3};
  return p;
}

GameObject& dialogCanvas(Scene& scene, std::string name, Vec2 size) {
  GameObject& root = ui::canvas(scene, std::move(name));
  ui::blocker(root, "Dim", Color::hex(0x05030d, 0.62f));
  panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, 0}, size));
  return root;
}

}  // namespace tempest::menu
