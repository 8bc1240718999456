/*
 * Paints a fighter from a posed skeleton, either in full colour or as a one-colour silhouette.
 * Both entry points build a short-lived Fig, whose draw() paints the body parts from back to
 * front. Most parts go through capsule(), polygon() or flat(), which lay down outline, rim and
 * base colour, or a single paint in silhouette mode. Head details are given in head radii and
 * mapped by hp(), so they follow the head's position, tilt and size.
 */
#include "content/look/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Painter.h"

namespace tempest::look {

namespace {

// Vectors too short to have a direction give straight up, so two joints at the same spot cause no
// division by zero.
Vec2 unit(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.y * v.y);
  return l > 1e-6f ? v / l : Vec2{0, 1};
}

// Moves every edge of a convex polygon inward by `d` (counter-clockwise or not).
std::vector<Vec2> insetConvex(const std::vector<Vec2>& pts, float d) {
  const std::size_t n = pts.size();
  float area = 0;
  // Sums twice the signed area; just its sign is used. A positive sum means counter-clockwise,
  // where the left-hand normal of an edge points inward.
  for (std::size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
  const float inward = area > 0 ? 1.0f : -1.0f;
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
    const Vec2 e0 = unit(b - a), e1 = unit(c - b);
    const Vec2 n0 = Vec2{-e0.y, e0.x} * inward, n1 = Vec2{-e1.y, e1.x} * inward;
    const Vec2 bis = n0 + n1;
    // Scaling the summed normals by d over (1 + their dot product) moves both adjoining edges by
    // exactly d: at a right angle the corner moves d along each normal. The floor of 0.35 limits
    // very sharp corners, which would otherwise shoot far inward; the shift stays below about 2.4
    // times d.
    const float denom = std::max(0.35f, 1.0f + n0.x * n1.x + n0.y * n1.y);
    out[i] = b + bis * (d / denom);
  }
  return out;
}

// Draws one fighter; all coordinates in pose space.
class Fig {
 public:
  Fig(Painter& p, const Skeleton& s, const BodyDims& d, const FighterPalette& pal, const FigureColors& c,
      const FigureStyle& st)
      : p_(p), s_(s), d_(d), pal_(pal), c_(c), st_(st) {
    // The light sits at the top left of the screen: find that direction in pose space.
    const Affine2 inv = p.transform().inverse();
    // Taken through the inverse transform so that the lit side stays at the top left of the screen
    // even when the figure is mirrored or rotated. The result points toward the light.
    light_ = unit(inv.applyVector({-0.55f, -0.83f}));
    // Multiplies the lengths taken from BodyDims. Outline and rim widths come from the style and
    // are not scaled by it.
    k_ = d.scale;
  }
  // Must be called before draw(), since the primitives choose their paint from this flag. Parts
  // are painted one by one, so with additive blending the places where they overlap come out
  // brighter.
  void setSilhouette(Color color, bool additive) {
    silhouette_ = true;
    sil_ = Paint(color);
    if (additive) sil_.blend = BlendMode::additive;
  }

  // The order is the depth order: mane and rear horn, far arm and leg (index 1), trunk and head,
  // then near leg and arm (index 0). The orb comes before the near arm, so that arm covers part of
  // it, and the palm glow lies over everything.
  void draw(double time) {
    const bool longHair = pal_.hairStyle == HairStyle::longHair;
    if (longHair) mane();
    if (pal_.hairStyle == HairStyle::horns) horn(false);
    arm(1);
    leg(1);
    hips();
    torso();
    neckAndHead();
    leg(0);
    orb(time);
    arm(0);
    palmGlow(time);
  }

 private:
  float o() const { return st_.outlineWidth; }
  // Darkens the far limbs, index 1, to set them off from the near ones; index 0 keeps its colour.
  Color shadeBack(Color c, int i) const { return i == 1 ? c.shade(-st_.backShade) : c; }

