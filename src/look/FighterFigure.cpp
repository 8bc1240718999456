/*
 * Draws a posed fighter as layered flat shapes with an ink outline and a lit rim, or as a
 * single-colour silhouette. drawFigure and drawSilhouette each build a short-lived Fig, whose draw
 * method walks the figure from back to front. Limbs, torso and solid props are queued as parts and
 * painted by flush; hair, horns and most headgear go straight through flatRange; small details are
 * painted directly on top. In silhouette mode the shapes gather in one batch that is filled once
 * at the end. The queue and batches live in per-thread scratch memory, so only one Fig may be in
 * use on a thread at a time.
 */
#include "look/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "look/ContourBatch.h"
#include "platform/render/Painter.h"

namespace tempest::look {

namespace {

// Coinciding joints have no direction, so a vector of almost no length gives straight up. Callers
// can then build perpendiculars without dividing by zero.
Vec2 unit(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 1e-6f ? v / l : Vec2{0, 1};
}

// A colour and its lit rim.
struct Tone {
  Color base, rim;
  // flush groups parts by this comparison, so two parts merge into one fill only when both base
  // and rim match.
  bool operator==(const Tone& o) const { return base == o.base && rim == o.rim; }
};

// Draws one fighter; all coordinates in pose space.
//
// The figure is built in groups (what hangs behind: cape, coat, wings, pack, braid,
// the far horn; back arm and back leg with a prop in the back hand; body; mantle or
// crystals; head with hair, beard, mask and headgear; front leg; front arm with its
// prop; pauldron or shield). A group's parts are filled together: first the union
// of their outlines, then per colour the union in the rim colour and the same shapes
// shrunk and moved away from the light in the base colour, which leaves a lit
// crescent on the light side. Parts that need their own outline inside a group
// (sleeves, boots, belts) are a second pass of the same group. So a fighter costs a
// few dozen fills.
class Fig {
 public:
  Fig(Painter& p, const Skeleton& s, const BodyDims& d, const FighterPalette& pal, const FigureColors& c,
      const FigureStyle& st)
      : p_(p), s_(s), d_(d), pal_(pal), c_(c), st_(st) {
    // The light sits at the top left of the screen: find that direction in pose space.
    const Affine2 inv = p.transform().inverse();
    // In screen space, where y grows downward, this vector points up and left. Taking it through
    // the inverse transform keeps the light at the same screen corner when the figure is mirrored
    // or turned. It is worked out once, so the painter's transform has to stay the same until draw
    // has finished.
    light_ = unit(inv.applyVector({-0.55f, -0.83f}));
    k_ = d.scale;
    // Screen pixels to one pose unit. Ears, eye glints and ink seams compare it times the head
    // radius with a limit and drop out on small figures.
    pixelsPerUnit_ = p.transform().meanScale();
    // The scratch memory outlives each Fig, so parts left by an earlier one must not reach this
    // figure.
    clearParts();
  }
  // Has to come before draw: the drawing methods look at the flag to choose between painting at
  // once and collecting. It also empties the shared silhouette batch, which draw fills but doesn't
  // clear.
  void setSilhouette(Color color, bool additive) {
    silhouette_ = true;
    silBatch_.clear();
    sil_ = Paint(color);
    if (additive) sil_.blend = BlendMode::additive;
  }

  // The order of these calls is the depth order, so moving one changes what covers what. Far
  // halves of horns, the mane and the braid come early; their near parts follow inside head(),
  // after the face.
  void draw(double time) {
    time_ = time;
    backPiece();
    if (pal_.hairStyle == HairStyle::longHair) mane();
    if (pal_.hairStyle == HairStyle::braid) braidTail();
    if (pal_.hairStyle == HairStyle::horns) horn(false);
    if (pal_.headgear == Headgear::ramHorns) ramHorn(false);
    backLimbs();
    body();
    overBody();
    head();
    leg(0);
    // Drawn after the body and the front leg but before the front arm, so the front hand closes
    // over the ball of Ki.
    orb(time);
    arm(0);
    overFrontArm();
    palmGlow(time);
    // One fill for the whole figure means that overlapping limbs don't show as darker or brighter
    // patches when the colour is translucent or additive.
    if (silhouette_) silBatch_.fill(p_, sil_);
  }

 private:
  float o() const { return st_.outlineWidth; }
  // Index 0 is the front limb and 1 the back one in every joint pair; only the back one is
  // darkened, rim included, so that it recedes.
  Tone shadeBack(Tone t, int i) const {
    return i == 1 ? Tone{t.base.shade(-st_.backShade), t.rim.shade(-st_.backShade)} : t;
  }
  Tone skin() const { return {c_.skin, c_.skinRim}; }
  Tone main() const { return {c_.main, c_.mainRim}; }
  Tone trim() const { return {c_.trim, c_.trimRim}; }
  Tone accent() const { return {c_.accent, c_.accentRim}; }
  static Tone flat(Color c) { return {c, c.shade(0.32f)}; }

  // --- parts of the current group ---
  struct Part {
    // True: a, b and r describe the shape and poly is unused. False: only poly counts. A ball is a
    // capsule whose two ends coincide.
    bool capsule;
    Vec2 a, b;
    float r;
    std::size_t poly;  // index into the scratch polygons
    Tone tone;
  };
  void cap(Vec2 a, Vec2 b, float r, Tone t) { parts_.push_back({true, a, b, r, 0, t}); }
  void ball(Vec2 c, float r, Tone t) { cap(c, c, r, t); }
  // Slots are reused in order and the list grows only when all are taken. The part keeps an index,
  // not a pointer, because growing the list may move the vectors.
  void poly(std::vector<Vec2> pts, Tone t) {
    Scratch& sc = scratch();
    if (sc.polysUsed == sc.polys.size()) sc.polys.emplace_back();
    sc.polys[sc.polysUsed].swap(pts);
    parts_.push_back({false, {}, {}, 0, sc.polysUsed++, t});
  }
  const std::vector<Vec2>& polyOf(const Part& q) const { return scratch().polys[q.poly]; }
  // Both resets belong together: a part that survived the counter's reset would point at a slot
  // the next group overwrites. The polygon slots themselves stay in place for reuse.
  void clearParts() {
    parts_.clear();
    scratch().polysUsed = 0;
  }
  // Draws the collected parts and starts a new pass.
  void flush() {
    if (parts_.empty()) return;
    // A silhouette needs no colours or rims. Capsules grow by half an outline, so the shape comes
    // close to the size of the outlined figure; polygons go in as they are.
    if (silhouette_) {
      for (const Part& q : parts_) {
        if (q.capsule) silBatch_.capsule(p_, q.a, q.b, q.r + o() * 0.5f);
        else silBatch_.polygon(polyOf(q));
      }
      clearParts();
      return;
    }
    // The grown shapes are filled as one, so the ink shows round the group as a whole and no line
    // runs between parts that overlap, such as an upper arm and a forearm.
    batch_.clear();
    for (const Part& q : parts_) {
      if (q.capsule) batch_.capsule(p_, q.a, q.b, q.r + o());
      else batch_.offsetPolygon(polyOf(q), o());
    }
    batch_.fill(p_, c_.outline);
    // Tones keep the order in which they first appear in the queue, and later ones paint over
    // earlier ones. The order of the cap and poly calls in a group therefore decides which colour
    // ends up on top.
    std::vector<Tone>& tones = scratch().tones;
    tones.clear();
    for (const Part& q : parts_)
      if (std::find(tones.begin(), tones.end(), q.tone) == tones.end()) tones.push_back(q.tone);
    const float w = st_.rimWidth * 1.7f;
    for (const Tone& t : tones) {
      batch_.clear();
      for (const Part& q : parts_) {
        // Base and rim of one tone are finished before the next tone starts, so a later tone also
        // covers the rim of whatever lies under it.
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
    // On a part this thin the band would swallow the base colour. The limit also keeps the ball's
    // inner arc below at a positive radius: with r at 1.6 w, r - w is still 0.6 w.
    if (r < w * 1.6f) return;
    // The band is centred half its width inside the edge, so its outer side lies on the capsule's
    // edge and doesn't run over the ink.
    const float off = r - w * 0.5f;
    const Vec2 along = b - a;
    if (along.x * along.x + along.y * along.y > 1e-6f) {
      // A limb: a band along its lit side (its ends meet other parts); short stubs
      // (cuffs, bands) get none.
      if (along.x * along.x + along.y * along.y < r * r * 3.0f) return;
      // Of the two perpendiculars, the one toward the light is taken. If even that one barely
      // faces the light (a dot product of 0.2 or less), the limb points nearly at the light and
      // gets no rim.
      Vec2 n = unit(Vec2{-along.y, along.x});
      if (n.x * light_.x + n.y * light_.y < 0) n = -n;
      if (n.x * light_.x + n.y * light_.y > 0.2f) batch_.band(a + n * off, b + n * off, w);
      return;
    }
    // A ball (fist, head): an arc round the side that faces the light.
    const float c = std::atan2(light_.y, light_.x);
    // A crescent as one closed polygon: nine points along the outer arc, then nine back along the
    // inner one. The inner arc spans 0.9 radians to each side against 1.0 outside, which tapers
    // the ends.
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
    // The band runs along a contour pulled in by half its width. The loops below pair this contour
    // with the original by index, so both must have the same number of points.
    const std::vector<Vec2> inner = offsetPolygon(pts, -w * 0.5f);
    const std::size_t n = inner.size();
    // Twice the signed area; its sign tells the winding, so shapes may be listed in either
    // direction. For the square (0,0), (1,0), (1,1), (0,1) it is 2, and the first edge, running
    // along +x, gets the outward normal (0,-1).
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    const float outward = area > 0 ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = inner[i], b = inner[(i + 1) % n];
      const Vec2 e = unit(b - a);
      const Vec2 normal = Vec2{-e.y, e.x} * outward;
      // Edges facing within about 70 degrees of the light get a band; the rest keep the plain base
      // colour.
      if (normal.x * light_.x + normal.y * light_.y > 0.35f) batch_.band(a, b, w);
    }
  }

  // --- head frame: x toward the face, y up, in head radii ---
  Vec2 headUp() const {
    // Angle 0 is upright, and a positive angle tips the crown toward +x, which is clockwise with y
    // up.
    const float r = s_.headAngle * kDeg2Rad;
    return {std::sin(r), std::cos(r)};
  }
  float R() const { return d_.headRadius * k_; }
  // Turns head coordinates into pose space. With the head upright, hp(1, 0) is the front of the
  // face and hp(0, 1) the crown; hp(0.96, -0.1) lies just inside the front, a little below the
  // middle. Shapes written this way follow the head's tilt and size by themselves.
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
    // The gradient's ends are head coordinates too, so the light top and dark ends of the hair
    // stay in place when the head turns.
    return Paint::linear(hp(0, 2.2f), hp(0, -0.6f), {{0, c_.hairLight}, {0.55f, c_.hair}, {1, c_.hairDark}});
  }
  // Hair, horns and other flat shapes: one outline and one fill for all of them.
  void flatShapes(std::initializer_list<std::vector<Vec2>> shapes, const Paint& fill) { flatRange(shapes, fill); }

