#include "look/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "look/ContourBatch.h"
#include "platform/render/Painter.h"

namespace tempest::look {

namespace {

Vec2 unit(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 1e-6f ? v / l : Vec2{0, 1};
}

// A colour and its lit rim.
struct Tone {
  Color base, rim;
  bool operator==(const Tone& o) const { return base == o.base && rim == o.rim; }
};

// Draws one fighter; all coordinates in pose space.
//
// The figure is built in groups (back arm, back leg, body, head, front leg, front
// arm). A group's parts are filled together: first the union of their outlines,
// then per colour the union in the rim colour and the same shapes shrunk and moved
// away from the light in the base colour, which leaves a lit crescent on the light
// side. Parts that need their own outline inside a group (sleeves, boots, belts)
// are a second pass of the same group. So a fighter costs a few dozen fills.
class Fig {
 public:
  Fig(Painter& p, const Skeleton& s, const BodyDims& d, const FighterPalette& pal, const FigureColors& c,
      const FigureStyle& st)
      : p_(p), s_(s), d_(d), pal_(pal), c_(c), st_(st) {
    // The light sits at the top left of the screen: find that direction in pose space.
    const Affine2 inv = p.transform().inverse();
    light_ = unit(inv.applyVector({-0.55f, -0.83f}));
    k_ = d.scale;
    pixelsPerUnit_ = p.transform().meanScale();
    clearParts();
  }
  void setSilhouette(Color color, bool additive) {
    silhouette_ = true;
    silBatch_.clear();
    sil_ = Paint(color);
    if (additive) sil_.blend = BlendMode::additive;
  }

  void draw(double time) {
    if (pal_.hairStyle == HairStyle::longHair) mane();
    if (pal_.hairStyle == HairStyle::horns) horn(false);
    backLimbs();
    body();
    head();
    leg(0);
    orb(time);
    arm(0);
    palmGlow(time);
    if (silhouette_) silBatch_.fill(p_, sil_);
  }

 private:
  float o() const { return st_.outlineWidth; }
  Tone shadeBack(Tone t, int i) const {
    return i == 1 ? Tone{t.base.shade(-st_.backShade), t.rim.shade(-st_.backShade)} : t;
  }
  Tone skin() const { return {c_.skin, c_.skinRim}; }
  Tone main() const { return {c_.main, c_.mainRim}; }
  Tone trim() const { return {c_.trim, c_.trimRim}; }

  // --- parts of the current group ---
  struct Part {
    bool capsule;
    Vec2 a, b;
    float r;
    std::size_t poly;  // index into the scratch polygons
    Tone tone;
  };
  void cap(Vec2 a, Vec2 b, float r, Tone t) { parts_.push_back({true, a, b, r, 0, t}); }
  void ball(Vec2 c, float r, Tone t) { cap(c, c, r, t); }
  void poly(std::vector<Vec2> pts, Tone t) {
    Scratch& sc = scratch();
    if (sc.polysUsed == sc.polys.size()) sc.polys.emplace_back();
    sc.polys[sc.polysUsed].swap(pts);
    parts_.push_back({false, {}, {}, 0, sc.polysUsed++, t});
  }
  const std::vector<Vec2>& polyOf(const Part& q) const { return scratch().polys[q.poly]; }
  void clearParts() {
    parts_.clear();
    scratch().polysUsed = 0;
  }
  // Draws the collected parts and starts a new pass.
  void flush() {
    if (parts_.empty()) return;
    if (silhouette_) {
      for (const Part& q : parts_) {
        if (q.capsule) silBatch_.capsule(p_, q.a, q.b, q.r + o() * 0.5f);
        else silBatch_.polygon(polyOf(q));
      }
      clearParts();
      return;
    }
    batch_.clear();
    for (const Part& q : parts_) {
      if (q.capsule) batch_.capsule(p_, q.a, q.b, q.r + o());
      else batch_.offsetPolygon(polyOf(q), o());
    }
    batch_.fill(p_, c_.outline);
    std::vector<Tone>& tones = scratch().tones;
    tones.clear();
    for (const Part& q : parts_)
      if (std::find(tones.begin(), tones.end(), q.tone) == tones.end()) tones.push_back(q.tone);
    const float w = st_.rimWidth * 1.7f;
    for (const Tone& t : tones) {
      batch_.clear();
      for (const Part& q : parts_) {
        if (!(q.tone == t)) continue;
        if (q.capsule) batch_.capsule(p_, q.a, q.b, q.r);
        else batch_.polygon(polyOf(q));
      }
      batch_.fill(p_, t.base);
      // The lit rim: a band just inside the edge on the side toward the light.
      batch_.clear();
      for (const Part& q : parts_) {
        if (!(q.tone == t)) continue;
        if (q.capsule) rimOfCapsule(q.a, q.b, q.r, w);
        else rimOfPolygon(polyOf(q), w);
      }
      batch_.fill(p_, t.rim);
    }
    clearParts();
  }

