/*
 * Draws the coin and gem icons from plain shapes and lays out a bar with one of them beside an
 * amount. The icon, the text and the corner radius are all derived from the bar's height.
 */
#include "content/kit/CurrencyBar.h"

#include "content/kit/MenuKit.h"

namespace tempest::menu {

using ui::Place;

std::vector<Shape> coinIcon() {
  const Stroke line{Color::hex(0x5a3a06), 0.1f};
  return {Shape::ellipse({0, 0}, {0.95f, 0.95f}, Color::hex(0xffc93a), line),
          Shape::ellipse({0, 0}, {0.62f, 0.62f}, Color::hex(0xffe27a), Stroke{Color::hex(0xc98a12), 0.08f}),
          Shape::capsule({0, -0.32f}, {0, 0.32f}, 0.09f, Color::hex(0xc98a12))};
}

std::vector<Shape> gemIcon() {
  const Stroke line{Color::hex(0x0b2a4a), 0.1f};
  std::vector<Vec2> gem{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}, {0.0f, -0.9f}};
  std::vector<Vec2> shine{{-0.45f, 0.3f}, {0.0f, 0.75f}, {0.45f, 0.3f}, {0.0f, -0.6f}};
  return {Shape::polygon(gem, Color::hex(0x3fd7ff), line), Shape::polygon(shine, Color::hex(0xb8f3ff))};
}

// `place` must give a fixed height in size.y, not a vertical stretch, because the sizes below are
// computed from it.
Text& currencyBar(GameObject& parent, std::string name, const Place& place, bool zeni) {
  Image& bar = ui::panel(parent, std::move(name), place, Color::hex(0x0e0a26, 0.9f), place.size.y / 2);
  bar.outline = {kPanelLine, 2};
  bar.shadowOffset = {0, 4};
  GameObject& o = bar.gameObject();
  const float icon = place.size.y - 12;
  ui::widget(o, "Icon", Place::at({0, 0.5f}, {icon / 2 + 8, 0}, {icon, icon}))
      .addComponent<ShapeGraphic>(zeni ? coinIcon() : gemIcon());
  // Stretched over the bar with room left for the icon. For a bar 56 high the icon is 44, so the
  // text starts 58 from the left edge and ends 26 before the right one.
  Text& amount = ui::text(o, "txtAmount", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {icon / 2 - 6, 0}, {-icon - 40, 0}}, "0",
                          place.size.y * 0.42f, zeni ? kZeniColor : kDiamondColor);
  amount.align = HAlign::right;
  amount.outlineWidth = 2;
  amount.bestFit = true;
  return amount;
}

}  // namespace tempest::menu