  // --- limbs ---
  // An arm in two passes: the limb, then sleeve, band and hand with their own outline.
  void arm(int i) {
    // Each flush closes a pass with its own outline. The prop goes down over the limb and the hand
    // over the prop, so the fist appears to hold it.
    armBase(i);
    flush();
    heldProp(i);
    flush();
    armDetail(i);
    flush();
  }
  void armBase(int i) {
    const auto n = static_cast<std::size_t>(i);
    const Vec2 S = s_.shoulder[n], E = s_.elbow[n], H = s_.hand[n];
    const Vec2 fore = unit(H - E);
    // The limb stops at a wrist 0.55 of a fist short of the hand's centre, inside the fist, so the
    // later hand pass covers the limb's round end.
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
    // The sleeve reaches halfway down the upper arm and is 1.18 times as thick as the arm, so a
    // step shows at its edge.
    if (pal_.sleeves == Sleeves::shortSleeves) cap(S, S + (E - S) * 0.5f, ar * 1.18f, shadeBack(main(), i));
    if (pal_.wristbands || longSleeves) cap(W - fore * (ar * 1.1f), W, ar * 1.05f, shadeBack(trim(), i));
    // The pose gives openness as a fraction, but the hand has just two shapes and switches at one
    // half. The glow in palmGlow starts a little later, at 0.6.
    if (s_.open[n] < 0.5f) {
      ball(H, fist, hand);
    } else {
      // Open palm, fingers up: a rounded block stood on the wrist, and a thumb.
      const Vec2 side{-fore.y, fore.x};
      // A forearm has two perpendiculars; the one that doesn't point down is taken, so the fingers
      // stand up whichever way the arm reaches. A forearm along -x gives side = (0,-1), which is
      // flipped to (0,1).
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
  // Long sleeves together with gloves mean a close-fitting suit: the trouser legs are then barely
  // wider than the leg itself. body() uses the same pair of settings to choose the chest plate.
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
    // The boot's shaft starts 1.3 leg radii up the shin and the sole runs from ankle to toe;
    // sharing one tone, they join into one boot with a single outline.
    cap(A - shinDir * (lr * 1.3f), A, lr * 0.98f, boot);
    cap(A, T, lr * 0.78f, boot);
  }
  // Both far limbs in the same two passes (they sit behind the body together).
  void backLimbs() {
    // Arm and leg are queued together, so where they cross behind the body they share one outline.
    // The front limbs are drawn one at a time and keep separate outlines.
    armBase(1);
    legBase(1);
    flush();
    heldProp(1);
    flush();
    armDetail(1);
    legDetail(1);
    flush();
  }

  // --- body ---
  void body() {
    // `ahead` is the torso axis turned a quarter clockwise: an upright body has up = (0,1) and
    // ahead = (1,0). The points below are given along these two axes, so the torso keeps its shape
    // when it leans.
    const Vec2 up = unit(s_.neck - s_.pelvis), ahead{up.y, -up.x};
    const float len = d_.torso * k_, chest = d_.chestHalf * k_, waist = d_.waistHalf * k_;
    const Vec2 P = s_.pelvis, N = s_.neck;
    // The hip bar's base is slightly darker than the main cloth, which makes it a tone of its own.
    // Queued first, it is painted under the torso.
    cap(s_.hip[0], s_.hip[1], waist * 0.95f, {c_.main.shade(-0.08f), c_.mainRim});
    // A V: narrow at the waist, widest across the chest, rounded at the shoulders.
    poly({P + ahead * waist - up * 0.3f, P + up * (len * 0.45f) + ahead * (chest * 0.92f),
          P + up * (len * 0.72f) + ahead * chest, P + up * (len * 0.93f) + ahead * (chest * 0.78f),
          N + ahead * (chest * 0.3f) + up * 0.2f, N - ahead * (chest * 0.42f) + up * 0.15f,
          P + up * (len * 0.9f) - ahead * (chest * 0.86f), P + up * (len * 0.62f) - ahead * (chest * 0.9f),
          P + up * (len * 0.3f) - ahead * (waist * 1.05f), P - ahead * waist - up * 0.3f},
         main());
    // Closes the torso before the clothes, so that plate, sash or collar get their own ink line on
    // top of it.
    flush();
    // Silhouettes stop at the plain torso; the clothing and the belt are left out.
    if (silhouette_) return;
    // The outfit follows from two settings: long sleeves with gloves give the plate, long sleeves
    // without gloves the sash, and any other sleeves the collar.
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
    // The belt comes last in this pass. In the plain outfits it shares the trim tone and is filled
    // with the sash or collar; with the plate it has a darker tone of its own, so it covers the
    // plate where they meet.
    flush();
  }

  void head() {
    const Vec2 up = unit(s_.head - s_.neck);
    const HairStyle style = pal_.hairStyle;
    // Neck thickness follows the build through the chest width: at chestHalf 2.25 the factor is 1
    // and the radius 0.78 times the scale.
    cap(s_.neck - up * 0.3f, s_.neck + up * (d_.neck * k_ + R() * 0.3f), 0.78f * k_ * (d_.chestHalf / 2.25f), skin());
    ball(s_.head, R(), skin());
    // The jaw reaches back to the head's centre, so it overlaps the skull. With neck and skull in
    // the same skin tone, all three merge into one contour.
    poly(hpoly({{0.96f, -0.1f}, {0.9f, -0.62f}, {0.62f, -1.08f}, {0.18f, -1.0f}, {-0.35f, -0.72f}, {0, 0}}), skin());
    if (style == HairStyle::dome) {
      std::vector<Vec2> dome;
      for (int a = 0; a < 20; ++a) {
        const float t = static_cast<float>(a) / 20.0f * 2 * kPi;
        const float x = -0.42f + 1.2f * std::cos(t), y = 0.42f + 0.95f * std::sin(t);
        // Turns the egg-shaped skull by 20 degrees about the head's centre. Its own centre goes
        // from (-0.42, 0.42) to about (-0.54, 0.25), so the bulk sits further back and lower.
        const float r = 20 * kDeg2Rad;
        dome.push_back(hp(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)));
      }
      poly(std::move(dome), skin());
    }
    // The skin has to be painted before the ear and face, which are drawn straight to the painter
    // and not queued.
    flush();
    if (!silhouette_) {
      // Ear, then the face.
      if (style != HairStyle::longHair && style != HairStyle::bob && pal_.headgear != Headgear::hood &&
          pixelsPerUnit_ * R() > 12) {
        const Vec2 ear = hp(-0.22f, -0.08f);
        // The ink is the same ellipse, larger and underneath. The angle is negated because
        // headAngle grows clockwise, while the ellipse is turned counterclockwise.
        p_.fillEllipse(ear, {0.2f * R() + o() * 0.7f, 0.28f * R() + o() * 0.7f}, c_.outline, -s_.headAngle);
        p_.fillEllipse(ear, {0.2f * R(), 0.28f * R()}, c_.skin.shade(-0.1f), -s_.headAngle);
      }
      // The eye mask goes under the face, so that the eyes show on top of it.
      if (pal_.mask == Mask::domino) domino();
      face();
    }
    // Hair follows the face so that a fringe can cover the forehead and the ear. Beard, lower mask
    // and headgear then cover the hair in turn.
    hair();
    if (pal_.beard) beard();
    if (pal_.mask == Mask::veil || pal_.mask == Mask::paint) lowerMask();
    headgear();
  }

