/*
 * Draws the light of Ki attacks as layers, from wide translucent glows to coloured shapes and
 * white cores. The looks compute their shapes afresh in draw from age or progress, and take random
 * directions from hash01 with their seed, so no particles are stored or stepped. The beam also
 * follows two game objects, or two fixed points in their place. The screen flash counts frames
 * from its trigger instead of using an age.
 */
#include "look/KiEffects.h"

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

// Floor, not truncation, so negative input also wraps upward: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }

// Drops the local z, so the beam is drawn flat in its object's xy plane.
Vec2 toLocal(const Transform& t, Vec3 world) {
  const Vec3 l = t.inverseTransformPoint(world);
  return {l.x, l.y};
}

}  // namespace

// --- blast ---

void KiBlastLook::draw(Painter& p) const {
  const float t = age();
  // The tail shoots out to full length within 0.06 s, and the min holds it there afterwards.
  const float grow = evaluateEase(Ease::outCubic, std::min(1.0f, t / 0.06f));
  const float flick = 1 + 0.08f * std::sin(t * kTau * 17);
  const float r = radius * flick;
  const float len = trail * grow;
  p.glow({0, 0}, Vec2{r * 3.4f}, color.withAlpha(0.7f));
  // The tail starts at zero length, and its gradients need a span to run along, so very short
  // tails are skipped.
  if (len > 0.1f) {
    std::vector<Vec2> tail;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {  // upper edge, core to tip
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float wobble = 0.12f * std::sin(t * kTau * 9 + u * 6);
      // The half-height tapers to zero at the tip: at u = 0.5 it is r * 1.35 * 0.5 * 0.9, about
      // 0.61 r. The wobble fades by the same (1 - u), so the tip stays on the axis.
      tail.push_back({u * len, r * 1.35f * (1 - u) * (1 - u * 0.2f) + wobble * (1 - u)});
    }
    // Starts at n - 1 because both edges meet at the tip, which the first loop has already added.
    for (int i = n - 1; i > 0; --i) {  // lower edge back
      const float u = static_cast<float>(i) / static_cast<float>(n);
      tail.push_back({u * len, -r * 1.35f * (1 - u) * (1 - u * 0.2f)});
    }
    p.fillPolygon(tail, Paint::linear({0, 0}, {len, 0}, color.withAlpha(0.95f), color.withAlpha(0)).additive());
    p.fillPolygon(tail, Paint::linear({0, 0}, {len * 0.6f, 0}, Color::white().withAlpha(0.7f),
                                      Color::white().withAlpha(0)));
  }
  p.fillCircle({0, 0}, r * 1.45f, color.shade(0.15f));
  p.fillCircle({0, 0}, r * 1.12f, color.shade(0.6f));
  // The tail runs toward +x, so shifting the white core to -x moves it to the leading side.
  p.fillCircle({-r * 0.12f, r * 0.1f}, r * 0.8f, Color::white());
}

// --- muzzle flash ---

void MuzzleFlashLook::draw(Painter& p) const {
  if (done()) return;
  const float t = progress();
  const float s = size * (0.5f + 0.7f * evaluateEase(Ease::outCubic, t));
  // Squaring keeps the flash bright for longer: at half its life it is still at 0.75, then it
  // drops quickly.
  const float fade = 1 - t * t;
  p.glow({0, 0}, Vec2{s * 1.3f}, color.withAlpha(0.8f * fade));
  std::vector<Vec2> star;
  for (int i = 0; i < 16; ++i) {
    const float a = (22.5f * static_cast<float>(i) + 45 * t) * kDeg2Rad;
    // Sixteen points 22.5 degrees apart make four long spikes, four of 0.55 between them, and
    // notches at 0.18. The star turns 45 degrees over its life.
    const float r = i % 4 == 0 ? s : (i % 2 == 0 ? s * 0.55f : s * 0.18f);
    star.push_back(Vec2{std::cos(a), std::sin(a)} * r);
  }
  p.fillPolygon(star, Paint(color.shade(0.4f).withAlpha(fade)).additive());
  p.fillCircle({0, 0}, s * 0.25f, Color::white().withAlpha(fade));
}

// --- impact ---

