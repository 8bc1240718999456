// Widgets that draw: images, texts and vector icons.
//
// A graphic draws in its widget's local units (y up) inside the widget's rectangle.
// `tint` carries the state look of a button it belongs to (pressed, disabled) and is
// multiplied into every colour. Touches hit the topmost graphic with
// `raycastTarget` set whose shape contains the point.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/Shape.h"
#include "platform/render/Texture.h"

namespace tempest {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  virtual void drawIn(Painter& painter, const Rect& rect, Color tint) const = 0;
  virtual bool hitTest(Vec2 local, const Rect& rect) const { return rect.contains(local); }
};

enum class ImageShape : std::uint8_t { rect, roundedRect, ellipse, capsule };
enum class FillMethod : std::uint8_t { none, horizontal, vertical, radial };

// A coloured shape or a picture, optionally filled only in part (bars, timers).
// `material` is the image's own: a rectangular, wholly filled picture scrolls by its
// "_MainTex" offset, and "_Alpha" fades everything the image draws (Material.h).
class Image : public ComponentOf<Image, Graphic> {
 public:
  TexturePtr picture;           // drawn tinted by `color`; none: the shape in `color`
  Material material;
  bool preserveAspect = false;  // fit the picture inside the rectangle
  ImageShape shape = ImageShape::rect;
  float cornerRadius = 0;        // roundedRect
  bool gradient = false;         // shapes: `color` at the top to `colorBottom`
  Color colorBottom = Color::black();
  Stroke outline;                // around the whole shape
  Vec2 shadowOffset{0, 0};       // a flat drop shadow, right and down
  Color shadowColor{0, 0, 0, 0.45f};
  Color glowColor = Color::clear();  // additive halo behind the shape
  float glowSize = 0;                // how far the halo reaches beyond the rectangle

  // Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the
  // start at 0 bottom, 1 right, 2 top, 3 left, turning clockwise or not.
  FillMethod fillMethod = FillMethod::none;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1

  void setFillAmount(float amount);
  // Sizes the widget to the picture's own size (canvas units = texels).
  void setNativeSize();

  void drawIn(Painter& painter, const Rect& rect, Color tint) const override;
  bool hitTest(Vec2 local, const Rect& rect) const override;
  void describe(StateWriter& out) const override;

 private:
  void outlinePoints(Painter& painter, const Rect& r, std::vector<Vec2>& out) const;
  std::vector<std::vector<Vec2>> filledParts(const std::vector<Vec2>& shape, const Rect& r) const;
  Rect pictureRect(const Rect& r) const;
};

// A line or block of text (see TextStyle for the look).
class Text : public ComponentOf<Text, Graphic> {
 public:
  std::string text;
  float fontSize = 28;
  HAlign align = HAlign::center;
  VAlign valign = VAlign::middle;
  float outlineWidth = 0;
  Color outlineColor = Color::hex(0x0c0818);
  Vec2 shadowOffset{0, 0};
  Color shadowColor{0, 0, 0, 0.55f};
  bool wrap = false;
  // Shrinks the font (down to minFontSize) until the text fits the rectangle.
  bool bestFit = false;
  float minFontSize = 16;
  float lineSpacing = 1;

  Text() { raycastTarget = false; }
  explicit Text(std::string s) : text(std::move(s)) { raycastTarget = false; }

  // Size the text takes at its font size, canvas units (wrapping at `maxWidth` > 0).
  Vec2 preferredSize(float maxWidth = 0) const;
  // The font size used in a rectangle of this width (bestFit).
  float fittedSize(float width) const;
  TextStyle style() const;

  void drawIn(Painter& painter, const Rect& rect, Color tint) const override;
  void describe(StateWriter& out) const override;
};

// Vector art in a widget: shapes in a space where (-1,-1)..(1,1) is the largest
// centred square of the rectangle (icons), or the whole rectangle with `stretch`.
class ShapeGraphic : public ComponentOf<ShapeGraphic, Graphic> {
 public:
  std::vector<Shape> shapes;
  bool stretch = false;

  ShapeGraphic() { raycastTarget = false; }
  explicit ShapeGraphic(std::vector<Shape> list) : shapes(std::move(list)) { raycastTarget = false; }
  void drawIn(Painter& painter, const Rect& rect, Color tint) const override;
};

// Measures text for layout; works without a window (estimates without a font).
Vec2 measureUiText(std::string_view text, const TextStyle& style, float maxWidth = 0);

}  // namespace tempest