  void face() {
    const Face f = s_.face;
    const Color ink = c_.outline;
    const Color white = Color::hex(0xfbfbff);
    const float lw = o() * 0.9f;
    const float r = R();
    // This is the batch that flush, flatRange and ink also use. Nothing that calls them may run
    // between the clear and the fill of a face, or the collected lines would be lost.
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
        // White, iris and ink are painted in that order. The pupil is collected with the lid and
        // brow, so a single ink fill puts it over the iris.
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
        // The red goes in after the ink and is slightly smaller than the ink mouth, so a dark
        // border remains round it.
        if (angry) p_.fillPolygon(hpoly({{0.64f, -0.58f}, {0.86f, -0.55f}, {0.84f, -0.72f}, {0.67f, -0.71f}}),
                                  Color::hex(0x8a2030));
        // The glint is skipped when the head's radius is 14 pixels or less.
        if (pixelsPerUnit_ * r > 14) p_.fillCircle(hp(0.73f, -0.04f), 0.04f * r, white);
        break;
      }
      case Face::hurt:
        // One bent line with its corner toward the front of the face makes the squeezed-shut eye.
        inkB.bands(hpoly({{0.34f, 0.08f}, {0.74f, -0.08f}, {0.36f, -0.2f}}), lw * 1.3f);
        inkB.band(hp(0.28f, 0.36f), hp(0.86f, 0.2f), lw * 1.5f);
        inkB.bands(hpoly({{0.56f, -0.66f}, {0.66f, -0.58f}, {0.74f, -0.68f}, {0.84f, -0.6f}}), lw);
        inkB.fill(p_, ink);
        break;
      case Face::dizzy:
        // The ring's centre line lies at 0.18 head radii and its width is one line. The dot is
        // slightly off its centre, which gives the unfocused stare.
        p_.fillRing(hp(0.6f, -0.05f), 0.18f * r - lw * 0.5f, 0.18f * r + lw * 0.5f, ink);
        inkB.circle(p_, hp(0.62f, -0.03f), 0.06f * r);
        inkB.bands(hpoly({{0.55f, -0.64f}, {0.65f, -0.58f}, {0.75f, -0.66f}, {0.85f, -0.6f}}), lw);
        inkB.fill(p_, ink);
        break;
      case Face::ko:
        // Two crossed bands stand for the eye; the open mouth is one small dark wedge.
        inkB.band(hp(0.42f, 0.1f), hp(0.78f, -0.22f), lw * 1.3f);
        inkB.band(hp(0.42f, -0.22f), hp(0.78f, 0.1f), lw * 1.3f);
        inkB.polygon(hpoly({{0.62f, -0.58f}, {0.84f, -0.56f}, {0.78f, -0.74f}}));
        inkB.fill(p_, ink);
        break;
    }
  }

  // This part hangs behind the body, so draw calls it early. The cap of the same hairstyle is
  // added by hair() after the face.
  void mane() {
    flatShapes({hpoly({{-0.1f, 1.0f}, {-1.1f, 0.75f}, {-1.55f, -0.4f}, {-1.85f, -2.2f}, {-1.45f, -2.0f},
                       {-1.35f, -2.9f}, {-0.95f, -2.2f}, {-0.6f, -2.6f}, {-0.45f, -1.3f}, {-0.1f, -0.6f}})},
               hairPaint());
  }

  void horn(bool front) {
    // The gradient runs upward from the head, darker at the root and lighter at the tip. The far
    // horn is drawn from draw() before the body, the near one from hair().
    const Paint p = silhouette_ ? sil_
                                : Paint::linear(hp(0, 0.9f), hp(0, 2.1f), c_.hair.shade(-0.15f), c_.hair.shade(0.4f));
    if (front)
      flatShapes({hpoly({{0.52f, 0.78f}, {0.86f, 1.3f}, {0.72f, 2.05f}, {0.52f, 1.38f}, {0.12f, 0.96f}})}, p);
    else
      flatShapes({hpoly({{-0.18f, 1.0f}, {-0.55f, 1.45f}, {-1.05f, 1.95f}, {-0.82f, 1.3f}, {-0.62f, 0.82f}})}, p);
  }

