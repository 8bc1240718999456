/*
 * Paints the effects round a fighter as plain vector shapes, worked out afresh on each draw. The
 * draw methods change no state: the ones that move turn age() or progress() into sizes and
 * opacities and take their scatter from hash01 over seed(), so the same moment gives the same
 * picture. Where an effect follows a figure, fromFigure brings the posed joint into the effect's
 * own space. The movement streak alone carries state between frames: LateUpdate notes which way
 * the root moved, and draw reads that direction later.
 */
#include "look/FighterEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"

namespace tempest::look {

namespace {

constexpr float kTau = 2 * kPi;

// Uses floor, not truncation, so a negative input wraps upward too: fract(-0.25) is 0.75.
float fract(float x) { return x - std::floor(x); }

// Smoothstep: 0 up to e0, 1 from e1 on, with a level start and end. The two edges must differ,
// since their gap is the divisor. smooth(0.45, 1, 0.725) has t = 0.5 and gives 0.25 * 2 = 0.5.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A star of `rays` points; ray i reaches outer * scale(i).
std::vector<Vec2> starPoints(Vec2 c, int rays, float outer, float inner, float turnDegrees,
                             std::uint32_t seed = 0, float variety = 0) {
  // Tips and notches alternate, 180 / rays degrees apart, so 7 rays give 14 points about 25.7
  // degrees apart. Even indices are tips, odd ones sit at the inner radius, and the first tip
  // points along turnDegrees.
  std::vector<Vec2> pts;
  pts.reserve(static_cast<std::size_t>(rays) * 2);
  for (int i = 0; i < rays * 2; ++i) {
    const float a = (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(rays)) * kDeg2Rad;
    float r = inner;
    // With hash01 running from 0 to 1, a variety of 0.3 scales a tip by 0.7 to 1.3. At variety 0
    // the factor is exactly 1 and the seed has no effect. The hash depends only on seed and index,
    // so stars of equal seed have matching long and short rays.
    if (i % 2 == 0) r = outer * (1 - variety + variety * 2 * hash01(seed, static_cast<std::uint32_t>(i)));
    pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return pts;
}

// Where a point of the figure is, in the local space of `self`.
Vec2 fromFigure(const Transform& self, const FighterLook& look, Vec3 figureLocal) {
  // The effect and the figure are separate objects with their own position, scale and facing, so
  // the point has to pass through world space.
  const Vec3 world = look.transform().transformPoint(figureLocal);
  const Vec3 local = self.inverseTransformPoint(world);
  return {local.x, local.y};
}

}  // namespace

// --- hit spark ---

void HitSparkLook::draw(Painter& p) const {
  if (done()) return;
  const float t = progress();
  const float grow = evaluateEase(Ease::outCubic, std::min(1.0f, t / 0.3f));
  const float fade = 1 - smooth(0.45f, 1.0f, t);
  // Key 99 lies beyond the point indices that starPoints hashes for the default 7 rays (0 to 13),
  // so the turn is independent of the ray lengths.
  const float turn = hash01(seed(), 99) * 360;
  const float outer = size * grow;
  const float inner = size * 0.2f * (1 - 0.6f * t);
  // The glow comes before multiplyOpacity and so carries the fade in its own alpha. Moved below
  // that call it would fade twice.
  p.glow({0, 0}, Vec2{size * 1.5f}, hot.withAlpha(0.8f * fade));
  p.multiplyOpacity(fade);
  // The three stars share seed, turn and variety, so the smaller ones lie along the same rays and
  // read as hot layers inside one shape. The dark stroke goes first, and the rim fill then covers
  // its inner half.
  const auto rimStar = starPoints({0, 0}, rays, outer, inner, turn, seed(), 0.3f);
  p.strokePolygon(rimStar, {Color::hex(0x3a1200), 0.5f});
  p.fillPolygon(rimStar, rim);
  const auto hotStar = starPoints({0, 0}, rays, outer * 0.75f, inner * 0.8f, turn, seed(), 0.3f);
  p.fillPolygon(hotStar, hot);
  const auto coreStar = starPoints({0, 0}, rays, outer * 0.42f, inner * 0.6f, turn, seed(), 0.3f);
  p.fillPolygon(coreStar, core);
  p.strokeArc({0, 0}, size * (0.45f + 0.75f * t), 0, 360, 0.35f * (1 - t), Paint(core).additive());
}

// --- block spark ---

void BlockSparkLook::draw(Painter& p) const {
  if (done()) return;
  const float t = progress();
  const float grow = evaluateEase(Ease::outCubic, std::min(1.0f, t / 0.35f));
  const float fade = 1 - smooth(0.4f, 1.0f, t);
  const Vec2 c{1.2f, 0};
  const float r = radius * (0.75f + 0.45f * grow);
  p.glow({-radius + 1.2f, 0}, {radius * 0.9f, radius * 1.5f}, color.withAlpha(0.55f * fade));
  p.multiplyOpacity(fade);
  // Both arcs are centred on 180 degrees, the local −x side: 125 + 110 / 2 and 140 + 80 / 2. The
  // white one is shorter, so the tips keep the effect's colour.
  p.strokeArc(c, r, 125, 110, 1.1f * (1 - 0.5f * t), Paint(color).additive());
  p.strokeArc(c, r, 140, 80, 0.45f, Paint(Color::white()).additive());
  for (int i = 0; i < 5; ++i) {
    // The five sparks start between 150 and 220 degrees, within the span of the coloured arc, and
    // fly outward as they shorten to nothing.
    const float a = (150 + 15.0f * static_cast<float>(i) + 10 * hash01(seed(), static_cast<std::uint32_t>(i))) *
                    kDeg2Rad;
    const Vec2 d{std::cos(a), std::sin(a)};
    const float from = r + 0.6f + 3.0f * t, len = 1.6f * (1 - t);
    p.line(c + d * from, c + d * (from + len), 0.28f, Paint(Color::white()).additive());
  }
}

// --- charge aura ---

void ChargeAuraLook::draw(Painter& p) const {
  Vec2 body{0, 0.5f};
  if (const FighterLook* f = fighter.get()) body = fromFigure(transform(), *f, f->bodyLocal());
  const float t = age();
  // Two steps for each flicker period: at 8 Hz the tongues take new lengths 16 times a second and
  // hold them in between.
  const auto cycle = static_cast<std::uint32_t>(std::floor(t * flickerHz * 2));
  const float flick = 1 + 0.05f * std::sin(t * kTau * flickerHz);
  const float grow = evaluateEase(Ease::outBack, std::min(1.0f, t / 0.25f));
  const Color light = color.shade(0.45f);
  if (!front) {
    // The flame: an ellipse whose top is drawn out into tongues that change with
    // every flicker.
    const auto flame = [&](Vec2 radii, float alpha, Color c, std::uint32_t salt) {
      std::vector<Vec2> pts;
      const int n = 40;
      for (int i = 0; i < n; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
        const float up = std::max(0.0f, std::sin(a));
        float stretch = 1;
        const int tongues = 5;
        const float wave = 0.5f + 0.5f * std::cos(a * static_cast<float>(tongues) * 2);
        // Squaring `up` leaves the lower half round and the sides calm. The wave peaks every 36
        // degrees, so the tallest tongues stand at 72 and 108 degrees, where the stretch lies
        // between about 1.32 and 1.63. Eight neighbouring points share one hash, which keeps a
        // tongue in one piece.
        stretch += up * up * wave * (0.35f + 0.35f * hash01(cycle + salt, static_cast<std::uint32_t>(i / 8)));
        pts.push_back(body + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y * stretch + radii.y * 0.1f} *
                                 (grow * flick));
      }
      p.fillPolygon(pts, Paint(c.withAlpha(alpha)).additive());
    };
    p.glow(body, Vec2{8.5f, 12} * grow, color.withAlpha(0.35f));
    flame({7.0f, 9.5f}, 0.28f, color, 0);
    // The salt makes the inner flame draw other hashes than the outer one in the same cycle, so
    // the two don't move as copies.
    flame({5.2f, 7.6f}, 0.3f, light, 7);
    return;
  }
  // In front: a shimmering rim and sparks rising through the body.
  p.strokeEllipse(body + Vec2{0, 0.8f}, Vec2{6.4f, 9.2f} * (grow * flick), {light.withAlpha(0.35f), 0.45f});
  for (std::uint32_t i = 0; i < 9; ++i) {
    const float hx = hash01(seed(), i), hs = hash01(seed(), i + 40);
    const float rise = fract(t * (0.9f + 0.6f * hs) + hx);
    const Vec2 at = body + Vec2{(hx - 0.5f) * 11, -8 + rise * 18};
    // The opacity is zero at both ends of the rise, which hides the jump when a spark wraps from
    // 10 units above the body to 8 below it.
    const float a = std::sin(rise * kPi);
    p.line(at, at + Vec2{0, 1.2f + 1.2f * hs}, 0.32f, Paint(light.withAlpha(0.8f * a)).additive());
  }
}

// --- ground aura and landing dust ---

bool GroundAuraLook::showsRing() const {
  // A live fighter's own input wins; the `charging` field counts only when there is no fighter.
  if (const FighterLook* f = fighter.get()) return f->input().charging;
  return charging;
}

void GroundAuraLook::draw(Painter& p) const {
  const float t = age();
  if (showsRing()) {
    p.glow({0, 0.2f}, {8.5f, 1.8f}, color.withAlpha(0.55f));
    for (int i = 0; i < 3; ++i) {
      const float k = fract(t * 1.4f + static_cast<float>(i) / 3.0f);
      const float r = 3.5f + 8.0f * k;
      // Save and restore keep the flattening to one ring. Without them the second ring would be
      // squashed to 0.22 * 0.22 of its height.
      p.save();
      p.scale({1, 0.22f});
      p.fillRing({0, 0}, r - 0.7f, r, Paint(color.withAlpha(0.85f * (1 - k))).additive());
      p.restore();
    }
    for (std::uint32_t i = 0; i < 12; ++i) {
      const float hx = hash01(seed(), i), hs = hash01(seed(), i + 20);
      const float rise = fract(t * (0.7f + 0.6f * hs) + hx);
      const Vec2 at{(hx - 0.5f) * 16, rise * 6.5f};
      const float size = 0.22f + 0.3f * hs;
      p.fillCircle(at, size, dust.withAlpha(0.9f * (1 - rise)));
    }
    return;
  }
  const float life = 0.35f;
  // The dust ends by its own clock, so an object that stays shown after a landing draws nothing
  // more until it charges.
  if (t >= life) return;
  const float k = t / life;
  const float spread = evaluateEase(Ease::outCubic, k);
  for (int side = -1; side <= 1; side += 2) {
    for (int j = 0; j < 3; ++j) {
      const float s = static_cast<float>(side);
      const Vec2 c{s * (1.2f + 4.5f * spread + 1.2f * static_cast<float>(j)), 0.5f + 0.9f * k + 0.3f * static_cast<float>(j % 2)};
      const float r = (0.9f + 1.3f * k) * (1 - 0.2f * static_cast<float>(j));
      p.fillCircle(c, r, dust.shade(-0.25f).withAlpha(0.55f * (1 - k)));
      // Shifted up by 0.2 r with a radius of 0.8 r, the light disc touches the top of the dark one
      // and leaves a shaded crescent underneath.
      p.fillCircle(c + Vec2{0, r * 0.2f}, r * 0.8f, dust.withAlpha(0.7f * (1 - k)));
    }
  }
}

// --- full gauge ---

void FullGaugeLook::draw(Painter& p) const {
  Vec2 body{0, 0.5f};
  if (const FighterLook* f = fighter.get()) body = fromFigure(transform(), *f, f->bodyLocal());
  const float t = age();
  p.glow(body, {6.5f, 9.5f}, color.withAlpha(0.12f + 0.08f * std::sin(t * 7)));
  // The hashes are keyed by this counter, so a bolt stands still for 0.07 s and then jumps to a
  // new angle and shape.
  const auto bucket = static_cast<std::uint32_t>(std::floor(t / 0.07f));
  for (std::uint32_t i = 0; i < 3; ++i) {
    const float a = hash01(seed() + bucket, i) * kTau;
    const Vec2 d{std::cos(a), std::sin(a) * 1.35f};
    std::vector<Vec2> bolt;
    for (int j = 0; j <= 4; ++j) {
      const float r = 4.0f + 1.1f * static_cast<float>(j);
      const float side = (hash01(seed() + bucket * 7, i * 10 + static_cast<std::uint32_t>(j)) - 0.5f) * 1.6f;
      bolt.push_back(body + d * r + Vec2{-d.y, d.x} * side);
    }
    p.polyline(bolt, 0.7f, color.shade(-0.1f));
    p.polyline(bolt, 0.25f, Color::white());
  }
}

// --- movement streak ---

void MovementStreakLook::LateUpdate() {
  const GameObject* root = gameObject().parent();
  const Vec3 now = root ? root->transform().position() : transform().position();
  // The first frame only records a position. Measured against the initial zero, it would give a
  // direction the fighter never moved in.
  if (haveLast_) {
    const float dx = now.x - last_.x;
    // Steps too small to count leave the last direction in place, so the streak doesn't flip or
    // vanish when the fighter pauses.
    if (std::fabs(dx) > 1e-3f) motion_ = dx > 0 ? 1.0f : -1.0f;
  }
  last_ = now;
  haveLast_ = true;
}

void MovementStreakLook::draw(Painter& p) const {
  const GameObject* root = gameObject().parent();
  const Transform& self = transform();
  const Vec3 rootWorld = root ? root->transform().position() : self.position();
  // The lines trail behind the motion; before any motion, behind the object's own −x.
  const Vec3 trailWorld = motion_ != 0 ? Vec3{-motion_, 0, 0} : self.transformDirection({1, 0, 0});
  const Vec3 a = self.inverseTransformPoint(rootWorld);
  // Mapping two points and taking their difference gives the trail's direction under the object's
  // own turn, mirroring and scale. It is then normalised, as a scaled object would change its
  // length, with +x as the fallback.
  const Vec3 b = self.inverseTransformPoint(rootWorld + trailWorld);
  const Vec2 origin{a.x, a.y};
  Vec2 trail{b.x - a.x, b.y - a.y};
  const float len = std::sqrt(trail.x * trail.x + trail.y * trail.y);
  trail = len > 1e-5f ? trail / len : Vec2{1, 0};
  const Vec2 side{-trail.y, trail.x};
  const float t = age();
  const float in = smooth(0.0f, 0.12f, t);
  for (std::uint32_t i = 0; i < 6; ++i) {
    const float h = hash01(seed(), i);
    // Six rows share a height of 13 units; the first is centred at -5.42, and the hash moves each
    // by up to 0.6 either way.
    const float y = -6.5f + 13.0f * (static_cast<float>(i) + 0.5f) / 6.0f + (h - 0.5f) * 1.2f;
    const float run = fract(t * 2.2f + h);
    const float start = 3.0f + run * 3.0f;
    const float l = length * (0.5f + 0.5f * hash01(seed(), i + 9)) * (1 - 0.5f * run);
    const Vec2 from = origin + side * y + trail * start;
    p.line(from, from + trail * l, 0.28f, color.withAlpha(0.55f * in * (1 - run)));
  }
}

// --- stun stars ---

void StunStarsLook::draw(Painter& p) const {
  Vec2 head{0, 6.5f};
  if (const FighterLook* f = fighter.get()) head = fromFigure(transform(), *f, f->headLocal());
  const Vec2 c = head + Vec2{0, 3.0f};
  const float t = age();
  for (int i = 0; i < 3; ++i) {
    const float a = kTau * (t * turnsPerSecond + static_cast<float>(i) / 3.0f);
    const float depth = std::sin(a);  // −1 behind the head, +1 in front
    const Vec2 at = c + Vec2{std::cos(a) * 3.4f, depth * 0.9f};
    const float r = 1.05f + 0.25f * depth;
    const auto pts = starPoints(at, 5, r, r * 0.45f, 90 + t * 200);
    p.strokePolygon(pts, {Color::hex(0x3a2a00), 0.35f});
    p.fillPolygon(pts, depth < 0 ? color.shade(-0.2f) : color);
  }
}

// --- shadow ---

void ShadowLook::draw(Painter& p) const { p.fillEllipse({0, 0}, radii, Color::black().withAlpha(alpha)); }

}  // namespace tempest::look