void ImpactLook::draw(Painter& p) const {
  if (done()) return;
  const float t = progress();
  const float e = evaluateEase(Ease::outCubic, t);
  const float fade = 1 - t;
  p.glow({0, 0}, Vec2{size * (0.7f + 0.6f * e)}, color.withAlpha(0.9f * fade));
  p.fillCircle({0, 0}, size * 0.45f * (1 - e * 0.7f), Color::white().withAlpha(fade));
  // The shock ring fades by thinning, not by alpha, as its radius grows to size. The minimum width
  // keeps it from vanishing before the end.
  p.strokeArc({0, 0}, size * e, 0, 360, std::max(0.05f, size * 0.3f * fade), Paint(color.shade(0.1f)).additive());
  p.strokeArc({0, 0}, size * e, 0, 360, std::max(0.03f, size * 0.08f * fade), Paint(Color::white()).additive());
  for (int i = 0; i < debris; ++i) {
    const auto k = static_cast<std::uint32_t>(i);
    // The hash depends on the seed and index alone, so a streak keeps its direction from frame to
    // frame. The speed uses index + 50, so from the 51st streak on, directions would reuse values
    // already used for speeds.
    const float a = hash01(seed(), k) * kTau;
    const Vec2 d{std::cos(a), std::sin(a)};
    const float from = size * (0.3f + 1.1f * e * (0.6f + 0.6f * hash01(seed(), k + 50)));
    p.line(d * from, d * (from + size * 0.35f * fade), std::max(0.05f, 0.35f * fade),
           Paint(color.shade(0.5f)).additive());
  }
}

// --- beam ---

void BeamLook::setPositions(Vec3 startWorld, Vec3 endWorld) { points_ = {startWorld, endWorld}; }

// A live object takes precedence over the point stored by setPositions. The lookup runs on each
// call, so the beam follows a moving object and falls back to the stored point once get() returns
// null. endWorld works the same way.
Vec3 BeamLook::startWorld() const {
  if (const GameObject* f = from.get()) return f->transform().position();
  return points_[0];
}

Vec3 BeamLook::endWorld() const {
  if (const GameObject* t = to.get()) return t->transform().position();
  return points_[1];
}

void BeamLook::draw(Painter& p) const {
  // A beam whose head is hidden (not yet released) shows nothing.
  if (const GameObject* h = to.get(); h && !h->activeInHierarchy()) return;
  Vec2 a = toLocal(transform(), startWorld()), b = toLocal(transform(), endWorld());
  const Vec2 d = b - a;
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // With insets of zero or more this keeps len above zero for the division below, and leaves some
  // body after both ends are trimmed.
  if (len <= inset * 2 + headInset + 0.01f) return;
  const Vec2 u = d / len, n{-u.y, u.x};
  a += u * inset;
  b -= u * (inset + headInset);
  const float body = b.x == a.x && b.y == a.y ? 0.0f : std::sqrt((b - a).x * (b - a).x + (b - a).y * (b - a).y);
  const float t = age();
  // Two unrelated flicker rates, 23 and 37 per second, keep the width within 11 percent of its
  // nominal value.
  const float w = width * (1 + 0.07f * std::sin(t * kTau * 23) + 0.04f * std::sin(t * kTau * 37));
  p.fillCapsule(a, b, w * 1.5f, Paint(color.withAlpha(0.28f)).additive());
  p.fillCapsule(a, b, w, color);
  p.fillCapsule(a, b, w * 0.66f, color.shade(0.5f));
  p.fillCapsule(a, b, w * 0.32f, Color::white());
  // Energy streaming toward the head: rows of bright dashes running along the body,
  // filled together.
  const float rows[3] = {-0.55f, 0.05f, 0.5f};
  // The buffer is a member reused between draws, so it is emptied before the new dashes go in.
  dashes_.clear();
  for (int r = 0; r < 3; ++r) {
    const float speed = 60.0f + 15.0f * static_cast<float>(r);
    const float gap = 9.0f + 2.0f * static_cast<float>(r);
    // The start slides from 0 to gap and wraps. As dashes are one gap apart, each has then reached
    // its neighbour's old place and the stream looks continuous. Row 0 wraps every 9 / 60 = 0.15
    // s.
    for (float x = std::fmod(t * speed + static_cast<float>(r) * 3.7f, gap); x < body; x += gap) {
      const Vec2 p0 = a + u * x + n * (rows[r] * w);
      // The last dash is shortened so that it does not stick out past the end of the body.
      dashes_.band(p0, p0 + u * std::min(3.5f, body - x), 0.32f);
    }
  }
  dashes_.fill(p, Paint(Color::white().withAlpha(0.55f)).additive());
  p.glow(a, Vec2{w * 2.0f}, color.withAlpha(0.8f));
}

// --- beam head ---

void BeamHeadLook::draw(Painter& p) const {
  const float t = age();
  const float pulse = 1 + 0.1f * std::sin(t * kTau * 12);
  const float r = radius * pulse;
  p.glow({0, 0}, Vec2{r * 2.6f}, color.withAlpha(0.85f));
  for (int i = 0; i < 4; ++i) {
    const float a = (t * 160 + 45.0f * static_cast<float>(i)) * kDeg2Rad;
    const Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
    // A thin diamond reaching 2.4 r both ways from the centre, so four of them show eight points.
    const std::vector<Vec2> ray = {dir * (r * 2.4f), side * (r * 0.18f), -dir * (r * 2.4f), -side * (r * 0.18f)};
    p.fillPolygon(ray, Paint(color.shade(0.5f).withAlpha(0.6f)).additive());
  }
  p.fillCircle({0, 0}, r * 1.08f, color);
  p.fillCircle({0, 0}, r * 0.86f, color.shade(0.55f));
  p.fillCircle({0, 0}, r * 0.62f, Color::white());
  // Three times a second a ring swells from 1.2 r to 1.45 r. Its width reaches zero at the wrap,
  // which hides the jump back.
  p.strokeArc({0, 0}, r * (1.2f + 0.25f * fract(t * 3)), 0, 360, 0.35f * (1 - fract(t * 3)),
              Paint(Color::white()).additive());
}