  // --- primitives with outline and rim ---
  void capsule(Vec2 a, Vec2 b, float r, Color base, Color rim) {
    // The silhouette is half an outline wider than the filled part, so it sits between the body's
    // edge and the outline's outer edge.
    if (silhouette_) {
      p_.fillCapsule(a, b, r + o() * 0.5f, sil_);
      return;
    }
    p_.fillCapsule(a, b, r + o(), c_.outline);
    // Capped at 30 percent of the radius so that thin parts keep some base colour: at radius 1 the
    // base is never narrower than 0.7.
    const float dr = std::min(st_.rimWidth, r * 0.3f);
    p_.fillCapsule(a, b, r, rim);
    // The base shrinks by dr and moves dr away from the light. It therefore touches the edge on
    // the shaded side and leaves a rim 2 dr wide on the lit side.
    p_.fillCapsule(a - light_ * dr, b - light_ * dr, r - dr, base);
  }
  // A capsule with both ends at one point is a disc, so circles get the same outline, rim and
  // silhouette handling.
  void circle(Vec2 c, float r, Color base, Color rim) { capsule(c, c, r, base, rim); }
  // For convex shapes, because the base colour is found with insetConvex(); shapes with notches or
  // spikes go through flat().
  void polygon(const std::vector<Vec2>& pts, Color base, Color rim) {
    if (silhouette_) {
      p_.fillPolygon(pts, sil_);
      return;
    }
    // The stroke is centred on the edge and the fill then hides its inner half, which is why it is
    // twice the visible outline width.
    p_.strokePolygon(pts, {c_.outline, o() * 2});
    p_.fillPolygon(pts, rim);
    const float dr = st_.rimWidth;
    std::vector<Vec2> inner = insetConvex(pts, dr);
    // The same shift as in capsule(): after the inset, the lit edges show a rim of about 2 dr and
    // the shaded ones almost none.
    for (Vec2& q : inner) q -= light_ * dr;
    p_.fillPolygon(inner, base);
  }
  // Any simple polygon, outlined, no rim (hair, horns, details).
  void flat(const std::vector<Vec2>& pts, const Paint& fill, float outline = -1) {
    if (silhouette_) {
      p_.fillPolygon(pts, sil_);
      return;
    }
    // A negative outline, the default, selects the figure's own outline width.
    p_.strokePolygon(pts, {c_.outline, (outline < 0 ? o() : outline) * 2});
    p_.fillPolygon(pts, fill);
  }

  // --- head frame: x toward the face, y up, in head radii ---
  Vec2 headUp() const {
    // headAngle is in degrees and positive toward the face: 0 gives (0, 1) and 90 gives (1, 0), a
    // head tipped fully forward.
    const float r = s_.headAngle * kDeg2Rad;
    return {std::sin(r), std::cos(r)};
  }
  // Maps head coordinates to pose space. (0, 0) is the centre of the skull and (1, 0) the point on
  // its edge toward the face, so a tilt or a new head size carries hair and features along.
  Vec2 hp(float x, float y) const {
    const Vec2 u = headUp(), f{u.y, -u.x};
    const float R = d_.headRadius * k_;
    return s_.head + f * (x * R) + u * (y * R);
  }
  std::vector<Vec2> hpoly(std::initializer_list<Vec2> pts) const {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 q : pts) out.push_back(hp(q.x, q.y));
    return out;
  }
  Paint hairPaint() const {
    if (silhouette_) return sil_;
    // The gradient runs from 2.2 radii above the head's centre to 0.6 below it. The plain hair
    // colour sits at 0.55 of that way, about 0.66 radii up, so spikes are light and the nape is
    // dark.
    return Paint::linear(hp(0, 2.2f), hp(0, -0.6f), {{0, c_.hairLight}, {0.55f, c_.hair}, {1, c_.hairDark}});
  }