  void rimOfCapsule(Vec2 a, Vec2 b, float r, float w) {
    if (r < w * 1.6f) return;
    const float off = r - w * 0.5f;
    const Vec2 along = b - a;
    if (along.x * along.x + along.y * along.y > 1e-6f) {
      // A limb: a band along its lit side (its ends meet other parts); short stubs
      // (cuffs, bands) get none.
      if (along.x * along.x + along.y * along.y < r * r * 3.0f) return;
      Vec2 n = unit(Vec2{-along.y, along.x});
      if (n.x * light_.x + n.y * light_.y < 0) n = -n;
      if (n.x * light_.x + n.y * light_.y > 0.2f) batch_.band(a + n * off, b + n * off, w);
      return;
    }
    // A ball (fist, head): an arc round the side that faces the light.
    const float c = std::atan2(light_.y, light_.x);
    std::vector<Vec2> arc;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
      const float t = c - 1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n);
      arc.push_back(a + Vec2{std::cos(t), std::sin(t)} * (r - w * 0.05f));
    }
    for (int i = n; i >= 0; --i) {
      const float t = c - 0.9f + 1.8f * static_cast<float>(i) / static_cast<float>(n);
      arc.push_back(a + Vec2{std::cos(t), std::sin(t)} * (r - w));
    }
    batch_.polygon(arc);
  }
  void rimOfPolygon(const std::vector<Vec2>& pts, float w) {
    const std::vector<Vec2> inner = offsetPolygon(pts, -w * 0.5f);
    const std::size_t n = inner.size();
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    const float outward = area > 0 ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = inner[i], b = inner[(i + 1) % n];
      const Vec2 e = unit(b - a);
      const Vec2 normal = Vec2{-e.y, e.x} * outward;
      if (normal.x * light_.x + normal.y * light_.y > 0.35f) batch_.band(a, b, w);
    }
  }

  // --- head frame: x toward the face, y up, in head radii ---
  Vec2 headUp() const {
    const float r = s_.headAngle * kDeg2Rad;
    return {std::sin(r), std::cos(r)};
  }
  float R() const { return d_.headRadius * k_; }
  Vec2 hp(float x, float y) const {
    const Vec2 u = headUp(), f{u.y, -u.x};
    return s_.head + f * (x * R()) + u * (y * R());
  }
  std::vector<Vec2> hpoly(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 q : pts) out.push_back(hp(q.x, q.y));
    return out;
  }
  Paint hairPaint() const {
    if (silhouette_) return sil_;
    return Paint::linear(hp(0, 2.2f), hp(0, -0.6f), {{0, c_.hairLight}, {0.55f, c_.hair}, {1, c_.hairDark}});
  }
  // Hair, horns and other flat shapes: one outline and one fill for all of them.
  void flatShapes(std::initializer_list<std::vector<Vec2>> shapes, const Paint& fill) {
    if (silhouette_) {
      for (const auto& s : shapes) silBatch_.polygon(s);
      return;
    }
    batch_.clear();
    for (const auto& s : shapes) batch_.offsetPolygon(s, o());
    batch_.fill(p_, c_.outline);
    batch_.clear();
    for (const auto& s : shapes) batch_.polygon(s);
    batch_.fill(p_, fill);
  }

  // --- limbs ---
  // An arm in two passes: the limb, then sleeve, band and hand with their own outline.
  void arm(int i) {
    armBase(i);
    flush();
    armDetail(i);
    flush();
  }
  void armBase(int i) {
    const auto n = static_cast<std::size_t>(i);
    const Vec2 S = s_.shoulder[n], E = s_.elbow[n], H = s_.hand[n];
    const Vec2 fore = unit(H - E);
    const Vec2 W = H - fore * (d_.fist * k_ * 0.55f);
    const float ar = d_.armRadius * k_;
    const Tone limb = shadeBack(pal_.sleeves == Sleeves::longSleeves ? main() : skin(), i);
    cap(S, E, ar, limb);
    cap(E, W, ar * 0.9f, limb);
  }
  void armDetail(int i) {
    const auto n = static_cast<std::size_t>(i);
    const Vec2 S = s_.shoulder[n], E = s_.elbow[n], H = s_.hand[n];
    const Vec2 fore = unit(H - E);
    const float fist = d_.fist * k_;
    const Vec2 W = H - fore * (fist * 0.55f);
    const float ar = d_.armRadius * k_;
    const bool longSleeves = pal_.sleeves == Sleeves::longSleeves;
    const Tone hand = shadeBack(pal_.gloves ? trim() : skin(), i);
    if (pal_.sleeves == Sleeves::shortSleeves) cap(S, S + (E - S) * 0.5f, ar * 1.18f, shadeBack(main(), i));
    if (pal_.wristbands || longSleeves) cap(W - fore * (ar * 1.1f), W, ar * 1.05f, shadeBack(trim(), i));
    if (s_.open[n] < 0.5f) {
      ball(H, fist, hand);
    } else {
      // Open palm, fingers up: a rounded block stood on the wrist, and a thumb.
      const Vec2 side{-fore.y, fore.x};
      const Vec2 up = side.y >= 0 ? side : -side;
      const Vec2 base = W + fore * (fist * 0.35f);
      cap(base, base + up * fist + fore * (fist * 0.15f), fist * 0.62f, hand);
      cap(base - up * (fist * 0.1f), base - up * (fist * 0.2f) + fore * (fist * 0.7f), fist * 0.28f, hand);
    }
  }

  // A leg in two passes: the trouser leg, then the boot.
  void leg(int i) {
    legBase(i);
    flush();
    legDetail(i);
    flush();
  }
  bool bodysuit() const { return pal_.sleeves == Sleeves::longSleeves && pal_.gloves; }
  void legBase(int i) {
    const auto n = static_cast<std::size_t>(i);
    const float lr = d_.legRadius * k_;
    const Tone cloth = shadeBack(main(), i);
    cap(s_.hip[n], s_.knee[n], lr * (bodysuit() ? 1.0f : 1.12f), cloth);
    cap(s_.knee[n], s_.foot[n], lr * (bodysuit() ? 0.92f : 1.02f), cloth);
  }
  void legDetail(int i) {
    const auto n = static_cast<std::size_t>(i);
    const Vec2 K = s_.knee[n], A = s_.foot[n], T = s_.toe[n];
    const float lr = d_.legRadius * k_;
    const Vec2 shinDir = unit(A - K);
    const Tone boot = bodysuit() ? trim() : shadeBack(trim(), i);
    cap(A - shinDir * (lr * 1.3f), A, lr * 0.98f, boot);
    cap(A, T, lr * 0.78f, boot);
  }
  // Both far limbs in the same two passes (they sit behind the body together).
  void backLimbs() {
    armBase(1);
    legBase(1);
    flush();
    armDetail(1);
    legDetail(1);
    flush();
  }

  // --- body ---
  void body() {
    const Vec2 up = unit(s_.neck - s_.pelvis), ahead{up.y, -up.x};
    const float len = d_.torso * k_, chest = d_.chestHalf * k_, waist = d_.waistHalf * k_;
    const Vec2 P = s_.pelvis, N = s_.neck;
    cap(s_.hip[0], s_.hip[1], waist * 0.95f, {c_.main.shade(-0.08f), c_.mainRim});
    // A V: narrow at the waist, widest across the chest, rounded at the shoulders.
    poly({P + ahead * waist - up * 0.3f, P + up * (len * 0.45f) + ahead * (chest * 0.92f),
          P + up * (len * 0.72f) + ahead * chest, P + up * (len * 0.93f) + ahead * (chest * 0.78f),
          N + ahead * (chest * 0.3f) + up * 0.2f, N - ahead * (chest * 0.42f) + up * 0.15f,
          P + up * (len * 0.9f) - ahead * (chest * 0.86f), P + up * (len * 0.62f) - ahead * (chest * 0.9f),
          P + up * (len * 0.3f) - ahead * (waist * 1.05f), P - ahead * waist - up * 0.3f},
         main());
    flush();
    if (silhouette_) return;
    const bool armour = pal_.sleeves == Sleeves::longSleeves && pal_.gloves;
    const bool robe = pal_.sleeves == Sleeves::longSleeves && !pal_.gloves;
    if (armour) {
      // A chest plate with shoulder guards.
      poly({P + up * (len * 0.5f) + ahead * (chest * 0.98f), P + up * (len * 0.88f) + ahead * (chest * 0.8f),
            N + ahead * (chest * 0.3f) + up * 0.1f, N - ahead * (chest * 0.45f),
            P + up * (len * 0.8f) - ahead * (chest * 0.92f), P + up * (len * 0.5f) - ahead * (chest * 0.78f)},
           trim());
      const Vec2 sh = (s_.shoulder[0] + s_.shoulder[1]) * 0.5f;
      cap(sh - ahead * (chest * 0.55f), sh + ahead * (chest * 0.35f), d_.armRadius * k_ * 1.1f, trim());
    } else if (robe) {
      // A sash across the chest.
      poly({N + ahead * (chest * 0.3f), N - ahead * (chest * 0.15f) - up * 0.2f,
            P + up * (len * 0.2f) + ahead * (waist * 0.95f), P + up * (len * 0.36f) + ahead * (chest * 0.92f)},
           trim());
    } else {
      // The gi's undershirt in a V at the collar.
      poly({N + ahead * (chest * 0.36f) + up * 0.1f, N - ahead * (chest * 0.25f) + up * 0.05f,
            P + up * (len * 0.6f) + ahead * (chest * 0.55f)},
           trim());
    }
    // Belt.
    poly({P + ahead * (waist * 1.08f) + up * 0.05f, P + ahead * (waist * 1.12f) + up * 0.95f,
          P - ahead * (waist * 1.12f) + up * 0.95f, P - ahead * (waist * 1.08f) + up * 0.05f},
         armour ? Tone{c_.main.shade(-0.3f), c_.main} : trim());
    flush();
  }

  void head() {
    const Vec2 up = unit(s_.head - s_.neck);
    const HairStyle style = pal_.hairStyle;
    cap(s_.neck - up * 0.3f, s_.neck + up * (d_.neck * k_ + R() * 0.3f), 0.78f * k_ * (d_.chestHalf / 2.25f), skin());
    ball(s_.head, R(), skin());
    poly(hpoly({{0.96f, -0.1f}, {0.9f, -0.62f}, {0.62f, -1.08f}, {0.18f, -1.0f}, {-0.35f, -0.72f}, {0, 0}}), skin());
    if (style == HairStyle::dome) {
      std::vector<Vec2> dome;
      for (int a = 0; a < 20; ++a) {
        const float t = static_cast<float>(a) / 20.0f * 2 * kPi;
        const float x = -0.42f + 1.2f * std::cos(t), y = 0.42f + 0.95f * std::sin(t);
        const float r = 20 * kDeg2Rad;
        dome.push_back(hp(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)));
      }
      poly(std::move(dome), skin());
    }
    flush();
    if (!silhouette_) {
      // Ear, then the face.
      if (style != HairStyle::longHair && pixelsPerUnit_ * R() > 12) {
        const Vec2 ear = hp(-0.22f, -0.08f);
        p_.fillEllipse(ear, {0.2f * R() + o() * 0.7f, 0.28f * R() + o() * 0.7f}, c_.outline, -s_.headAngle);
        p_.fillEllipse(ear, {0.2f * R(), 0.28f * R()}, c_.skin.shade(-0.1f), -s_.headAngle);
      }
      face();
    }
    hair();
  }

  void face() {
    const Face f = s_.face;
    const Color ink = c_.outline;
    const Color white = Color::hex(0xfbfbff);
    const float lw = o() * 0.9f;
    const float r = R();
    ContourBatch& inkB = batch_;
    inkB.clear();
    switch (f) {
      case Face::calm:
      case Face::fierce: {
        const bool angry = f == Face::fierce;
        // Sclera, a tall iris, then one pass of ink: pupil, heavy upper lid, brow, mouth.
        p_.fillPolygon(angry ? hpoly({{0.34f, 0.02f}, {0.86f, -0.06f}, {0.8f, -0.2f}, {0.62f, -0.27f}, {0.4f, -0.2f}})
                             : hpoly({{0.34f, 0.08f}, {0.84f, 0.08f}, {0.84f, -0.12f}, {0.66f, -0.26f}, {0.4f, -0.2f}}),
                       white);
        const Vec2 iris = hp(0.7f, -0.1f);
        p_.fillEllipse(iris, {0.11f * r, 0.15f * r}, c_.eyes, -s_.headAngle);
        inkB.ellipse(p_, iris, {0.06f * r, 0.09f * r}, -s_.headAngle);
        inkB.bands(angry ? hpoly({{0.26f, 0.1f}, {0.5f, 0.04f}, {0.9f, -0.07f}})
                         : hpoly({{0.26f, 0.14f}, {0.55f, 0.12f}, {0.88f, 0.1f}}),
                   lw * 1.7f);
        inkB.band(angry ? hp(0.26f, 0.34f) : hp(0.28f, 0.3f), angry ? hp(0.9f, 0.12f) : hp(0.86f, 0.27f),
                  lw * 1.6f);
        if (angry) {
          inkB.polygon(hpoly({{0.6f, -0.55f}, {0.9f, -0.5f}, {0.86f, -0.78f}, {0.66f, -0.76f}}));
        } else {
          inkB.band(hp(0.62f, -0.64f), hp(0.84f, -0.6f), lw);
        }
        inkB.fill(p_, ink);
        if (angry) p_.fillPolygon(hpoly({{0.64f, -0.58f}, {0.86f, -0.55f}, {0.84f, -0.72f}, {0.67f, -0.71f}}),
                                  Color::hex(0x8a2030));
        if (pixelsPerUnit_ * r > 14) p_.fillCircle(hp(0.73f, -0.04f), 0.04f * r, white);
        break;
      }
      case Face::hurt:
        inkB.bands(hpoly({{0.34f, 0.08f}, {0.74f, -0.08f}, {0.36f, -0.2f}}), lw * 1.3f);
        inkB.band(hp(0.28f, 0.36f), hp(0.86f, 0.2f), lw * 1.5f);
        inkB.bands(hpoly({{0.56f, -0.66f}, {0.66f, -0.58f}, {0.74f, -0.68f}, {0.84f, -0.6f}}), lw);
        inkB.fill(p_, ink);
        break;
      case Face::dizzy:
        p_.fillRing(hp(0.6f, -0.05f), 0.18f * r - lw * 0.5f, 0.18f * r + lw * 0.5f, ink);
        inkB.circle(p_, hp(0.62f, -0.03f), 0.06f * r);
        inkB.bands(hpoly({{0.55f, -0.64f}, {0.65f, -0.58f}, {0.75f, -0.66f}, {0.85f, -0.6f}}), lw);
        inkB.fill(p_, ink);
        break;
      case Face::ko:
        inkB.band(hp(0.42f, 0.1f), hp(0.78f, -0.22f), lw * 1.3f);
        inkB.band(hp(0.42f, -0.22f), hp(0.78f, 0.1f), lw * 1.3f);
        inkB.polygon(hpoly({{0.62f, -0.58f}, {0.84f, -0.56f}, {0.78f, -0.74f}}));
        inkB.fill(p_, ink);
        break;
    }
  }

  void mane() {
    flatShapes({hpoly({{-0.1f, 1.0f}, {-1.1f, 0.75f}, {-1.55f, -0.4f}, {-1.85f, -2.2f}, {-1.45f, -2.0f},
                       {-1.35f, -2.9f}, {-0.95f, -2.2f}, {-0.6f, -2.6f}, {-0.45f, -1.3f}, {-0.1f, -0.6f}})},
               hairPaint());
  }

  void horn(bool front) {
    const Paint p = silhouette_ ? sil_
                                : Paint::linear(hp(0, 0.9f), hp(0, 2.1f), c_.hair.shade(-0.15f), c_.hair.shade(0.4f));
    if (front)
      flatShapes({hpoly({{0.52f, 0.78f}, {0.86f, 1.3f}, {0.72f, 2.05f}, {0.52f, 1.38f}, {0.12f, 0.96f}})}, p);
    else
      flatShapes({hpoly({{-0.18f, 1.0f}, {-0.55f, 1.45f}, {-1.05f, 1.95f}, {-0.82f, 1.3f}, {-0.62f, 0.82f}})}, p);
  }

  void hair() {
    const Paint fill = hairPaint();
    switch (pal_.hairStyle) {
      case HairStyle::spiky:
        flatShapes({hpoly({{0.78f, 0.55f}, {1.1f, 0.98f}, {0.58f, 1.0f}, {0.8f, 1.78f}, {0.22f, 1.18f}, {0.08f, 2.1f},
                           {-0.25f, 1.18f}, {-0.92f, 1.9f}, {-0.72f, 0.88f}, {-1.7f, 1.22f}, {-1.02f, 0.36f},
                           {-1.75f, 0.12f}, {-1.0f, -0.22f}, {-1.38f, -0.72f}, {-0.7f, -0.62f}, {-0.36f, -0.2f},
                           {0.0f, 0.45f}, {0.45f, 0.5f}}),
                    hpoly({{0.3f, 0.95f}, {0.98f, 0.78f}, {1.06f, 0.3f}, {0.8f, 0.52f}, {0.64f, 0.3f}, {0.5f, 0.6f}})},
                   fill);
        break;
      case HairStyle::flame:
        flatShapes({hpoly({{0.86f, 0.42f}, {0.56f, 0.76f}, {0.95f, 1.55f}, {0.45f, 1.36f}, {0.48f, 2.45f},
                           {0.05f, 1.52f}, {-0.2f, 2.75f}, {-0.42f, 1.45f}, {-0.9f, 2.35f}, {-0.82f, 1.2f},
                           {-1.4f, 1.75f}, {-1.06f, 0.55f}, {-1.22f, 0.0f}, {-0.82f, -0.5f}, {-0.36f, -0.15f},
                           {0.05f, 0.5f}, {0.5f, 0.4f}})},
                   fill);
        break;
      case HairStyle::longHair:
        flatShapes({hpoly({{0.92f, 0.32f}, {0.98f, 0.8f}, {0.62f, 1.14f}, {0.0f, 1.26f}, {-0.66f, 1.1f},
                           {-1.12f, 0.6f}, {-1.22f, -0.1f}, {-0.92f, -0.55f}, {-0.42f, -0.12f}, {0.1f, 0.55f},
                           {0.5f, 0.56f}, {0.7f, 0.16f}})},
                   fill);
        break;
      case HairStyle::mohawk:
        flatShapes({hpoly({{0.62f, 0.82f}, {0.74f, 1.42f}, {0.32f, 1.14f}, {0.22f, 1.92f}, {-0.15f, 1.2f},
                           {-0.45f, 1.98f}, {-0.62f, 1.05f}, {-1.02f, 1.62f}, {-0.96f, 0.7f}, {-1.34f, 0.9f},
                           {-1.02f, 0.28f}, {-0.76f, 0.56f}, {-0.2f, 0.96f}, {0.3f, 0.92f}})},
                   fill);
        break;
      case HairStyle::bald:
        if (!silhouette_)
          p_.fillEllipse(hp(0.05f, 0.66f), {0.5f, 0.22f}, Color::white().withAlpha(0.35f), -s_.headAngle + 10);
        break;
      case HairStyle::dome:
        flatShapes({hpoly({{0.52f, 0.86f}, {-0.2f, 1.4f}, {-1.05f, 1.42f}, {-1.62f, 0.78f}, {-1.35f, 0.62f},
                           {-0.4f, 0.98f}, {0.38f, 0.62f}})},
                   fill);
        if (!silhouette_) {
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R() + o(), c_.outline);
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R(), c_.hairLight);
        }
        break;
      case HairStyle::horns:
        horn(true);
        break;
      case HairStyle::topknot: {
        std::vector<Vec2> bun;
        const Vec2 c = hp(-0.25f, 1.22f);
        for (int a = 0; a < 14; ++a) {
          const float t = static_cast<float>(a) / 14.0f * 2 * kPi;
          bun.push_back(c + Vec2{std::cos(t), std::sin(t)} * (0.45f * R()));
        }
        flatShapes({hpoly({{0.8f, 0.6f}, {0.5f, 0.93f}, {0.0f, 1.05f}, {-0.55f, 0.95f}, {-0.85f, 0.6f}}), bun}, fill);
        // Headband with its tails.
        flatShapes({hpoly({{-0.95f, 0.42f}, {-1.8f, 0.12f}, {-1.68f, -0.38f}, {-0.95f, 0.2f}}),
                    hpoly({{0.955f, 0.3f}, {0.79f, 0.62f}, {-0.79f, 0.62f}, {-0.955f, 0.3f}})},
                   silhouette_ ? sil_ : Paint(c_.trim));
        break;
      }
    }
  }

  // --- Ki in the hands ---
  void orb(double time) {
    if (silhouette_ || s_.orb <= 0.01f) return;
    const Vec2 c = (s_.hand[0] + s_.hand[1]) * 0.5f;
    const float shimmer = 1 + 0.08f * static_cast<float>(std::sin(time * 2 * kPi * 9));
    const float r = (0.5f + 1.5f * s_.orb) * shimmer;
    p_.glow(c, Vec2{r * 3.0f}, c_.aura.withAlpha(0.75f));
    p_.fillCircle(c, r, Paint(c_.aura.shade(0.3f)).additive());
    p_.fillCircle(c, r * 0.6f, Color::white());
  }
  void palmGlow(double time) {
    if (silhouette_) return;
    for (std::size_t i = 0; i < 2; ++i) {
      if (s_.open[i] < 0.6f) continue;
      const float a = (s_.open[i] - 0.6f) / 0.4f;
      const float flicker = 1 + 0.1f * static_cast<float>(std::sin(time * 2 * kPi * 11 + static_cast<double>(i)));
      p_.glow(s_.hand[i], Vec2{2.2f} * (a * flicker), c_.aura.withAlpha(0.7f));
    }
  }

  Painter& p_;
  const Skeleton& s_;
  const BodyDims& d_;
  const FighterPalette& pal_;
  const FigureColors& c_;
  FigureStyle st_;
  Vec2 light_{0, 1};
  float k_ = 1;
  float pixelsPerUnit_ = 9;
  bool silhouette_ = false;
  Paint sil_;
  // Working memory kept from figure to figure (drawing happens on one thread and
  // never nests), so posing a fighter allocates nothing once warmed up.
  struct Scratch {
    std::vector<Part> parts;
    std::vector<std::vector<Vec2>> polys;
    std::size_t polysUsed = 0;
    std::vector<Tone> tones;
    ContourBatch batch, silBatch;
  };
  static Scratch& scratch() {
    thread_local Scratch s;
    return s;
  }
  std::vector<Part>& parts_ = scratch().parts;
  ContourBatch& batch_ = scratch().batch;
  ContourBatch& silBatch_ = scratch().silBatch;
};

}  // namespace

FigureColors figureColors(const FighterPalette& palette, std::uint32_t outline) {
  FigureColors c;
  c.outline = Color::hex(outline);
  c.skin = Color::hex(palette.skin);
  c.skinRim = c.skin.shade(0.38f);
  c.hair = Color::hex(palette.hair);
  c.hairLight = c.hair.shade(0.35f);
  c.hairDark = c.hair.shade(-0.35f);
  c.main = Color::hex(palette.outfitMain);
  c.mainRim = c.main.shade(0.36f);
  c.trim = Color::hex(palette.outfitTrim);
  c.trimRim = c.trim.shade(0.36f);
  c.eyes = Color::hex(palette.eyes);
  c.aura = Color::hex(palette.aura);
  return c;
}

void drawFigure(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                const FigureColors& colors, const FigureStyle& style, double time) {
  Fig fig(painter, skeleton, dims, palette, colors, style);
  fig.draw(time);
}

void drawSilhouette(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                    Color color, bool additive) {
  FigureColors colors = figureColors(palette, 0);
  Fig fig(painter, skeleton, dims, palette, colors, {});
  fig.setSilhouette(color, additive);
  fig.draw(0);
}

}  // namespace tempest::look