  void hair() {
    // One fill serves whichever style is chosen. Its gradient is fixed to the head and not to the
    // shape, so separate locks shade as one mass.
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
        // A bald head adds no shape, only a highlight, so a silhouette gets nothing here.
        if (!silhouette_)
          p_.fillEllipse(hp(0.05f, 0.66f), {0.5f, 0.22f}, Color::white().withAlpha(0.35f), -s_.headAngle + 10);
        break;
      case HairStyle::dome:
        flatShapes({hpoly({{0.52f, 0.86f}, {-0.2f, 1.4f}, {-1.05f, 1.42f}, {-1.62f, 0.78f}, {-1.35f, 0.62f},
                           {-0.4f, 0.98f}, {0.38f, 0.62f}})},
                   fill);
        // The spot on the brow lies inside the head's shape, so a silhouette can do without it.
        if (!silhouette_) {
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R() + o(), c_.outline);
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R(), c_.hairLight);
        }
        break;
      case HairStyle::horns:
        horn(true);
        break;
      case HairStyle::crop:
        flatShapes({hpoly({{0.7f, 0.72f}, {0.45f, 1.0f}, {-0.1f, 1.12f}, {-0.68f, 0.94f}, {-1.06f, 0.5f},
                           {-1.1f, -0.1f}, {-0.86f, -0.52f}, {-0.62f, -0.2f}, {-0.3f, 0.2f}, {0.05f, 0.62f},
                           {0.4f, 0.66f}})},
                   fill);
        break;
      // Seven overlapping circles are handed over as one list. The ink then runs round their union
      // and gives a scalloped edge with no circles visible inside.
      case HairStyle::curls: {
        std::vector<std::vector<Vec2>> puffs;
        const Vec2 at[] = {{0.55f, 0.95f}, {0.05f, 1.25f}, {-0.55f, 1.2f}, {-1.05f, 0.8f},
                           {-1.2f, 0.15f}, {-0.95f, -0.4f}, {-0.35f, 0.75f}};
        const float rad[] = {0.42f, 0.55f, 0.58f, 0.55f, 0.5f, 0.4f, 0.6f};
        for (std::size_t i = 0; i < std::size(at); ++i) puffs.push_back(ellipse(hp(at[i].x, at[i].y), rad[i] * R()));
        flatList(puffs, fill);
        break;
      }
      case HairStyle::bob:
        flatShapes({hpoly({{0.95f, 0.2f}, {0.98f, 0.72f}, {0.6f, 1.1f}, {0.0f, 1.24f}, {-0.7f, 1.08f},
                           {-1.15f, 0.6f}, {-1.22f, -0.2f}, {-1.1f, -0.78f}, {-0.1f, -0.78f}, {-0.2f, -0.2f},
                           {0.1f, 0.3f}, {0.62f, 0.26f}})},
                   fill);
        break;
      case HairStyle::braid:
        flatShapes({hpoly({{0.72f, 0.7f}, {0.4f, 1.02f}, {-0.15f, 1.12f}, {-0.75f, 0.92f}, {-1.1f, 0.45f},
                           {-1.12f, -0.12f}, {-0.86f, -0.46f}, {-0.56f, -0.1f}, {-0.3f, 0.3f}, {0.1f, 0.62f}})},
                   fill);
        break;
      case HairStyle::topknot: {
        std::vector<Vec2> bun;
        const Vec2 c = hp(-0.25f, 1.22f);
        for (int a = 0; a < 14; ++a) {
          const float t = static_cast<float>(a) / 14.0f * 2 * kPi;
          bun.push_back(c + Vec2{std::cos(t), std::sin(t)} * (0.45f * R()));
        }
        // Cap and bun share a call and so one outline. The headband below is a separate call,
        // which lays it over the hair with ink of its own.
        flatShapes({hpoly({{0.8f, 0.6f}, {0.5f, 0.93f}, {0.0f, 1.05f}, {-0.55f, 0.95f}, {-0.85f, 0.6f}}), bun}, fill);
        // Headband with its tails.
        flatShapes({hpoly({{-0.95f, 0.42f}, {-1.8f, 0.12f}, {-1.68f, -0.38f}, {-0.95f, 0.2f}}),
                    hpoly({{0.955f, 0.3f}, {0.79f, 0.62f}, {-0.79f, 0.62f}, {-0.955f, 0.3f}})},
                   silhouette_ ? sil_ : Paint(c_.trim));
        break;
      }
    }
  }

  // --- shape helpers ---
  // A closed outline round a circle.
  std::vector<Vec2> ellipse(Vec2 c, float r, float ry = -1, float turnDeg = 0, int n = 14) const {
    // A negative ry, the default, asks for a circle. The turn is counterclockwise and matters only
    // when the two radii differ.
    if (ry < 0) ry = r;
    std::vector<Vec2> out;
    const float cr = std::cos(turnDeg * kDeg2Rad), sr = std::sin(turnDeg * kDeg2Rad);
    for (int a = 0; a < n; ++a) {
      const float t = static_cast<float>(a) / static_cast<float>(n) * 2 * kPi;
      const Vec2 q{r * std::cos(t), ry * std::sin(t)};
      out.push_back(c + Vec2{q.x * cr - q.y * sr, q.x * sr + q.y * cr});
    }
    return out;
  }
  // A band along a centre line, `w0` wide at the start and `w1` at the end.
  static std::vector<Vec2> strip(const std::vector<Vec2>& c, float w0, float w1) {
    // Takes two points or more, as the width is spread over n - 1 steps. With nine points going
    // from 1.3 to 0.9 wide, the middle one is 1.1 wide, 0.55 to each side.
    const std::size_t n = c.size();
    std::vector<Vec2> left, right;
    for (std::size_t i = 0; i < n; ++i) {
      // The direction at a point runs from its neighbour before to its neighbour after, which
      // smooths the bends. At either end the missing neighbour is replaced by the point itself.
      const Vec2 d = unit(c[std::min(i + 1, n - 1)] - c[i > 0 ? i - 1 : 0]);
      const Vec2 nrm{-d.y, d.x};
      const float w = 0.5f * (w0 + (w1 - w0) * static_cast<float>(i) / static_cast<float>(n - 1));
      left.push_back(c[i] + nrm * w);
      right.push_back(c[i] - nrm * w);
    }
    // Appending the other side in reverse makes one closed loop, down the left edge and back up
    // the right. In the original order the outline would cross itself.
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
  }
  void flatList(const std::vector<std::vector<Vec2>>& shapes, const Paint& fill) { flatRange(shapes, fill); }
  // A template, so that both a braced list and a vector of shapes can be passed without copying
  // one into the other.
  template <class Shapes>
  void flatRange(const Shapes& shapes, const Paint& fill) {
    // Silhouette shapes join the common batch and the paint is ignored; the colour comes from the
    // single fill at the end of draw.
    if (silhouette_) {
      for (const auto& s : shapes) silBatch_.polygon(s);
      return;
    }
    batch_.clear();
    // Outlines of all the shapes are filled before any of them is coloured, so ink shows only
    // round their union. Unlike flush, this adds no lit rim.
    for (const auto& s : shapes) batch_.offsetPolygon(s, o());
    batch_.fill(p_, c_.outline);
    batch_.clear();
    for (const auto& s : shapes) batch_.polygon(s);
    batch_.fill(p_, fill);
  }
  Paint flatPaint(Color c) const { return silhouette_ ? sil_ : Paint(c); }
  // Fine ink lines (seams, ribs); skipped in silhouettes and when too small to see.
  void ink(std::initializer_list<std::pair<Vec2, Vec2>> lines, float width) {
    // Seams lie inside shapes a silhouette already covers, and with a head radius under 9 pixels
    // they would only blur.
    if (silhouette_ || pixelsPerUnit_ * R() < 9) return;
    batch_.clear();
    for (const auto& [a, b] : lines) batch_.band(a, b, width);
    batch_.fill(p_, c_.outline);
  }
  // A slow flutter for cloth, from game time (never from a random source).
  float flutter(float rate, float phase = 0) const {
    // Swings between -1 and 1. The sine is taken in double, so the motion stays smooth after the
    // clock has run for a long time. At time 0 and phase 0 it is exactly 0.
    return static_cast<float>(std::sin(time_ * rate + static_cast<double>(phase)));
  }

  // The body's frame: pelvis, neck, its axis and the facing side.
  struct Frame {
    // The lengths already include the figure's scale, so users of a Frame must not multiply them
    // by k_ again.
    Vec2 P, N, up, ahead;
    float len, chest, waist;
  };
  Frame frame() const {
    const Vec2 up = unit(s_.neck - s_.pelvis);
    return {s_.pelvis, s_.neck, up, Vec2{up.y, -up.x}, d_.torso * k_, d_.chestHalf * k_, d_.waistHalf * k_};
  }

  // --- behind the figure ---
  void backPiece() {
    const Frame f = frame();
    // The streamer belongs to a hand prop, but it flows behind the figure, so it is drawn here
    // whatever the back piece is.
    if (pal_.prop == Prop::ribbon) ribbonStreamer(f);
    const Vec2 down = -f.up, back = -f.ahead;
    // Taken from the body's dimensions, not from the posed joints: the hem of a cape or coat stays
    // at one length while the legs kick or bend.
    const float legLen = (d_.thigh + d_.shin) * k_;
    switch (pal_.back) {
      case BackPiece::none: break;
      case BackPiece::cape: {
        // Sways the hem by up to half a unit. The outer corner takes all of it, the middle one
        // half, and the points at the neck none, so the cape swings from its fastening.
        const float sway = 0.5f * flutter(3.1f);
        poly({f.N + f.ahead * (f.chest * 0.2f) + f.up * 0.1f, f.N + back * (f.chest * 0.75f),
              f.P + back * (f.chest * 1.25f) + f.up * (f.len * 0.2f),
              f.P + down * (legLen * 0.62f) + back * (f.chest * 1.9f + sway),
              f.P + down * (legLen * 0.55f) + back * (f.chest * 0.9f + sway * 0.5f),
              f.P + down * (legLen * 0.58f) + back * (f.chest * 0.2f), f.P + f.ahead * (f.waist * 0.3f)},
             trim());
        flush();
        break;
      }
      case BackPiece::coat: {
        const float sway = 0.35f * flutter(2.6f);
        // The coat hangs from just above the pelvis along the torso's axis, so it leans with the
        // body and doesn't drop straight down.
        const Vec2 w = f.P + f.up * 0.6f;
        poly({w + f.ahead * (f.waist * 0.5f), w + back * (f.waist * 0.9f),
              w + down * (legLen * 0.72f) + back * (f.waist * 1.9f + sway),
              w + down * (legLen * 0.62f) + back * (f.waist * 0.95f),
              w + down * (legLen * 0.68f) + back * (f.waist * 0.2f), w + down * (legLen * 0.45f) + f.ahead * 0.4f},
             main());
        flush();
        ink({{w + down * (legLen * 0.1f) + back * (f.waist * 0.7f),
              w + down * (legLen * 0.64f) + back * (f.waist * 1.25f + sway * 0.6f)}},
            o() * 0.6f);
        break;
      }
      case BackPiece::scarf: {
        std::vector<Vec2> line;
        const Vec2 root = f.N + f.up * 0.1f + back * (f.chest * 0.25f);
        for (int i = 0; i <= 8; ++i) {
          const float t = static_cast<float>(i) / 8.0f;
          // The ripple grows from 0.25 at the neck to 0.85 at the end. The phase falls behind
          // along the length, so each crest travels from the neck outward.
          const float wave = (0.25f + 0.6f * t) * flutter(7.0f, -t * 4.0f);
          line.push_back(root + back * (9.0f * k_ * t) + down * (1.6f * t * t) + f.up * wave);
        }
        poly(strip(line, 1.3f * k_, 0.9f * k_), trim());
        flush();
        break;
      }
      case BackPiece::wings: {
        const Vec2 root = f.N + down * (f.len * 0.2f) + back * (f.chest * 0.6f);
        const float beat = 4.0f * flutter(4.4f);
        // The torso's lean from upright, in degrees: a vertical body has an axis of 90 and so a
        // tilt of 0, and leaning 10 degrees forward gives -10. Adding it keeps the wings fixed to
        // the back.
        const float tilt = std::atan2(f.up.y, f.up.x) / kDeg2Rad - 90;
        const float rx = 3.0f * k_, ry = 4.6f * k_;
        // The two wings turn by opposite beats, so they open and close against each other by up to
        // 4 degrees.
        const Vec2 upper = root + rotated(Vec2{-0.55f, 0.78f}, beat + tilt) * ry;
        const Vec2 lower = root + rotated(Vec2{-0.8f, -0.45f}, -beat + tilt) * (ry * 0.65f);
        poly(ellipse(upper, rx, ry, tilt + 35 + beat, 18), main());
        poly(ellipse(lower, rx * 0.7f, ry * 0.55f, tilt - 35 - beat, 16), main());
        flush();
        // The spots are painted directly and would break the single colour of a silhouette.
        if (silhouette_) break;
        // Eye spots: an accent ring round a trim dot on each wing.
        p_.fillCircle(upper, 1.3f * k_, c_.accent);
        p_.fillCircle(upper, 0.65f * k_, c_.trim);
        p_.fillCircle(lower, 0.7f * k_, c_.trim);
        break;
      }
      case BackPiece::pack: {
        const Vec2 b0 = f.P + f.up * (f.len * 0.15f) + back * (f.chest * 0.8f);
        // The pack is taller than the torso by 1.6 head radii, so it rises behind the head.
        const float tall = f.len + R() * 1.6f, deep = f.chest * 1.05f;
        const Vec2 b1 = b0 + f.up * tall, b2 = b1 + back * deep, b3 = b0 + back * deep;
        poly({b0, b1, b2, b3}, accent());
        // A rolled blanket on top.
        cap(b1 + f.up * (0.75f * k_) + f.ahead * 0.3f, b2 + f.up * (0.75f * k_) + back * 0.3f, 0.85f * k_, trim());
        // The ink bands below are painted straight away, so the pack has to be on the canvas
        // first.
        flush();
        ink({{b0 + f.up * (tall * 0.33f), b3 + f.up * (tall * 0.33f)},
             {b0 + f.up * (tall * 0.66f), b3 + f.up * (tall * 0.66f)},
             {b0 + back * (deep * 0.5f), b1 + back * (deep * 0.5f)}},
            o() * 0.7f);
        break;
      }
    }
  }
  // The wand's tip in the front hand: the wand points up through the fist.
  Vec2 wandTip() const {
    // Worked out from the joints alone, because ribbonStreamer needs the tip long before heldProp
    // draws the wand. Both use this function, so the ribbon stays attached to the stick.
    const Vec2 fore = unit(s_.hand[0] - s_.elbow[0]), side{-fore.y, fore.x};
    const Vec2 across = side.y >= 0 ? side : -side;
    return s_.hand[0] + unit(across + fore * 0.6f) * (2.6f * k_);
  }
  // The ribbon loops from the wand's tip up over the head and streams away behind.
  void ribbonStreamer(const Frame& f) {
    const Vec2 tip = wandTip(), back = -f.ahead;
    const Vec2 end = f.P + back * (f.chest * 3.2f) + f.up * (f.len * 0.1f);
    std::vector<Vec2> line;
    for (int i = 0; i <= 36; ++i) {
      const float t = static_cast<float>(i) / 36.0f;
      // The lift is zero at both ends and highest near the middle; the last factor weakens it
      // toward the tail. Halfway along, it is 0.825 of the full height.
      const float lift = (f.len + R() * 1.6f) * std::sin(kPi * t) * (1.0f - 0.35f * t);
      // The square root holds the wave at zero where the ribbon leaves the wand, so that end stays
      // put while the rest ripples.
      const float wave = 1.1f * k_ * std::sqrt(t) * std::sin(t * 3 * kPi + static_cast<float>(time_) * 6.0f);
      line.push_back(tip + (end - tip) * t + Vec2{0, lift + wave});
    }
    poly(strip(line, 1.1f * k_, 0.55f * k_), accent());
    flush();
  }

  // Counterclockwise for positive degrees, with y up.
  static Vec2 rotated(Vec2 v, float deg) {
    const float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
  }

  void braidTail() {
    std::vector<std::vector<Vec2>> links;
    const float sway = 0.12f * flutter(2.2f);
    for (int i = 0; i < 6; ++i) {
      const float t = static_cast<float>(i);
      // Links shrink from 0.34 to 0.215 head radii over six steps. The sway is multiplied by the
      // link's index, so the top link stays at the head and the lower ones swing further.
      links.push_back(ellipse(hp(-1.05f - 0.16f * t - sway * t, -0.35f - 0.42f * t), (0.34f - 0.025f * t) * R(),
                              (0.26f - 0.015f * t) * R(), -s_.headAngle - 70, 10));
    }
    // The tuft takes six times the sway, as a seventh link would, so it stays joined to the end of
    // the braid.
    links.push_back(hpoly({{-1.9f - sway * 6, -2.75f}, {-2.15f - sway * 6, -3.5f}, {-1.55f - sway * 6, -3.45f}}));
    flatList(links, hairPaint());
  }

  // Ram horns curled round the ear; the far one peeks out behind the head.
  void ramHorn(bool front) {
    std::vector<Vec2> line;
    // The far horn's spiral is shifted back and up, so part of it shows past the head that is
    // drawn over it.
    const Vec2 centre = front ? Vec2{-0.38f, 0.18f} : Vec2{-0.62f, 0.32f};
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      const float a = (95 + 300 * t) * kDeg2Rad;  // from the crown, back, down and round to the front
      // The radius shrinks from 1 to 0.45 while the angle turns 300 degrees, which winds the horn
      // into a spiral.
      const float r = 1.0f - 0.55f * t;
      line.push_back(hp(centre.x + r * std::cos(a) * 1.05f, centre.y + r * std::sin(a)));
    }
    const Color c = front ? c_.accent : c_.accent.shade(-0.25f);
    flatList({strip(line, 0.62f * R(), 0.14f * R())},
             silhouette_ ? sil_ : Paint::linear(hp(0, 1.2f), hp(0, -0.6f), c.shade(0.25f), c.shade(-0.2f)));
    if (front)
      for (int i = 2; i < 10; i += 2) {
        const Vec2 d = unit(line[static_cast<std::size_t>(i + 1)] - line[static_cast<std::size_t>(i - 1)]);
        const Vec2 n{-d.y, d.x};
        // Follows the taper of the strip above: at point 6 the horn is 0.38 head radii wide. A
        // ridge reaches 0.42 of that width to each side, just short of the edge at one half.
        const float w = (0.62f - 0.48f * static_cast<float>(i) / 12.0f) * R() * 0.42f;
        ink({{line[static_cast<std::size_t>(i)] + n * w, line[static_cast<std::size_t>(i)] - n * w}}, o() * 0.45f);
      }
  }

  // --- on the head ---
  void headgear() {
    switch (pal_.headgear) {
      case Headgear::none: break;
      case Headgear::hood:
        flatShapes({hpoly({{0.96f, 0.5f}, {0.78f, 1.1f}, {0.15f, 1.42f}, {-0.7f, 1.4f}, {-1.5f, 1.15f},
                           {-2.25f, 0.55f}, {-1.45f, 0.2f}, {-1.32f, -0.55f}, {-0.95f, -1.2f}, {-0.25f, -1.45f},
                           {0.2f, -1.1f}, {0.02f, -0.45f}, {0.18f, 0.3f}, {0.55f, 0.6f}})},
                   flatPaint(c_.main));
        ink({{hp(0.55f, 0.62f), hp(0.12f, 0.28f)}, {hp(0.12f, 0.28f), hp(-0.02f, -0.42f)}}, o() * 0.5f);
        break;
      case Headgear::plumedHelm: {
        const float sway = 0.1f * flutter(3.0f);
        flatShapes({hpoly({{0.05f, 1.05f}, {0.35f, 1.85f}, {0.1f, 2.55f}, {-0.6f, 2.9f + sway}, {-1.7f, 2.6f + sway},
                           {-2.3f, 1.9f + sway}, {-1.25f, 2.05f}, {-0.55f, 1.25f}})},
                   flatPaint(c_.trim));
        // The plume is only an addition to the other helmet. Drawn first, its root disappears
        // under the dome that follows.
        [[fallthrough]];
      }
      case Headgear::brimHelm: {
        std::vector<Vec2> dome;
        for (int a = 0; a <= 10; ++a) {
          const float t = static_cast<float>(a) / 10.0f * kPi;
          dome.push_back(hp(1.08f * std::cos(t) - 0.05f, 0.3f + 1.0f * std::sin(t)));
        }
        // Brim and dome are one call, so no ink line parts them; the seam in between is drawn by
        // hand just below.
        flatShapes({hpoly({{1.85f, 0.12f}, {1.6f, 0.42f}, {-1.75f, 0.58f}, {-2.0f, 0.3f}}), dome},
                   flatPaint(c_.accent));
        ink({{hp(0.95f, 0.55f), hp(-1.1f, 0.62f)}}, o() * 0.5f);
        if (!silhouette_)
          p_.fillPolygon(hpoly({{0.6f, 1.05f}, {-0.1f, 1.28f}, {-0.05f, 1.12f}, {0.5f, 0.92f}}), c_.accentRim);
        break;
      }
      case Headgear::goggles: {
        flatShapes({hpoly({{0.95f, 0.62f}, {0.9f, 0.9f}, {-1.15f, 0.72f}, {-1.12f, 0.44f}})},
                   flatPaint(c_.main.shade(-0.45f)));
        // Painted in layers: strap, dark rims, then the coloured glass. Each layer is smaller than
        // the rims' outline, so the rims stay visible round the glass.
        flatList({ellipse(hp(0.62f, 0.86f), 0.3f * R()), ellipse(hp(0.05f, 0.92f), 0.26f * R())},
                 flatPaint(Color::hex(0x3a3a44)));
        if (!silhouette_) {
          p_.fillCircle(hp(0.62f, 0.86f), 0.19f * R(), c_.accent);
          p_.fillCircle(hp(0.05f, 0.92f), 0.15f * R(), c_.accent.shade(-0.2f));
          p_.fillCircle(hp(0.56f, 0.92f), 0.06f * R(), Color::white().withAlpha(0.8f));
        }
        break;
      }
      case Headgear::antennae: {
        std::vector<std::vector<Vec2>> parts;
        for (int side = 0; side < 2; ++side) {
          // Side 1 is the far antenna: 0.7 of the size and set further back. Its flutter has
          // another phase, so the pair don't nod in step.
          const float s = side == 0 ? 1.0f : 0.7f, lift = 0.06f * flutter(5.0f, static_cast<float>(side));
          std::vector<Vec2> line;
          for (int i = 0; i <= 6; ++i) {
            const float t = static_cast<float>(i) / 6.0f;
            // The stalk leans forward at first, then sweeps back: the forward term peaks near t =
            // 0.32 and ends at -0.5 head radii for the near one.
            line.push_back(hp(0.45f - 0.2f * static_cast<float>(side) + (0.9f * t - 1.4f * t * t) * s,
                              0.85f + (1.7f * t + lift * t) * s));
          }
          parts.push_back(strip(line, 0.14f * R(), 0.1f * R()));
          // The feathered tip: a leaf swept back.
          parts.push_back(ellipse(line.back() + Vec2{-0.35f * R() * s, 0.1f * R()}, 0.5f * R() * s, 0.2f * R() * s,
                                  -s_.headAngle + 20, 10));
        }
        // Stalks and tips of both antennae go in one list, so they are outlined together with no
        // line where a tip meets its stalk.
        flatList(parts, hairPaint());
        break;
      }
      case Headgear::circlet:
        flatShapes({hpoly({{0.97f, 0.4f}, {0.92f, 0.58f}, {-1.0f, 0.8f}, {-1.05f, 0.62f}})}, flatPaint(c_.trim));
        if (!silhouette_) {
          p_.fillCircle(hp(0.86f, 0.5f), 0.17f * R() + o(), c_.outline);
          p_.fillCircle(hp(0.86f, 0.5f), 0.17f * R(), c_.accent);
        }
        break;
      case Headgear::ramHorns:
        ramHorn(true);
        break;
    }
  }

  void domino() {
    const Paint p = flatPaint(c_.main.shade(-0.3f));
    // The second shape is the knot's tail behind the head. It sticks out past the skull, so it
    // counts in the silhouette as well.
    flatShapes({hpoly({{0.24f, 0.3f}, {1.0f, 0.2f}, {1.0f, -0.24f}, {0.3f, -0.3f}, {-0.1f, 0.05f}}),
                hpoly({{-0.6f, 0.22f}, {-1.5f, 0.0f}, {-1.55f, -0.42f}, {-0.7f, -0.05f}})},
               p);
  }
  void lowerMask() {
    // A veil changes the head's outline and so goes through flatShapes, which also serves
    // silhouettes. Face paint is only two stripes on the cheek and is left out of them.
    if (pal_.mask == Mask::veil) {
      flatShapes({hpoly({{0.28f, -0.22f}, {1.1f, -0.24f}, {1.04f, -0.72f}, {0.72f, -1.12f}, {0.12f, -1.02f},
                         {-0.22f, -0.5f}})},
                 flatPaint(c_.trim));
      ink({{hp(0.5f, -0.55f), hp(0.95f, -0.6f)}, {hp(0.35f, -0.8f), hp(0.8f, -0.88f)}}, o() * 0.4f);
    } else if (!silhouette_) {
      batch_.clear();
      batch_.band(hp(0.3f, -0.24f), hp(0.72f, -0.44f), 0.15f * R());
      batch_.band(hp(0.26f, -0.5f), hp(0.66f, -0.7f), 0.15f * R());
      batch_.fill(p_, c_.trim);
    }
  }
  void beard() {
    const bool bushy = pal_.build == Build::heavy;
    // The lowest point of the beard, in head radii below the head's centre. A heavy build gets the
    // shorter beard.
    const float drop = bushy ? 1.75f : 2.25f;
    flatShapes({hpoly({{0.08f, -0.25f}, {0.5f, -0.5f}, {0.96f, -0.46f}, {1.02f, -0.78f}, {0.85f, -1.2f},
                       {0.45f, -drop}, {0.2f, -drop + 0.35f}, {-0.12f, -drop + 0.1f}, {-0.2f, -0.85f}})},
               hairPaint());
    ink({{hp(0.55f, -0.56f), hp(0.95f, -0.58f)}}, o() * 0.7f);
  }

  // --- over the body and the front arm ---
  void overBody() {
    // Runs between the torso and the head, so the head covers whatever rises behind it. The
    // shoulder pieces worn on the front arm wait for overFrontArm.
    const Frame f = frame();
    const Vec2 S0 = s_.shoulder[0], S1 = s_.shoulder[1];
    switch (pal_.shoulders) {
      case Shoulders::mantle: {
        // Wider than the shoulders, so that it juts out front and back.
        const Vec2 a = S1 + f.up * (0.2f * k_) - f.ahead * (f.chest * 0.5f);
        const Vec2 b = S0 + f.up * (0.2f * k_) + f.ahead * (f.chest * 0.45f);
        cap(a, b, 1.7f * k_, trim());
        // Five balls hang along the lower edge at equal steps, from t = 0 to 1. They share the
        // capsule's tone and pass, so they merge with it into a scalloped hem.
        for (int i = 0; i < 5; ++i) {
          const float t = static_cast<float>(i) / 4.0f;
          ball(a + (b - a) * t - f.up * (1.45f * k_), 0.85f * k_, trim());
        }
        flush();
        break;
      }
      case Shoulders::crystals: {
        // A cluster jutting back and up from the far shoulder, behind the head.
        const Vec2 tips[] = {{-2.6f, 2.6f}, {-3.6f, 0.9f}, {-1.1f, 3.6f}};
        // In a tip, x runs along `ahead` and y along `up`: (-2.6, 2.6) points equally back and up
        // from the far shoulder.
        crystals(S1, f.up, f.ahead, tips, 1.25f * k_);
        break;
      }
      default: break;
    }
    if (pal_.back == BackPiece::pack) {
      // The pack's strap over the front shoulder.
      poly({S0 + f.up * (0.9f * k_) - f.ahead * 0.8f, S0 + f.up * (0.9f * k_) + f.ahead * 0.5f,
            f.P + f.up * (f.len * 0.3f) + f.ahead * (f.waist * 0.9f),
            f.P + f.up * (f.len * 0.15f) + f.ahead * (f.waist * 0.5f)},
           accent());
      flush();
    }
    if (pal_.back == BackPiece::scarf || pal_.back == BackPiece::cape) {
      // The knot at the throat.
      cap(f.N - f.ahead * (f.chest * 0.35f) + f.up * 0.2f, f.N + f.ahead * (f.chest * 0.3f), 0.75f * k_, trim());
      flush();
    }
  }
  // Crystal shards from `at` to the tips (in units of `size` along `up` and `ahead`).
  void crystals(Vec2 at, Vec2 up, Vec2 ahead, std::span<const Vec2> tips, float size) {
    std::vector<std::vector<Vec2>> shards;
    for (const Vec2 t : tips) {
      const Vec2 tip = at + (up * t.y + ahead * t.x) * size;
      // Half a shard's width at its base. Further out, at 70 % of the length, the shard is 1.1
      // times as wide, then it narrows to the tip, which gives a cut-gem shape.
      const Vec2 side = unit(Vec2{-(tip - at).y, (tip - at).x}) * (0.5f * size);
      shards.push_back(
          {at + side, at + (tip - at) * 0.7f + side * 1.1f, tip, at + (tip - at) * 0.7f - side * 1.1f, at - side});
    }
    flatList(shards,
             silhouette_ ? sil_ : Paint::linear(at, at + up * (3 * size), c_.aura.shade(0.5f), c_.aura.shade(0.9f)));
  }
  void overFrontArm() {
    // Comes after the front arm is finished, so these pieces lie over the sleeve and hand.
    if (pal_.shoulders == Shoulders::crystals) {
      // Two shards from the front elbow, pointing away from the fist.
      const Vec2 E = s_.elbow[0], back = unit(E - s_.hand[0]), out{-back.y, back.x};
      // Here the `up` axis passed to crystals runs from the fist through the elbow, so the tips'
      // larger second number sends both shards backward off the elbow.
      const Vec2 tips[] = {{0.9f, 1.9f}, {-0.6f, 1.5f}};
      crystals(E, back, out, tips, 1.0f * k_);
    }
    if (pal_.shoulders == Shoulders::pauldron) {
      // Two overlapping lames capping the upper arm, turned with it.
      const Vec2 S = s_.shoulder[0], E = s_.elbow[0];
      const Vec2 along = unit(S - E);
      const float r = d_.armRadius * k_ * 1.7f;
      // The plates are arcs centred on the direction from elbow to shoulder, 1.5 radians to each
      // side, so they turn with the upper arm.
      const float base = std::atan2(along.y, along.x);
      for (int lame = 0; lame < 2; ++lame) {
        // The second lame sits at 0.47 of the way to the elbow against 0.22 for the first, and is
        // 14 % smaller.
        const Vec2 c = S + (E - S) * (0.22f + 0.25f * static_cast<float>(lame));
        const float rr = r * (1.0f - 0.14f * static_cast<float>(lame));
        std::vector<Vec2> plate;
        for (int a = 0; a <= 9; ++a) {
          const float t = base - 1.5f + 3.0f * static_cast<float>(a) / 9.0f;
          plate.push_back(c + Vec2{std::cos(t), std::sin(t)} * rr);
        }
        poly(std::move(plate), accent());
      }
      flush();
    }
    if (pal_.prop == Prop::shield) {
      const Vec2 E = s_.elbow[0], H = s_.hand[0];
      const Vec2 c = E + (H - E) * 0.42f;
      const float r = 2.5f * k_;
      // The larger trim disc leaves a border round the face: radii of 2.85 and 2.45 times the
      // scale. Flushing between them gives the inner disc its own ink line.
      ball(c, r + 0.35f * k_, trim());
      flush();
      ball(c, r - 0.05f * k_, accent());
      flush();
      if (!silhouette_) {
        p_.fillCircle(c, 0.7f * k_ + o(), c_.outline);
        p_.fillCircle(c, 0.7f * k_, c_.trim.shade(0.2f));
      }
    }
  }

  // --- props in a hand (drawn between the limb and the hand, so the fist grips them) ---
  void heldProp(int i) {
    // Called for both hands; each prop leaves at once for the hand that doesn't hold it. A case
    // may leave parts in the queue, because both callers flush right after this.
    const auto n = static_cast<std::size_t>(i);
    const Vec2 E = s_.elbow[n], H = s_.hand[n];
    const Vec2 fore = unit(H - E), side{-fore.y, fore.x};
    const Vec2 across = side.y >= 0 ? side : -side;  // through the fist, upward
    const float fist = d_.fist * k_;
    const bool backHand = i == 1;
    switch (pal_.prop) {
      case Prop::lantern:
        if (!backHand) break;
        {
          // Hangs straight down in pose space and not along the arm, as a weight would, however
          // the forearm is turned.
          const Vec2 top = H - Vec2{0, fist * 1.3f}, body = top - Vec2{0, 1.5f * k_};
          cap(H, top, 0.16f * k_, flat(c_.outline.shade(0.35f)));
          poly({top + Vec2{-0.7f, 0} * k_, top + Vec2{0.7f, 0} * k_, top + Vec2{0.5f, 0.45f} * k_,
                top + Vec2{-0.5f, 0.45f} * k_},
               trim());
          cap(body + Vec2{0, 0.5f * k_}, body - Vec2{0, 0.5f * k_}, 0.85f * k_, flat(c_.accent));
          poly({body - Vec2{0.75f, 1.05f} * k_, body + Vec2{0.75f, -1.05f} * k_, body + Vec2{0.5f, -1.5f} * k_,
                body - Vec2{0.5f, 1.5f} * k_},
               trim());
          // The light is painted directly, so the lantern must be on the canvas before it;
          // otherwise the later flush would cover the glow.
          flush();
          if (!silhouette_) {
            p_.glow(body, Vec2{3.2f * k_}, c_.aura.withAlpha(0.55f));
            p_.fillEllipse(body, Vec2{0.35f, 0.7f} * k_, Color::white().withAlpha(0.9f));
          }
        }
        break;
      case Prop::staff:
        if (!backHand) break;
        {
          // Mixing in a strong upward share keeps the staff near upright while the forearm moves.
          // It is gripped below its middle: 6.5 units of scale reach down and 8 up.
          const Vec2 dir = unit(across + Vec2{0, 1.4f});
          const Vec2 a = H - dir * (6.5f * k_), b = H + dir * (8.0f * k_);
          cap(a, b, 0.36f * k_, accent());
          cap(b - dir * (0.9f * k_), b, 0.5f * k_, flat(c_.trim));
          cap(a, a + dir * (0.7f * k_), 0.45f * k_, flat(c_.trim));
        }
        break;
      case Prop::hammer:
        if (!backHand) break;
        {
          const Vec2 top = H + across * (3.6f * k_);
          cap(H - across * (1.0f * k_), top, 0.32f * k_, flat(Color::hex(0x6a4a2e)));
          // The shaft gets its own pass so that the head is outlined where it crosses it.
          flush();
          // The hammer's face points to the side of the shaft the forearm reaches toward. The sign
          // comes from a dot product: a forearm along +x gives (1,0), one along -x gives (-1,0).
          const Vec2 ahead =
              unit(Vec2{across.y, -across.x}) * (fore.x * across.y - fore.y * across.x >= 0 ? 1.0f : -1.0f);
          poly({top + ahead * (1.5f * k_) + across * (0.85f * k_), top + ahead * (1.5f * k_) - across * (0.85f * k_),
                top - ahead * (1.1f * k_) - across * (0.75f * k_), top - ahead * (1.1f * k_) + across * (0.75f * k_)},
               accent());
          cap(top + ahead * (1.55f * k_) + across * (0.6f * k_), top + ahead * (1.55f * k_) - across * (0.6f * k_),
              0.35f * k_, trim());
        }
        break;
      case Prop::fan:
        if (backHand) break;
        {
          // An open folding fan pivoting in the fist, spread upward.
          const float c = std::atan2(across.y, across.x);
          const float r = 3.4f * k_;
          // The first vertex is the fist itself, so the arc of eleven points closes into a wedge
          // of 1.05 radians to each side of upward.
          std::vector<Vec2> fan{H};
          for (int a = 0; a <= 10; ++a) {
            const float t = c - 1.05f + 2.1f * static_cast<float>(a) / 10.0f;
            fan.push_back(H + Vec2{std::cos(t), std::sin(t)} * r);
          }
          poly(std::move(fan), flat(c_.accent));
          flush();
          if (!silhouette_) {
            // The ribs are painted directly over the leaf and start at 0.2 of its radius, so the
            // hand drawn later hides their inner ends.
            batch_.clear();
            for (int a = 0; a <= 6; ++a) {
              const float t = c - 1.05f + 2.1f * static_cast<float>(a) / 6.0f;
              batch_.band(H + Vec2{std::cos(t), std::sin(t)} * (r * 0.2f),
                          H + Vec2{std::cos(t), std::sin(t)} * (r * 0.96f), o() * 0.45f);
            }
            batch_.fill(p_, c_.main);
            p_.fillRing(H, r * 0.74f, r * 0.86f, c_.main.withAlpha(0.8f));
          }
        }
        break;
      case Prop::hoop:
        if (backHand) break;
        {
          const float r = 1.75f * k_;
          const Vec2 c = H;
          // The hoop is painted as open rings so the background shows through. A silhouette uses a
          // band along the circle instead, with the first point repeated at the end so the loop
          // closes.
          if (silhouette_) {
            std::vector<Vec2> ring = ellipse(c, r, r, 0, 24);
            ring.push_back(ring.front());
            silBatch_.bands(ring, 0.6f * k_);
            break;
          }
          p_.fillRing(c, r - 0.3f * k_ - o(), r + 0.3f * k_ + o(), c_.outline);
          p_.fillRing(c, r - 0.3f * k_, r + 0.3f * k_, c_.accent);
          p_.fillRing(c, r * 0.45f - 0.12f * k_, r * 0.45f + 0.12f * k_, c_.trim);
          // The inner bead and the outer one share this angle, 2.4 radians apart, and so circle at
          // one speed.
          const float spin = static_cast<float>(time_) * 1.7f;
          p_.fillCircle(c + Vec2{std::cos(spin), std::sin(spin)} * (r * 0.45f), 0.32f * k_, c_.aura.shade(0.4f));
          p_.fillCircle(c + Vec2{std::cos(spin + 2.4f), std::sin(spin + 2.4f)} * r, 0.42f * k_, Color::white());
        }
        break;
      case Prop::ribbon:
        if (backHand) break;
        // Only the stick and its knob are drawn here; the ribbon itself is already behind the
        // figure.
        cap(H, wandTip(), 0.22f * k_, flat(c_.trim));
        ball(wandTip(), 0.38f * k_, accent());
        break;
      case Prop::bell:
        if (backHand) break;
        {
          // A bronze hand-bell hanging from a short handle, mouth down.
          const Vec2 top = H - Vec2{0, fist * 0.9f};
          const float w = 1.5f * k_, h = 2.6f * k_;
          cap(H, top, 0.28f * k_, flat(Color::hex(0x5a3a24)));
          // Handle, then bell: separate passes put the bell's outline across the end of the
          // handle.
          flush();
          poly({top + Vec2{-0.45f * w, 0}, top + Vec2{0.45f * w, 0}, top + Vec2{0.62f * w, -0.55f * h},
                top + Vec2{w, -h}, top + Vec2{-w, -h}, top + Vec2{-0.62f * w, -0.55f * h}},
               accent());
          ball(top - Vec2{0, h + 0.25f * k_}, 0.38f * k_, flat(c_.accent.shade(-0.35f)));
          flush();
          ink({{top + Vec2{-0.78f * w, -0.78f * h}, top + Vec2{0.78f * w, -0.78f * h}}}, o() * 0.5f);
        }
        break;
      case Prop::none:
      // The shield is drawn in overFrontArm, over the finished arm, so nothing is left to do
      // between limb and hand.
      case Prop::shield:
        break;
    }
  }

  // --- Ki in the hands ---
  void orb(double time) {
    // The glow is light and not part of the body's shape, so silhouettes skip it, as does a pose
    // with almost no orb.
    if (silhouette_ || s_.orb <= 0.01f) return;
    const Vec2 c = (s_.hand[0] + s_.hand[1]) * 0.5f;
    const float shimmer = 1 + 0.08f * static_cast<float>(std::sin(time * 2 * kPi * 9));
    // A full orb has a radius of 2 pose units, give or take 8 % for the shimmer. The size doesn't
    // follow the figure's scale.
    const float r = (0.5f + 1.5f * s_.orb) * shimmer;
    p_.glow(c, Vec2{r * 3.0f}, c_.aura.withAlpha(0.75f));
    p_.fillCircle(c, r, Paint(c_.aura.shade(0.3f)).additive());
    p_.fillCircle(c, r * 0.6f, Color::white());
  }
  void palmGlow(double time) {
    if (silhouette_) return;
    for (std::size_t i = 0; i < 2; ++i) {
      if (s_.open[i] < 0.6f) continue;
      // Stretches openness from 0.6 to 1 over the range 0 to 1, so the glow grows from nothing as
      // the palm opens and doesn't pop in. At 0.8 it has half its size.
      const float a = (s_.open[i] - 0.6f) / 0.4f;
      const float flicker = 1 + 0.1f * static_cast<float>(std::sin(time * 2 * kPi * 11 + static_cast<double>(i)));
      p_.glow(s_.hand[i], Vec2{2.2f} * (a * flicker), c_.aura.withAlpha(0.7f));
    }
  }

  // Painter, skeleton, dimensions, palette and colours are borrowed and must outlive the Fig.
  Painter& p_;
  const Skeleton& s_;
  const BodyDims& d_;
  const FighterPalette& pal_;
  const FigureColors& c_;
  // Kept by value, because drawSilhouette passes a temporary that is gone once the constructor
  // returns.
  FigureStyle st_;
  Vec2 light_{0, 1};
  float k_ = 1;
  float pixelsPerUnit_ = 9;
  bool silhouette_ = false;
  Paint sil_;
  double time_ = 0;
  // Working memory kept from figure to figure (drawing happens on one thread and
  // never nests), so posing a fighter allocates nothing once warmed up.
  struct Scratch {
    std::vector<Part> parts;
    std::vector<std::vector<Vec2>> polys;
    // How many entries of `polys` belong to the current group; those beyond it are old contents
    // waiting for reuse.
    std::size_t polysUsed = 0;
    std::vector<Tone> tones;
    ContourBatch batch, silBatch;
  };
  // One set for each thread, created on first use and kept until the thread ends.
  static Scratch& scratch() {
    thread_local Scratch s;
    return s;
  }
  // These are bound to the scratch of the thread that builds the Fig, while poly looks the scratch
  // up again, so a Fig has to be drawn on the thread that made it.
  std::vector<Part>& parts_ = scratch().parts;
  ContourBatch& batch_ = scratch().batch;
  ContourBatch& silBatch_ = scratch().silBatch;
};

}  // namespace

// The palette gives one colour for each material; rims and hair shades are derived here by
// lightening or darkening it. Skin gets a slightly stronger rim than cloth.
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
  c.accent = Color::hex(palette.accent);
  c.accentRim = c.accent.shade(0.36f);
  return c;
}

void drawFigure(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                const FigureColors& colors, const FigureStyle& style, double time) {
  // A Fig is good for one draw: the light and pixel size it takes from the painter hold for the
  // current transform.
  Fig fig(painter, skeleton, dims, palette, colors, style);
  fig.draw(time);
}

void drawSilhouette(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                    Color color, bool additive) {
  // The colours have to be a named local, since Fig only borrows them. The outline colour is
  // irrelevant, as a silhouette paints with `color` alone.
  FigureColors colors = figureColors(palette, 0);
  Fig fig(painter, skeleton, dims, palette, colors, {});
  fig.setSilhouette(color, additive);
  // Time 0 freezes the movement: capes, scarves and wings stand at their rest position, and the
  // same pose gives the same silhouette.
  fig.draw(0);
}

}  // namespace tempest::look