  // --- limbs ---
  void arm(int i) {
    const Vec2 S = s_.shoulder[i], E = s_.elbow[i], H = s_.hand[i];
    const Vec2 fore = unit(H - E);
    const float fist = d_.fist * k_;
    // The wrist lies a little more than half a fist back from the hand, so the forearm ends inside
    // the fist and leaves no gap at the joint.
    const Vec2 W = H - fore * (fist * 0.55f);
    const float ar = d_.armRadius * k_;
    const Color skin = shadeBack(c_.skin, i), skinRim = shadeBack(c_.skinRim, i);
    const Color main = shadeBack(c_.main, i), mainRim = shadeBack(c_.mainRim, i);
    const Color trim = shadeBack(c_.trim, i), trimRim = shadeBack(c_.trimRim, i);
    const bool longSleeves = pal_.sleeves == Sleeves::longSleeves;
    capsule(S, E, ar, longSleeves ? main : skin, longSleeves ? mainRim : skinRim);
    // The short sleeve is a second, thicker capsule over the upper half of the upper arm; it has
    // to follow the bare arm to cover it.
    if (pal_.sleeves == Sleeves::shortSleeves) capsule(S, S + (E - S) * 0.5f, ar * 1.18f, main, mainRim);
    capsule(E, W, ar * 0.9f, longSleeves ? main : skin, longSleeves ? mainRim : skinRim);
    if (pal_.wristbands || longSleeves) capsule(W - fore * (ar * 1.1f), W, ar * 1.05f, trim, trimRim);
    const Color hand = pal_.gloves ? trim : skin, handRim = pal_.gloves ? trimRim : skinRim;
    const float open = s_.open[static_cast<std::size_t>(i)];
    // The hand switches from fist to palm at 0.5 with no shape in between. For the palm, the
    // perpendicular of the forearm with the non-negative y is chosen, so the fingers point up
    // whichever way the arm reaches.
    if (open < 0.5f) {
      circle(H, fist, hand, handRim);
    } else {
      // Open palm, fingers up: a rounded block stood on the wrist, and a thumb.
      const Vec2 up = Vec2{-fore.y, fore.x}.y >= 0 ? Vec2{-fore.y, fore.x} : Vec2{fore.y, -fore.x};
      const Vec2 base = W + fore * (fist * 0.35f);
      capsule(base, base + up * (fist * 1.0f) + fore * (fist * 0.15f), fist * 0.62f, hand, handRim);
      capsule(base - up * (fist * 0.1f), base - up * (fist * 0.2f) + fore * (fist * 0.7f), fist * 0.28f, hand, handRim);
    }
  }

  void leg(int i) {
    const Vec2 Hp = s_.hip[i], K = s_.knee[i], A = s_.foot[i], T = s_.toe[i];
    const float lr = d_.legRadius * k_;
    const Color main = shadeBack(c_.main, i), mainRim = shadeBack(c_.mainRim, i);
    const Color trim = shadeBack(c_.trim, i), trimRim = shadeBack(c_.trimRim, i);
    const bool baggy = pal_.sleeves != Sleeves::longSleeves || !pal_.gloves;  // gi trousers, not a bodysuit
    // Baggy trousers are drawn thicker than the leg. Long sleeves together with gloves give the
    // slim leg, the same pair that torso() dresses in armour.
    capsule(Hp, K, lr * (baggy ? 1.12f : 1.0f), main, mainRim);
    capsule(K, A, lr * (baggy ? 1.02f : 0.92f), main, mainRim);
    // Boot: a cuff up the shin and the foot.
    const Vec2 shinDir = unit(A - K);
    const Color boot = pal_.gloves ? c_.trim : trim;
    // The cuff starts 1.3 leg radii up the shin and ends at the ankle, where the foot begins, so
    // the two capsules overlap into one boot.
    capsule(A - shinDir * (lr * 1.3f), A, lr * 0.98f, boot, pal_.gloves ? c_.trimRim : trimRim);
    capsule(A, T, lr * 0.78f, boot, pal_.gloves ? c_.trimRim : trimRim);
  }

  // --- body ---
  void hips() {
    // One capsule from hip to hip closes the gap between the legs. It is slightly darker than the
    // outfit and is later covered in part by the torso and the near leg.
    const float w = d_.waistHalf * k_;
    capsule(s_.hip[0], s_.hip[1], w * 0.95f, c_.main.shade(-0.08f), c_.mainRim);
  }

