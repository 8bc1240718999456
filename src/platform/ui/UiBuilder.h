// Building widget trees from definitions: what screen and dialog builders use.
//
// Every function creates a child object of `parent` carrying a RectTransform placed
// by `Place`, plus the widget's components, and returns the main component. Names
// are the object names tests and scripts address widgets by.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollViews.h"
#include "platform/ui/Selectable.h"

namespace tempest::ui {

// Where a widget sits in its parent (see RectTransform).
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};

  // A fixed-size widget: its pivot at `anchor` (fractions of the parent) + position.
  static Place at(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    return {anchor, anchor, pivot, position, size};
  }
  // Fills the parent, `margin` in from every side.
  static Place fill(float margin = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}}; }
};

struct CanvasDef {
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 1;  // landscape phones differ in width: keep the height
  int sortingOrder = 0;
};

// The look of a button; the defaults are the game's primary button.
struct ButtonStyle {
  Color color = Color::hex(0xffb627);
  Color colorBottom = Color::hex(0xf0780a);
  ImageShape shape = ImageShape::roundedRect;
  float cornerRadius = 18;
  Stroke outline{Color::hex(0x1a0f2e), 3};
  Vec2 shadowOffset{0, 5};
  Color labelColor = Color::white();
  float labelSize = 30;
  float labelOutline = 2.5f;
  Color labelOutlineColor = Color::hex(0x3a1a08);
};

GameObject& canvas(Scene& scene, std::string name, const CanvasDef& def = {});
GameObject& widget(GameObject& parent, std::string name, const Place& place);
Image& image(GameObject& parent, std::string name, const Place& place, Color color);
// A panel: a rounded background that takes the touches on it (screens, dialogs).
Image& panel(GameObject& parent, std::string name, const Place& place, Color color, float cornerRadius = 24);
// A full-size invisible widget that stops every touch below it.
Image& blocker(GameObject& parent, std::string name, Color dim = Color::clear());
Text& text(GameObject& parent, std::string name, const Place& place, std::string value, float size = 28,
           Color color = Color::white());
// A button with a label child named "Text".
Button& button(GameObject& parent, std::string name, const Place& place, std::string label,
               const ButtonStyle& style = {});
// A bar: a background image with a child "Fill" image filled horizontally.
Image& bar(GameObject& parent, std::string name, const Place& place, Color fill, Color background);
// A scroll view: viewport "Viewport" (clips), content "Content" (a list layout) and a
// scroll bar "Scrollbar" along the scrolling axis.
ScrollRect& scrollView(GameObject& parent, std::string name, const Place& place, LayoutAxis axis,
                       Color background = Color::hex(0x140c2a, 0.85f));
InputField& inputField(GameObject& parent, std::string name, const Place& place, std::string placeholder,
                       float size = 26);

}  // namespace tempest::ui
