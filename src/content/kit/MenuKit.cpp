/*
 * Assembles screens and dialogs from the ui builders, adding the menus' colours, outlines and
 * transitions. A screen or dialog starts from a canvas whose first child covers it and takes stray
 * touches; the widgets added later are drawn over that child. dialogFrame turns a DialogLayout
 * into a finished dialog and returns pointers to the parts the opener fills or listens to.
 */
#include "content/kit/MenuKit.h"

#include <utility>
#include <vector>

#include "platform/render/Shape.h"

#include "shell/ButtonHandle.h"
#include "shell/UITransition.h"

namespace tempest::menu {

using ui::Place;

// Starts from the default ButtonStyle, so whatever is not set here stays the same as on a primary
// button.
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
  // The glow is drawn in a unit shape and stretched to the 1100 by 640 widget, which turns the
  // round light into a wide ellipse.
  auto& light = ui::widget(root, "Light", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {1100, 640}})
                    .addComponent<ShapeGraphic>(std::vector<Shape>{Shape::glow({0, 0}, {1, 1}, kLight)});
  light.stretch = true;
  root.addComponent<UITransition>();
  return root;
}

Text& title(GameObject& screen, std::string value) {
  // The centre lies 84 below the top edge, so the 80 high line begins 44 down, just inside the
  // safe margin. bestFit is there for titles too long for the 760 width.
  Text& t = ui::text(screen, "txtTitle", Place::at({0.5f, 1}, {0, -kSafeMargin - 44}, {760, 80}), std::move(value), 46,
                     kTitle);
  t.outlineWidth = 3;
  t.shadowOffset = {0, 4};
  t.bestFit = true;
  return t;
}

// The handle needs both the id it acts by and the Button it belongs to; the Button itself can be
// reached through mButton.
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
  // Anchor and pivot are both the top-left corner, so the margin is measured to the button's edge
  // and not to its centre. At 96 units it stays above kMinTouch.
  return idButton(screen, "btnBack",
                  Place::at({0, 1}, {kSafeMargin, -kSafeMargin}, {96, 96}, {0, 1}), "<",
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
  Image& framed = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, 0}, size));
  framed.color = kDialogPanel;  // nothing of the screen below shows through the message
  GameObject& p = framed.gameObject();
  // The transition pops the panel, not the root, so the dimmed backdrop is left out of that
  // movement.
  root.addComponent<UITransition>().pop = &p;
  return root;
}

Text& dialogHeading(GameObject& panel, std::string name, std::string value) {
  Text& t = ui::text(panel, std::move(name), Place::at({0.5f, 1}, {0, -56}, {640, 64}), std::move(value), 42, kTitle);
  t.outlineWidth = 3;
  t.bestFit = true;
  return t;
}

// Parts the layout does not ask for stay null in the result: title without titleField, content
// without contentField, panelButton without panelButton. Callers must check them or know their
// layout.
DialogParts dialogFrame(Scene& scene, const DialogLayout& layout) {
  DialogParts parts;
  parts.root = &ui::canvas(scene, layout.name);
  GameObject& root = *parts.root;
  // The full-screen button takes the blocker's place and is styled to look like it: the same dim
  // colour, square corners, no outline and no shadow. It is created before the panel so that the
  // dialog's own buttons lie above it.
  if (layout.panelButton) {
    ui::ButtonStyle dim;
    dim.color = dim.colorBottom = Color::hex(0x05030d, 0.62f);
    dim.shape = ImageShape::rect;
    dim.outline = {};
    dim.shadowOffset = {0, 0};
    parts.panelButton = &ui::button(root, "btnPanel", Place::fill(), "", dim);
  } else {
    ui::blocker(root, "Dim", Color::hex(0x05030d, 0.62f));
  }
  Image& framed = panel(root, "Panel", Place::at({0.5f, 0.5f}, {0, 0}, layout.size));
  framed.color = kDialogPanel;
  parts.panel = &framed.gameObject();
  root.addComponent<UITransition>().pop = parts.panel;
  // With a close control, a tap anywhere but on the buttons closes: the panel lets
  // touches through to it.
  if (parts.panelButton) parts.panel->getComponent<Image>()->raycastTarget = false;
  GameObject& p = *parts.panel;
  // Heading and title share one position, so a layout should ask for one of them; either makes the
  // text start lower.
  const bool top = layout.heading || layout.titleField;
  if (layout.heading) dialogHeading(p, "txtHeading", layout.heading);
  if (layout.titleField) parts.title = &dialogHeading(p, "txtTitle", "");
  // The text between the heading and the button row.
  const float textTop = top ? 110.0f : 40.0f, textBottom = layout.buttons.empty() ? 40.0f : 150.0f;
  // The margins become an offset and a negative size on a stretched rectangle. With a heading and
  // buttons they are 110 and 150, giving offset 20 and size -260: in a panel 400 high the text is
  // 140 high, from 150 to 290 above the bottom.
  const Place body{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (textBottom - textTop) / 2}, {-80, -(textTop + textBottom)}};
  if (layout.message) {
    Text& t = ui::text(p, "txtMessage", body, layout.message, 30, kBody);
    t.wrap = true;
  }
  // Uses the same rectangle as the fixed message, so a layout that fills both would draw one over
  // the other.
  if (layout.contentField) {
    Text& t = ui::text(p, "txtContent", body, "", 30, kBody);
    t.wrap = true;
    parts.content = &t;
  }
  constexpr float kWidth = 260, kHeight = 96, kGap = 40;
  const float n = static_cast<float>(layout.buttons.size());
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const DialogButtonDef& def = layout.buttons[i];
    // Centres the row on the panel: two buttons land at -150 and 150, three at -300, 0 and 300.
    // The panel must be wide enough for the row; two buttons take 560 units, three take 860.
    const float x = (static_cast<float>(i) - (n - 1) / 2) * (kWidth + kGap);
    parts.buttons.push_back(&ui::button(p, def.name, Place::at({0.5f, 0}, {x, 76}, {kWidth, kHeight}), def.label,
                                        def.primary ? ui::ButtonStyle{} : secondaryStyle()));
  }
  return parts;
}

}  // namespace tempest::menu