  void torso() {
    // The torso has its own frame: up runs from pelvis to neck and ahead is at right angles to it,
    // (1, 0) for an upright body. The points below are fractions of the torso's length and widths
    // in that frame, so clothes lean with the body.
    const Vec2 up = unit(s_.neck - s_.pelvis), ahead{up.y, -up.x};
    const float len = d_.torso * k_, chest = d_.chestHalf * k_, waist = d_.waistHalf * k_;
    const Vec2 P = s_.pelvis, N = s_.neck;
    // A V: narrow at the waist, widest across the chest, rounded at the shoulders.
    const std::vector<Vec2> body = {
        P + ahead * waist - up * 0.3f,
        P + up * (len * 0.45f) + ahead * (chest * 0.92f),
        P + up * (len * 0.72f) + ahead * chest,
        P + up * (len * 0.93f) + ahead * (chest * 0.78f),
        N + ahead * (chest * 0.3f) + up * 0.2f,
        N - ahead * (chest * 0.42f) + up * 0.15f,
        P + up * (len * 0.9f) - ahead * (chest * 0.86f),
        P + up * (len * 0.62f) - ahead * (chest * 0.9f),
        P + up * (len * 0.3f) - ahead * (waist * 1.05f),
        P - ahead * waist - up * 0.3f,
    };
    polygon(body, c_.main, c_.mainRim);
    // The silhouette needs just the body's outline; plate, sash, collar, belt and knot are left
    // out.
    if (silhouette_) return;
    // The outfit is not stored but read from two palette fields: long sleeves with gloves mean
    // armour, long sleeves without gloves a robe, and anything else the gi.
    const bool armour = pal_.sleeves == Sleeves::longSleeves && pal_.gloves;
    const bool robe = pal_.sleeves == Sleeves::longSleeves && !pal_.gloves;
    if (armour) {
      // A chest plate with shoulder guards.
      const std::vector<Vec2> plate = {
          P + up * (len * 0.5f) + ahead * (chest * 0.98f), P + up * (len * 0.88f) + ahead * (chest * 0.8f),
          N + ahead * (chest * 0.3f) + up * 0.1f,          N - ahead * (chest * 0.45f),
          P + up * (len * 0.8f) - ahead * (chest * 0.92f), P + up * (len * 0.5f) - ahead * (chest * 0.78f),
      };
      polygon(plate, c_.trim, c_.trimRim);
      // The guard is one thick capsule laid across the midpoint of both shoulders, reaching
      // further back than forward.
      const Vec2 sh = (s_.shoulder[0] + s_.shoulder[1]) * 0.5f;
      capsule(sh - ahead * (chest * 0.55f), sh + ahead * (chest * 0.35f), d_.armRadius * k_ * 1.1f, c_.trim,
              c_.trimRim);
    } else if (robe) {
      // A sash across the chest.
      const std::vector<Vec2> sash = {
          N + ahead * (chest * 0.3f),
          N - ahead * (chest * 0.15f) - up * 0.2f,
          P + up * (len * 0.2f) + ahead * (waist * 0.95f),
          P + up * (len * 0.36f) + ahead * (chest * 0.92f),
      };
      flat(sash, c_.trim);
    } else {
      // The gi's undershirt in a V at the collar.
      const std::vector<Vec2> vee = {
          N + ahead * (chest * 0.36f) + up * 0.1f,
          N - ahead * (chest * 0.25f) + up * 0.05f,
          P + up * (len * 0.6f) + ahead * (chest * 0.55f),
      };
      flat(vee, c_.trim);
    }
    // Belt (sash ends hang at the back for the gi).
    const std::vector<Vec2> belt = {
        P + ahead * (waist * 1.08f) + up * 0.05f, P + ahead * (waist * 1.12f) + up * 0.95f,
        P - ahead * (waist * 1.12f) + up * 0.95f, P - ahead * (waist * 1.08f) + up * 0.05f,
    };
    // Drawn after plate, sash and collar so that it covers their lower ends. On armour it is a
    // dark band of the main colour, otherwise it takes the trim colour.
    polygon(belt, armour ? c_.main.shade(-0.3f) : c_.trim, armour ? c_.main : c_.trimRim);
    if (!armour && !robe) {
      const Vec2 knot = P - ahead * (waist * 0.95f) + up * 0.45f;
      capsule(knot, knot - ahead * 0.45f - up * 1.5f, 0.3f, c_.trim, c_.trimRim);
    }
  }

