/*
 * Draws images, texts and vector shapes into a rectangle given by the caller, and measures text
 * for layout. An image turns its shape into a polygon, cuts that to the filled part and paints
 * glow, shadow, body and outline, back to front. A text picks its font size from the width that
 * measureUiText reports. Transforms set on the painter are undone with restore.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/render/Geometry.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"

namespace tempest {

namespace {

Color tinted(Color c, Color tint) { return c * tint; }

}  // namespace

Vec2 measureUiText(std::string_view text, const TextStyle& style, float maxWidth) {
  RenderSystem* render = RenderSystem::find();
  Surface none;  // measuring draws nothing
  if (!render || !render->fonts().available()) {
    // No font: a fair estimate for DejaVu Sans Bold, so layouts still work.
    const float w = static_cast<float>(text.size()) * style.size * 0.62f;
    // The estimate counts bytes and one line: 10 bytes at size 20 give 124 by 23.4. A maxWidth of
    // 0 means no limit.
    return {maxWidth > 0 ? std::min(w, maxWidth) : w, style.size * 1.17f};
  }
  Painter measure(none, &render->fonts());
  return measure.measureText(text, style, maxWidth);
}

// --- Image ---

void Image::setFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
  if (!picture) return;
  if (auto* rt = gameObject().getComponent<RectTransform>())
    rt->sizeDelta = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
}

// A 200×100 picture in a 300×100 rectangle stays 100 high and is centred at 200 wide, 50 in from
// the left. Zero heights return r before they can divide.
Rect Image::pictureRect(const Rect& r) const {
  if (!preserveAspect || !picture || picture->height() == 0 || r.h == 0) return r;
  const float aspect = static_cast<float>(picture->width()) / static_cast<float>(picture->height());
  if (r.w / r.h > aspect) {
    const float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  const float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::outlinePoints(Painter& p, const Rect& r, std::vector<Vec2>& out) const {
  switch (shape) {
    case ImageShape::rect: p.roundedRectPoints(out, r, 0); break;
    case ImageShape::roundedRect: p.roundedRectPoints(out, r, cornerRadius); break;
    case ImageShape::ellipse: p.ellipsePoints(out, r.center(), r.size() * 0.5f, 0); break;
    case ImageShape::capsule: p.roundedRectPoints(out, r, std::min(r.w, r.h) * 0.5f); break;
  }
}

// Returns the pieces of the outline to paint: the whole outline at amount 1, an empty list at 0.
// The half-plane normals point to the kept side, so origin 1 with width 200 and amount 0.25 cuts
// at x + 150 and keeps the right 50.
std::vector<std::vector<Vec2>> Image::filledParts(const std::vector<Vec2>& poly, const Rect& r) const {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::none || amount >= 1.0f) return {poly};
  if (amount <= 0.0f) return {};
  switch (fillMethod) {
    case FillMethod::horizontal:
      if (fillOrigin == 1) return {geometry::clipHalfPlane(poly, {r.x + r.w * (1 - amount), 0}, {1, 0})};
      return {geometry::clipHalfPlane(poly, {r.x + r.w * amount, 0}, {-1, 0})};
    case FillMethod::vertical:
      if (fillOrigin == 1) return {geometry::clipHalfPlane(poly, {0, r.y + r.h * (1 - amount)}, {0, 1})};
      return {geometry::clipHalfPlane(poly, {0, r.y + r.h * amount}, {0, -1})};
    case FillMethod::radial: {
      static constexpr float kStart[4] = {-90, 0, 90, 180};
      const float start = kStart[std::clamp(fillOrigin, 0, 3)];
      const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
      const Vec2 c = r.center();
      // The far corners of a wedge must lie outside the rectangle, so that only its two sides
      // through the centre cut the shape.
      const float reach = (r.w + r.h) * 2;
      std::vector<std::vector<Vec2>> parts;
      // Wedges of at most 90° are convex: clip the shape by each and draw them together.
      const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f - 1e-4f)));
      // Amount 0.3 sweeps 108°, which makes two wedges of 54°. The small term taken off before
      // rounding up keeps an exact 90° at one wedge, and the minimum of 1 gives a tiny sweep a
      // wedge too.
      for (int i = 0; i < pieces; ++i) {
        const float a0 = (start + sweep * static_cast<float>(i) / static_cast<float>(pieces)) * kDeg2Rad;
        const float a1 = (start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces)) * kDeg2Rad;
        const float am = (a0 + a1) * 0.5f;
        const Vec2 wedge[4] = {c, c + reach * Vec2(std::cos(a0), std::sin(a0)), c + reach * 1.5f * Vec2(std::cos(am), std::sin(am)),
                               c + reach * Vec2(std::cos(a1), std::sin(a1))};
        auto part = geometry::clipConvex(poly, wedge);
        if (part.size() >= 3) parts.push_back(std::move(part));
      }
      return parts;
    }
    case FillMethod::none: break;
  }
  return {poly};
}

void Image::drawIn(Painter& p, const Rect& r, Color tint) const {
  const float fade = material.alpha();
  if (fade <= 0) return;
  // The fade goes into tint before any colour is derived from it, so glow, shadow, body and
  // outline fade together.
  if (fade < 1) tint = tint.withAlpha(tint.a * fade);
  const Color c = tinted(color, tint);
  if (glowColor.a > 0 && glowSize > 0) p.glow(r.center(), r.size() * 0.5f + Vec2(glowSize), tinted(glowColor, tint));
  std::vector<Vec2> poly;
  outlinePoints(p, r, poly);
  const bool shadow = (shadowOffset.x != 0 || shadowOffset.y != 0) && shadowColor.a > 0;
  if (shadow) {
    p.save();
    // shadowOffset counts down as positive but local y points up: {4, 6} moves 4 right and 6 down.
    p.translate({shadowOffset.x, -shadowOffset.y});
    if (picture) {
      p.drawTexture(picture->surface(), pictureRect(r), shadowColor.withAlpha(shadowColor.a * c.a) * Color{0, 0, 0, 1});
    } else {
      p.fillPolygon(poly, shadowColor.withAlpha(shadowColor.a * c.a));
    }
    p.restore();
  }
  const auto parts = filledParts(poly, r);
  if (picture) {
    const Rect pr = pictureRect(r);
    // Only a whole picture in a rect shape scrolls; others are clipped to the outline or to each
    // filled piece.
    if (fillMethod == FillMethod::none || fillAmount >= 1.0f) {
      if (shape == ImageShape::rect) drawTextureScrolled(p, picture->surface(), pr, material.textureOffset(), c);
      else p.drawTextureClipped(picture->surface(), pr, poly, c);
    } else {
      for (const auto& part : parts) p.drawTextureClipped(picture->surface(), pr, part, c);
    }
  } else if (!parts.empty()) {
    Paint paint = c;
    // The gradient spans the whole rectangle, not the filled part, so the colours stay in place as
    // a bar fills.
    if (gradient) paint = Paint::linear({0, r.y + r.h}, {0, r.y}, c, tinted(colorBottom, tint));
    p.fillContours(parts, paint);
  }
  if (outline.visible()) {
    const Stroke s{tinted(outline.color, tint), outline.width};
    switch (shape) {
      case ImageShape::rect: p.strokeRect(r, s); break;
      case ImageShape::roundedRect: p.strokeRoundedRect(r, cornerRadius, s); break;
      case ImageShape::ellipse: p.strokeEllipse(r.center(), r.size() * 0.5f, s); break;
      case ImageShape::capsule: p.strokeRoundedRect(r, std::min(r.w, r.h) * 0.5f, s); break;
    }
  }
}

bool Image::hitTest(Vec2 local, const Rect& r) const {
  if (!r.contains(local)) return false;
  if (shape == ImageShape::ellipse) {
    // Dividing by the half size turns the ellipse into a unit circle: in 200×100 an offset of (90,
    // 40) becomes (0.9, 0.8), and its squared length 1.45 misses. The floor of 1e-6 avoids
    // dividing by zero.
    const Vec2 d = (local - r.center()) / glm::max(r.size() * 0.5f, Vec2(1e-6f));
    return glm::dot(d, d) <= 1.0f;
  }
  if (shape == ImageShape::capsule || shape == ImageShape::roundedRect) {
    const float radius = shape == ImageShape::capsule ? std::min(r.w, r.h) * 0.5f
                                                      : std::clamp(cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Only near a corner does inner differ from local on both axes. With radius 10 and a corner at
    // (0, 0), the point (2, 2) is measured from (10, 10): 128 is more than 100, a miss. The radius
    // is at most half the shorter side, so the bounds cannot cross.
    const Vec2 inner = glm::clamp(local, r.min() + Vec2(radius), r.max() - Vec2(radius));
    const Vec2 d = local - inner;
    return glm::dot(d, d) <= radius * radius;
  }
  return true;
}

void Image::describe(StateWriter& out) const {
  out.writeNumber("fill", fillAmount);
  if (picture) out.writeText("picture", picture->name());
}

// --- Text ---

TextStyle Text::style() const {
  TextStyle s;
  s.size = fontSize;
  s.color = color;
  s.align = align;
  s.valign = valign;
  s.outlineWidth = outlineWidth;
  s.outlineColor = outlineColor;
  s.shadowOffset = shadowOffset;
  s.shadowColor = shadowColor;
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  return s;
}

Vec2 Text::preferredSize(float maxWidth) const { return measureUiText(text, style(), wrap ? maxWidth : 0); }

float Text::fittedSize(float width) const {
  if (!bestFit || wrap || text.empty() || width <= 0) return fontSize;
  const float natural = preferredSize().x;
  if (natural <= width) return fontSize;
  // One measurement is enough, as width is taken to grow in step with font size: 28 for a text 300
  // wide in a width of 220 gives 20.5, floored to 20. At minFontSize the text may still be too
  // wide.
  return std::max(minFontSize, std::floor(fontSize * width / natural));
}

void Text::drawIn(Painter& p, const Rect& r, Color tint) const {
  if (text.empty()) return;
  TextStyle s = style();
  s.size = fittedSize(r.w);
  s.color = tinted(color, tint);
  s.outlineColor = tinted(outlineColor, tint);
  p.drawText(text, r, s);
}

void Text::describe(StateWriter& out) const {
  out.writeText("text", text);
  out.writeNumber("fontSize", fontSize);
}

// --- ShapeGraphic ---

void ShapeGraphic::drawIn(Painter& p, const Rect& r, Color tint) const {
  p.save();
  p.translate(r.center());
  // Stretched, ±1 lands on all four edges: 200×100 scales by (100, 50). Otherwise both axes scale
  // by 50 and icons keep their proportions.
  if (stretch) {
    p.scale(r.size() * 0.5f);
  } else {
    const float half = std::min(r.w, r.h) * 0.5f;
    p.scale({half, half});
  }
  const Color c = tinted(color, tint);
  for (Shape s : shapes) {
    if (s.fill.kind == Paint::Kind::solid) s.fill.color = s.fill.color * c;
    s.outline.color = s.outline.color * Color{1, 1, 1, c.a};
    s.draw(p);
  }
  p.restore();
}

}  // namespace tempest