// --- clash ---

void ClashSparksLook::draw(Painter& p) const {
  const float t = age();
  // Swings between 0 and 1 six times a second. One glow uses beat and the other 1 - beat, so the
  // two colours swell in turn.
  const float beat = 0.5f + 0.5f * std::sin(t * kTau * 6);
  p.glow({-size * 0.15f, 0}, Vec2{size * (1.4f + 0.3f * beat)}, colorA.withAlpha(0.6f + 0.3f * beat));
  p.glow({size * 0.15f, 0}, Vec2{size * (1.4f + 0.3f * (1 - beat))}, colorB.withAlpha(0.6f + 0.3f * (1 - beat)));
  p.fillCircle({0, 0}, size * (0.35f + 0.08f * beat), Color::white());
  // Bolts hold their shape for 0.05 s and then jump to a new one, because the bucket number is
  // part of the hash seed.
  const auto bucket = static_cast<std::uint32_t>(std::floor(t / 0.05f));
  for (std::uint32_t i = 0; i < 5; ++i) {
    const float a = hash01(seed() + bucket, i) * kTau;
    const Vec2 d{std::cos(a), std::sin(a)};
    std::vector<Vec2> bolt;
    for (int j = 0; j <= 5; ++j) {
      const float r = size * (0.3f + 0.22f * static_cast<float>(j));
      // j stays below 10, so i * 10 + j gives each joint of each bolt its own index. The sideways
      // shift stays within 0.15 of size.
      const float side = (hash01(seed() + bucket * 3, i * 10 + static_cast<std::uint32_t>(j)) - 0.5f) * size * 0.3f;
      bolt.push_back(d * r + Vec2{-d.y, d.x} * side);
    }
    const Color c = i % 2 == 0 ? colorA : colorB;
    p.polyline(bolt, 0.5f, Paint(c.shade(0.3f)).additive());
    p.polyline(bolt, 0.18f, Paint(Color::white()).additive());
  }
  // Sparks flung out in bursts of a quarter second.
  const auto burst = static_cast<std::uint32_t>(std::floor(t / 0.25f));
  // Runs from 0 to 1 within a burst. The sparks' alpha is 1 - k, so they have faded out by the
  // time the next burst restarts near the centre.
  const float k = fract(t / 0.25f);
  for (std::uint32_t i = 0; i < 14; ++i) {
    const float a = hash01(seed() + burst * 13, i) * kTau;
    const Vec2 d{std::cos(a), std::sin(a)};
    const float from = size * (0.4f + 1.6f * k * (0.5f + hash01(seed() + burst, i + 30)));
    p.line(d * from, d * (from + size * 0.25f), 0.3f * (1 - k) + 0.05f,
           Paint((i % 2 ? colorA : colorB).shade(0.5f).withAlpha(1 - k)).additive());
  }
}

// --- KO flash ---

void ScreenFlash::trigger() { frame_ = Time::frameCount(); }

// With fadeFrames at 3 the strengths are 1, 0.75, 0.5 and 0.25, then 0. Dividing by fadeFrames + 1
// keeps the last frame visible, and a value of 0 gives one full frame instead of a division by
// zero.
float ScreenFlash::strength() const {
  const std::int64_t k = Time::frameCount() - frame_;
  if (k < 0 || k > fadeFrames) return 0;
  return 1 - static_cast<float>(k) / static_cast<float>(fadeFrames + 1);
}

void ScreenFlash::draw(Painter& p) const {
  const float s = strength();
  if (s <= 0) return;
  // Cover the clip: its corners in local space.
  const IRect c = p.clip();
  // The clip is in pixels while fillPolygon takes local points, so the corners go through the
  // inverse transform. The 2 pixel margin keeps the polygon's edges outside the clip.
  const Affine2 inv = p.transform().inverse();
  const auto fx = static_cast<float>(c.x), fy = static_cast<float>(c.y);
  const auto fr = static_cast<float>(c.right()), fb = static_cast<float>(c.bottom());
  const std::vector<Vec2> quad = {inv.apply({fx - 2, fy - 2}), inv.apply({fr + 2, fy - 2}), inv.apply({fr + 2, fb + 2}),
                                  inv.apply({fx - 2, fb + 2})};
  p.fillPolygon(quad, color.withAlpha(color.a * s));
}

}  // namespace tempest::look