  void neckAndHead() {
    const float R = d_.headRadius * k_;
    const Vec2 up = unit(s_.head - s_.neck);
    // The neck starts just below its joint and runs 0.3 head radii past its length, so the head
    // painted next hides its top. Its thickness follows the chest: a chestHalf of 2.25 gives 0.78
    // times the scale, and double that gives double the thickness.
    capsule(s_.neck - up * 0.3f, s_.neck + up * (d_.neck * k_ + R * 0.3f), 0.78f * k_ * (d_.chestHalf / 2.25f),
            c_.skin, c_.skinRim);
    const HairStyle style = pal_.hairStyle;
    // Jaw and skull as one shape: outlines of both first, then the fills.
    const std::vector<Vec2> jaw =
        hpoly({{0.96f, -0.1f}, {0.9f, -0.62f}, {0.62f, -1.08f}, {0.18f, -1.0f}, {-0.35f, -0.72f}, {0, 0}});
    std::vector<Vec2> dome;
    if (style == HairStyle::dome) {
      // An ellipse of 24 points for the enlarged skull. The 20 degree turn is about the head's
      // centre and not the ellipse's own, so it also moves the ellipse's centre from (-0.42, 0.42)
      // to about (-0.54, 0.25).
      for (int a = 0; a < 24; ++a) {
        const float t = static_cast<float>(a) / 24.0f * 2 * kPi;
        const float x = -0.42f + 1.2f * std::cos(t), y = 0.42f + 0.95f * std::sin(t);
        const float r = 20 * kDeg2Rad;
        dome.push_back(hp(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)));
      }
    }
    // Face and ear are skipped here, but the hair is still drawn because it shapes the head's
    // contour.
    if (silhouette_) {
      p_.fillCircle(s_.head, R + o() * 0.5f, sil_);
      p_.fillPolygon(jaw, sil_);
      if (!dome.empty()) p_.fillPolygon(dome, sil_);
      hair();
      return;
    }
    // All outlines go down before any fill. If each part were finished in turn, the jaw's outline
    // would cut across the skull.
    p_.fillCircle(s_.head, R + o(), c_.outline);
    p_.strokePolygon(jaw, {c_.outline, o() * 2});
    if (!dome.empty()) p_.strokePolygon(dome, {c_.outline, o() * 2});
    if (!dome.empty()) p_.fillPolygon(dome, c_.skin);
    p_.fillCircle(s_.head, R, c_.skinRim);
    const float dr = st_.rimWidth;
    // The skull gets the rim treatment of capsule() by hand, because the jaw's outline had to come
    // in between.
    p_.fillCircle(s_.head - light_ * dr, R - dr, c_.skin);
    p_.fillPolygon(jaw, c_.skin);
    // Ear.
    if (style != HairStyle::longHair) {
      const Vec2 ear = hp(-0.22f, -0.08f);
      // The ellipse is turned by the negated headAngle, because a positive headAngle leans the
      // head clockwise.
      p_.fillEllipse(ear, {0.2f * R + o() * 0.7f, 0.28f * R + o() * 0.7f}, c_.outline, -s_.headAngle);
      p_.fillEllipse(ear, {0.2f * R, 0.28f * R}, c_.skin.shade(-0.1f), -s_.headAngle);
    }
    // The face comes before the hair so that a fringe can fall over brow and eye.
    face();
    hair();
  }

  // Seen from the side, so one eye is drawn. Positions are in head radii, and line widths follow
  // the outline width, so a bolder style also gets bolder features. neckAndHead() does not call it
  // for a silhouette.
  void face() {
    const Face f = s_.face;
    const Color ink = c_.outline;
    const Color white = Color::hex(0xfbfbff);
    const float lw = o() * 0.9f;
    switch (f) {
      case Face::calm:
      case Face::fierce: {
        // Calm and fierce share the iris, the highlight and the drawing order; this flag picks the
        // outlines of eye, lid, brow and mouth.
        const bool angry = f == Face::fierce;
        const float R = d_.headRadius * k_;
        // Sclera, then a tall iris, then a heavy upper lid: no outline round the eye.
        const auto sclera = angry ? hpoly({{0.34f, 0.02f}, {0.86f, -0.06f}, {0.8f, -0.2f}, {0.62f, -0.27f}, {0.4f, -0.2f}})
                                  : hpoly({{0.34f, 0.08f}, {0.84f, 0.08f}, {0.84f, -0.12f}, {0.66f, -0.26f}, {0.4f, -0.2f}});
        p_.fillPolygon(sclera, white);
        // Iris, pupil and highlight are stacked in this order on the white, and the lid is drawn
        // after them so that it cuts off the top of the iris.
        const Vec2 iris = hp(0.7f, -0.1f);
        p_.fillEllipse(iris, {0.11f * R, 0.15f * R}, c_.eyes, -s_.headAngle);
        p_.fillEllipse(iris, {0.06f * R, 0.09f * R}, ink, -s_.headAngle);
        p_.fillCircle(hp(0.73f, -0.04f), 0.04f * R, white);
        const std::vector<Vec2> lid = angry ? hpoly({{0.26f, 0.1f}, {0.5f, 0.04f}, {0.9f, -0.07f}})
                                            : hpoly({{0.26f, 0.14f}, {0.55f, 0.12f}, {0.88f, 0.1f}});
        p_.polyline(lid, lw * 1.7f, ink);
        p_.line(hp(0.42f, -0.22f), hp(0.66f, -0.27f), lw * 0.6f, ink.withAlpha(0.6f));
        // Brow.
        p_.line(angry ? hp(0.26f, 0.34f) : hp(0.28f, 0.3f), angry ? hp(0.9f, 0.12f) : hp(0.86f, 0.27f), lw * 1.6f,
                c_.hairDark);
        if (angry) {
          // An open mouth: outline, dark inside, then a white strip along the upper edge for the
          // teeth.
          const auto mouth = hpoly({{0.6f, -0.55f}, {0.9f, -0.5f}, {0.86f, -0.78f}, {0.66f, -0.76f}});
          p_.strokePolygon(mouth, {ink, lw});
          p_.fillPolygon(mouth, Color::hex(0x5a1018));
          p_.fillPolygon(hpoly({{0.63f, -0.56f}, {0.88f, -0.52f}, {0.87f, -0.6f}, {0.64f, -0.63f}}), white);
        } else {
          p_.line(hp(0.62f, -0.64f), hp(0.84f, -0.6f), lw, ink);
        }
        break;
      }
      case Face::hurt: {
        // A three-point line whose tip points toward the face, read as an eye squeezed shut.
        const std::vector<Vec2> shut = hpoly({{0.34f, 0.08f}, {0.74f, -0.08f}, {0.36f, -0.2f}});
        p_.polyline(shut, lw * 1.3f, ink);
        p_.line(hp(0.28f, 0.36f), hp(0.86f, 0.2f), lw * 1.5f, c_.hairDark);
        const std::vector<Vec2> grit = hpoly({{0.56f, -0.66f}, {0.66f, -0.58f}, {0.74f, -0.68f}, {0.84f, -0.6f}});
        p_.polyline(grit, lw, ink);
        break;
      }
      case Face::dizzy: {
        const float R = d_.headRadius * k_;
        p_.strokeCircle(hp(0.6f, -0.05f), 0.18f * R, {ink, lw});
        p_.fillCircle(hp(0.62f, -0.03f), 0.06f * R, ink);
        const std::vector<Vec2> wob = hpoly({{0.55f, -0.64f}, {0.65f, -0.58f}, {0.75f, -0.66f}, {0.85f, -0.6f}});
        p_.polyline(wob, lw, ink);
        break;
      }
      case Face::ko: {
        p_.line(hp(0.42f, 0.1f), hp(0.78f, -0.22f), lw * 1.3f, ink);
        p_.line(hp(0.42f, -0.22f), hp(0.78f, 0.1f), lw * 1.3f, ink);
        const auto mouth = hpoly({{0.62f, -0.58f}, {0.84f, -0.56f}, {0.78f, -0.74f}});
        p_.fillPolygon(mouth, Color::hex(0x5a1018));
        break;
      }
    }
  }

  // The back part of long hair, reaching 2.9 head radii below the head's centre. draw() paints it
  // first so that the body hides its front; hair() adds the cap over the skull later.
  void mane() {
    const auto back = hpoly({{-0.1f, 1.0f}, {-1.1f, 0.75f}, {-1.55f, -0.4f}, {-1.85f, -2.2f}, {-1.45f, -2.0f},
                             {-1.35f, -2.9f}, {-0.95f, -2.2f}, {-0.6f, -2.6f}, {-0.45f, -1.3f}, {-0.1f, -0.6f}});
    flat(back, hairPaint());
  }

  // Used twice in a figure: the rear horn from draw() before the body, the front one from hair()
  // after the face. The gradient goes from dark at the root to light at the tip.
  void horn(bool front) {
    Paint p = silhouette_ ? sil_ : Paint::linear(hp(0, 0.9f), hp(0, 2.1f), c_.hair.shade(-0.15f), c_.hair.shade(0.4f));
    if (front)
      flat(hpoly({{0.52f, 0.78f}, {0.86f, 1.3f}, {0.72f, 2.05f}, {0.52f, 1.38f}, {0.12f, 0.96f}}), p);
    else
      flat(hpoly({{-0.18f, 1.0f}, {-0.55f, 1.45f}, {-1.05f, 1.95f}, {-0.82f, 1.3f}, {-0.62f, 0.82f}}), p);
  }

  // The skull has radius 1 in these coordinates, so points further out stand clear of it: the
  // tallest flame tip is 2.75 radii above the centre. In silhouette mode the polygons still
  // appear, painted with the silhouette's paint by flat().
  void hair() {
    const Paint hairFill = hairPaint();
    switch (pal_.hairStyle) {
      case HairStyle::spiky:
        flat(hpoly({{0.78f, 0.55f}, {1.1f, 0.98f}, {0.58f, 1.0f}, {0.8f, 1.78f}, {0.22f, 1.18f}, {0.08f, 2.1f},
                    {-0.25f, 1.18f}, {-0.92f, 1.9f}, {-0.72f, 0.88f}, {-1.7f, 1.22f}, {-1.02f, 0.36f},
                    {-1.75f, 0.12f}, {-1.0f, -0.22f}, {-1.38f, -0.72f}, {-0.7f, -0.62f}, {-0.36f, -0.2f},
                    {0.0f, 0.45f}, {0.45f, 0.5f}}),
             hairFill);
        // A separate forelock over the main shape, so its own outline sets it apart from the
        // spikes behind it.
        flat(hpoly({{0.3f, 0.95f}, {0.98f, 0.78f}, {1.06f, 0.22f}, {0.8f, 0.5f}, {0.64f, 0.2f}, {0.5f, 0.6f}}),
             hairFill);
        break;
      case HairStyle::flame:
        flat(hpoly({{0.86f, 0.42f}, {0.56f, 0.76f}, {0.95f, 1.55f}, {0.45f, 1.36f}, {0.48f, 2.45f}, {0.05f, 1.52f},
                    {-0.2f, 2.75f}, {-0.42f, 1.45f}, {-0.9f, 2.35f}, {-0.82f, 1.2f}, {-1.4f, 1.75f},
                    {-1.06f, 0.55f}, {-1.22f, 0.0f}, {-0.82f, -0.5f}, {-0.36f, -0.15f}, {0.05f, 0.5f},
                    {0.5f, 0.4f}}),
             hairFill);
        break;
      case HairStyle::longHair:
        flat(hpoly({{0.92f, 0.32f}, {0.98f, 0.8f}, {0.62f, 1.14f}, {0.0f, 1.26f}, {-0.66f, 1.1f}, {-1.12f, 0.6f},
                    {-1.22f, -0.1f}, {-0.92f, -0.55f}, {-0.42f, -0.12f}, {0.1f, 0.55f}, {0.5f, 0.56f},
                    {0.7f, 0.16f}}),
             hairFill);
        break;
      case HairStyle::mohawk:
        flat(hpoly({{0.62f, 0.82f}, {0.74f, 1.42f}, {0.32f, 1.14f}, {0.22f, 1.92f}, {-0.15f, 1.2f}, {-0.45f, 1.98f},
                    {-0.62f, 1.05f}, {-1.02f, 1.62f}, {-0.96f, 0.7f}, {-1.34f, 0.9f}, {-1.02f, 0.28f},
                    {-0.76f, 0.56f}, {-0.2f, 0.96f}, {0.3f, 0.92f}}),
             hairFill);
        break;
      case HairStyle::bald:
        // A bald head gets just a highlight, so its silhouette is the bare skull and jaw.
        if (!silhouette_) p_.fillEllipse(hp(0.05f, 0.66f), {0.5f, 0.22f}, Color::white().withAlpha(0.35f),
                                         -s_.headAngle + 10);
        break;
      case HairStyle::dome:
        flat(hpoly({{0.52f, 0.86f}, {-0.2f, 1.4f}, {-1.05f, 1.42f}, {-1.62f, 0.78f}, {-1.35f, 0.62f},
                    {-0.4f, 0.98f}, {0.38f, 0.62f}}),
             hairFill);
        if (!silhouette_) {
          const float R = d_.headRadius * k_;
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R + o(), c_.outline);
          p_.fillCircle(hp(0.6f, 0.58f), 0.2f * R, c_.hairLight);
          p_.fillCircle(hp(0.64f, 0.64f), 0.07f * R, Color::white().withAlpha(0.8f));
        }
        break;
      case HairStyle::horns:
        // The rear horn is already behind the head by now; see draw().
        horn(true);
        break;
      case HairStyle::topknot: {
        flat(hpoly({{0.8f, 0.6f}, {0.5f, 0.93f}, {0.0f, 1.05f}, {-0.55f, 0.95f}, {-0.85f, 0.6f}}), hairFill);
        const float R = d_.headRadius * k_;
        const Vec2 bun = hp(-0.25f, 1.22f);
        // The bun is a circle and does not pass through flat(), so it needs its own silhouette
        // branch.
        if (silhouette_) {
          p_.fillCircle(bun, 0.45f * R, sil_);
        } else {
          p_.fillCircle(bun, 0.45f * R + o(), c_.outline);
          p_.fillCircle(bun, 0.45f * R, hairFill);
        }
        // Headband with its tails.
        flat(hpoly({{-0.95f, 0.42f}, {-1.8f, 0.12f}, {-1.68f, -0.38f}, {-0.95f, 0.2f}}), c_.trim);
        // The band's corners lie on the skull's edge, as 0.955 squared plus 0.3 squared is about
        // 1; it spans the head without sticking out.
        flat(hpoly({{0.955f, 0.3f}, {0.79f, 0.62f}, {-0.79f, 0.62f}, {-0.955f, 0.3f}}), c_.trim);
        break;
      }
    }
  }

  // --- Ki in the hands ---
  void orb(double time) {
    // Nothing is drawn at or below 0.01; without this check an uncharged fighter would still show
    // an orb of radius 0.5.
    if (silhouette_ || s_.orb <= 0.01f) return;
    const Vec2 c = (s_.hand[0] + s_.hand[1]) * 0.5f;
    const float shimmer = 1 + 0.08f * static_cast<float>(std::sin(time * 2 * kPi * 9));
    // The radius grows from 0.5 with almost no charge to 2 at full charge, and the shimmer varies
    // it by 8 percent either way. The glow reaches three times as far and the white core fills 0.6
    // of it.
    const float r = (0.5f + 1.5f * s_.orb) * shimmer;
    p_.glow(c, {r * 3.0f, r * 3.0f}, c_.aura.withAlpha(0.8f));
    p_.fillCircle(c, r, Paint(c_.aura.shade(0.3f)).additive());
    p_.fillCircle(c, r * 0.6f, Color::white());
  }
  void palmGlow(double time) {
    if (silhouette_) return;
    for (std::size_t i = 0; i < 2; ++i) {
      // The glow starts at 0.6, after the hand has switched to an open palm at 0.5. From there it
      // grows from nothing to full size: open 0.8 gives a = 0.5 and a glow of 1.1 before flicker.
      if (s_.open[i] < 0.6f) continue;
      const float a = (s_.open[i] - 0.6f) / 0.4f;
      // Adding the hand's index to the phase keeps the two palms from flickering in step.
      const float flicker = 1 + 0.1f * static_cast<float>(std::sin(time * 2 * kPi * 11 + static_cast<double>(i)));
      p_.glow(s_.hand[i], Vec2{2.2f, 2.2f} * (a * flicker), c_.aura.withAlpha(0.75f));
    }
  }

  // The painter, skeleton, dimensions, palette and colours are references and must outlive the
  // Fig, which holds for the two functions below because they draw before returning.
  Painter& p_;
  const Skeleton& s_;
  const BodyDims& d_;
  const FighterPalette& pal_;
  const FigureColors& c_;
  // A copy, because drawSilhouette passes a temporary style that is gone once the constructor
  // returns.
  FigureStyle st_;
  Vec2 light_{0, 1};
  float k_ = 1;
  bool silhouette_ = false;
  Paint sil_;
};

}  // namespace

// Derives the rim and hair tones from the palette's base colours, so changing one palette entry
// keeps its highlight and shadow in step.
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
  // The outline colour does not matter here, since the silhouette paths paint with one colour; the
  // object is needed because Fig keeps a reference to it.
  FigureColors colors = figureColors(palette, 0);
  Fig fig(painter, skeleton, dims, palette, colors, {});
  fig.setSilhouette(color, additive);
  // Time drives just the orb and the palm glow, and both return early for a silhouette, so 0 will
  // do.
  fig.draw(0);
}

}  // namespace tempest::look
