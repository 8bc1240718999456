/*
 * Turns a clip name and a time into joint positions for the fighter figure. resolveClip settles
 * which clip a state shows, clipPose samples that clip's key poses at normalised time,
 * evaluatePose layers on motion driven by game time, and solveSkeleton converts the resulting
 * angles and the lengths from dimsFor into points. Nothing is remembered between calls: the key
 * poses and names are constants, so equal inputs give equal poses. Many clips start from the guard
 * pose and return to it, which lets one state follow another without a visible jump.
 */
#include "look/FighterPose.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/tween/Ease.h"

namespace tempest::look {

namespace {

// Indexed by the value of PoseClip, and clipFromName casts an index straight back to the enum, so
// the order here must follow the enum. The assertion below compares the lengths alone: two swapped
// names would still compile and show the wrong clips.
constexpr std::string_view kClipNames[] = {
    "idle",   "attack1", "attack2",     "attack3",    "block",           "hit",              "stun",
    "charge", "blast_right", "blast_left", "ultimate_charge", "ultimate_release", "flash_strike", "death",
};
static_assert(std::size(kClipNames) == static_cast<std::size_t>(PoseClip::count));

// --- key poses (pose space: +x forward, angles in degrees) ---

// Hovering guard: fists before the chin, front knee raised, toes hanging.
constexpr PoseKey kGuard{.torso = 6, .head = -2, .frontArm = {55, 95}, .backArm = {40, 105},
                         .frontLeg = {28, 50}, .backLeg = {-6, 28}};
// Flying toward the facing side: tipped forward, arms and legs streaming back.
constexpr PoseKey kFlyToward{.pitch = 20, .torso = 8, .head = -12, .frontArm = {18, 50}, .backArm = {-22, 40},
                             .frontLeg = {-8, 38}, .backLeg = {-30, 22}};
// Flying away: leaning back, guard held high, knees up.
constexpr PoseKey kFlyAway{.pitch = -12, .torso = -4, .head = 6, .frontArm = {75, 85}, .backArm = {58, 100},
                           .frontLeg = {48, 70}, .backLeg = {22, 48}};

// The front elbow folds from the guard's 95 to 125 while the upper arm drops from 55 to 42, which
// draws the fist back before the jab.
constexpr PoseKey kJabChamber{.torso = 3, .head = -2, .frontArm = {42, 125}, .backArm = {40, 105},
                              .frontLeg = {30, 50}, .backLeg = {-8, 28}};
// A straight arm at 92, just above horizontal. The torso's lean of 16 moves the shoulder but does
// not tilt the arm, because limb angles are not relative to the torso.
constexpr PoseKey kJab{.offset = {0.9f, 0}, .torso = 16, .head = -4, .frontArm = {92, 0}, .backArm = {35, 118},
                       .frontLeg = {36, 42}, .backLeg = {-18, 24}, .face = Face::fierce};

constexpr PoseKey kCrossChamber{.torso = 0, .head = -2, .frontArm = {62, 100}, .backArm = {28, 132},
                                .frontLeg = {30, 50}, .backLeg = {-8, 28}};
// The pitch of 4 turns the arm along with the rest of the figure, so the punching arm's 100 ends
// up at 96 from straight down.
constexpr PoseKey kCross{.offset = {1.2f, 0.1f}, .pitch = 4, .torso = 22, .head = -5, .frontArm = {8, 128},
                         .backArm = {100, 0}, .frontLeg = {40, 45}, .backLeg = {-26, 20}, .face = Face::fierce};

constexpr PoseKey kKickChamber{.torso = -8, .head = 2, .frontArm = {50, 100}, .backArm = {22, 92},
                               .frontLeg = {95, 125}, .backLeg = {-6, 30}};
// A side kick to the midriff, where the fight's kick hit box sits (about 6 above the
// feet); the foot reaches 11 in front of the body centre.
constexpr PoseKey kKick{.offset = {2.4f, 0.3f}, .pitch = -4, .torso = -24, .head = 8, .frontArm = {25, 72},
                        .backArm = {-32, 52}, .frontLeg = {84, 0}, .backLeg = {-18, 26}, .frontToes = -72,
                        .face = Face::fierce};

constexpr PoseKey kBlock{.offset = {-0.3f, 0}, .torso = -6, .head = 14, .frontArm = {100, 122},
                         .backArm = {84, 132}, .frontLeg = {62, 98}, .backLeg = {16, 62}, .face = Face::fierce};

constexpr PoseKey kRecoil{.offset = {-1.3f, 0.4f}, .pitch = -8, .torso = -16, .head = -16, .frontArm = {118, 30},
                          .backArm = {-35, 22}, .frontLeg = {46, 20}, .backLeg = {26, 30}, .face = Face::hurt};
constexpr PoseKey kRecoilEase{.offset = {-0.8f, 0.2f}, .pitch = -6, .torso = -10, .head = -10, .frontArm = {90, 60},
                              .backArm = {12, 62}, .frontLeg = {40, 40}, .backLeg = {10, 34}, .face = Face::hurt};

// Torso and head angles add up: 24 + 32 puts the head 56 degrees forward, and the pitch of 4 makes
// it 60 in the solved skeleton.
constexpr PoseKey kStun{.offset = {0, -0.4f}, .pitch = 4, .torso = 24, .head = 32, .frontArm = {8, 15},
                        .backArm = {-4, 20}, .frontLeg = {12, 25}, .backLeg = {-8, 18}, .face = Face::dizzy};

constexpr PoseKey kCharge{.torso = -8, .head = -14, .frontArm = {-30, 72}, .backArm = {-36, 76},
                          .frontLeg = {34, 78}, .backLeg = {-24, 56}, .face = Face::fierce};

constexpr PoseKey kBlastBackWind{.torso = 0, .head = -2, .frontArm = {55, 95}, .backArm = {18, 125},
                                 .frontLeg = {28, 50}, .backLeg = {-6, 28}, .backOpen = 0.5f};
constexpr PoseKey kBlastBack{.offset = {0.6f, 0}, .torso = 18, .head = -4, .frontArm = {28, 112}, .backArm = {96, 2},
                             .frontLeg = {36, 44}, .backLeg = {-20, 24}, .backOpen = 1, .face = Face::fierce};
constexpr PoseKey kBlastFrontWind{.torso = 0, .head = -2, .frontArm = {20, 125}, .backArm = {40, 105},
                                  .frontLeg = {28, 50}, .backLeg = {-6, 28}, .frontOpen = 0.5f};
constexpr PoseKey kBlastFront{.offset = {0.6f, 0}, .torso = 16, .head = -4, .frontArm = {94, 2}, .backArm = {30, 115},
                              .frontLeg = {36, 44}, .backLeg = {-20, 24}, .frontOpen = 1, .face = Face::fierce};

constexpr PoseKey kUltCharge{.pitch = -4, .torso = 4, .head = -6, .frontArm = {-55, 30}, .backArm = {-60, 35},
                             .frontLeg = {50, 85}, .backLeg = {-15, 45}, .frontOpen = 0.7f, .backOpen = 0.7f,
                             .orb = 0.45f, .face = Face::fierce};
// Differs from kUltCharge by a few degrees and by the orb, which grows from 0.45 to 1 between the
// two keys.
constexpr PoseKey kUltChargeFull{.pitch = -5, .torso = 2, .head = -8, .frontArm = {-57, 28}, .backArm = {-62, 33},
                                 .frontLeg = {52, 88}, .backLeg = {-16, 46}, .frontOpen = 0.7f, .backOpen = 0.7f,
                                 .orb = 1, .face = Face::fierce};
constexpr PoseKey kUltRelease{.offset = {0.6f, 0}, .pitch = 6, .torso = 18, .head = -6, .frontArm = {98, 0},
                              .backArm = {94, 6}, .frontLeg = {40, 45}, .backLeg = {-28, 12}, .frontOpen = 1,
                              .backOpen = 1, .face = Face::fierce};

// The first key of the flash strike, with no guard before it, so the arms are already overhead
// when the clip starts.
constexpr PoseKey kSmashRaise{.offset = {0, 0.8f}, .torso = -14, .head = -8, .frontArm = {172, 25},
                              .backArm = {165, 30}, .frontLeg = {55, 90}, .backLeg = {10, 70}, .face = Face::fierce};
constexpr PoseKey kSmash{.offset = {1.2f, -0.6f}, .pitch = 14, .torso = 32, .head = 0, .frontArm = {75, 0},
                         .backArm = {70, 6}, .frontLeg = {30, 40}, .backLeg = {-20, 30}, .face = Face::fierce};

// Belongs to no clip: evaluatePose shows it in place of the clip while the dash flag is set.
constexpr PoseKey kDash{.pitch = 62, .torso = 8, .head = -20, .frontArm = {-45, 15}, .backArm = {-55, 20},
                        .frontLeg = {-25, 20}, .backLeg = {-40, 30}, .face = Face::fierce};

constexpr PoseKey kFalling{.offset = {-1, -1}, .pitch = -55, .torso = -18, .head = -20, .frontArm = {150, 15},
                           .backArm = {120, 25}, .frontLeg = {45, 30}, .backLeg = {25, 45}, .face = Face::ko};
// Lying on the back; lowered so the body rests where the upright capsule's foot is.
constexpr PoseKey kLying{.offset = {-1.5f, -5.6f}, .pitch = -90, .torso = 0, .head = 4, .frontArm = {165, 10},
                         .backArm = {150, 12}, .frontLeg = {8, 12}, .backLeg = {-4, 18}, .face = Face::ko};

// One stop on a clip's timeline. The first key's ease goes unread, since no earlier key moves into
// it.
struct Key {
  float t;  // normalised time at which the pose is reached
  PoseKey pose;
  Ease ease;  // how the previous key moves into this one
};

// Finds the pair of keys around t and blends them with the later key's ease. The list must not be
// empty and its times must rise. Before the first key and after the last one the nearest pose is
// held. For the jab at t = 0.2, between keys at 0.1 and 0.3, the fraction is 0.1 / 0.2 = 0.5,
// which outCubic then shapes.
PoseKey sample(std::initializer_list<Key> keys, float t) {
  const Key* prev = keys.begin();
  if (t <= prev->t) return prev->pose;
  for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
    if (t <= k->t) {
      const float span = k->t - prev->t;
      const float u = span > 0 ? (t - prev->t) / span : 1.0f;
      return blend(prev->pose, k->pose, evaluateEase(k->ease, u));
    }
    prev = k;
  }
  return prev->pose;
}

// Key times given in seconds of a 0.3 s throw, stretched over longer states so the
// hand is out at 0.2 s, when the blast leaves it.
float throwTime(float seconds, double stateLength) {
  // A state of 0.6 s puts the 0.18 s key at 0.3, while one of 0.3 s puts it at 0.6. Shorter states
  // count as 0.3 s, so the throw keys keep their rising order, and the cap of 0.99 keeps them
  // before the closing key at 1.
  const double len = std::max(stateLength, 0.3);
  return static_cast<float>(std::min(seconds / len, 0.99));
}

// A sine from -1 to 1 whose phase is counted in whole cycles, so 0.25 runs a quarter period ahead.
// The division is done in double because t is running game time: in float, the short tremble
// periods would turn coarse as t grows.
float wave(double t, double period, double phase = 0) {
  return static_cast<float>(std::sin((t / period + phase) * 2.0 * kPi));
}

// Unit vector for an angle measured from straight down: 0 gives (0, -1), 90 gives (1, 0) and 180
// gives (0, 1).
Vec2 dir(float degreesFromDown) {
  const float r = degreesFromDown * kDeg2Rad;
  return {std::sin(r), -std::cos(r)};
}

// Positive angles turn counterclockwise with y up, the opposite sense to a pose's pitch, so the
// caller negates the pitch.
Vec2 rotate(Vec2 p, float degreesCcw) {
  const float r = degreesCcw * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

bool contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

}  // namespace

// PoseClip::count and values beyond it give an empty view. Other results point at string literals,
// so they stay valid for the whole run.
std::string_view clipName(PoseClip clip) {
  const auto i = static_cast<std::size_t>(clip);
  return i < std::size(kClipNames) ? kClipNames[i] : std::string_view{};
}

// The comparison is case-sensitive: "Block" is not found here and is left to the word search in
// resolveClip.
std::optional<PoseClip> clipFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kClipNames); ++i)
    if (kClipNames[i] == name) return static_cast<PoseClip>(i);
  return std::nullopt;
}

// Exact names are tried on both strings before any guessing, so an exact state name beats a mere
// hint in the clip: clip "punch" with state "block" gives block. In the guessing stage all the
// words are tried on the clip first, then on the state name.
PoseClip resolveClip(std::string_view clip, std::string_view stateName) {
  if (auto c = clipFromName(clip)) return *c;
  if (auto c = clipFromName(stateName)) return *c;
  // Guesses from the words a state machine's author would use. Order matters:
  // "kick" before "ki", "ultimate" before "charge", "flash" before "attack".
  for (std::string_view raw : {clip, stateName}) {
    if (raw.empty()) continue;
    std::string lower(raw);
    // std::tolower is undefined for negative values, and a plain char can be negative, hence the
    // cast to unsigned char first.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string_view s = lower;
    if (contains(s, "die") || contains(s, "dead") || contains(s, "death")) return PoseClip::death;
    if (contains(s, "stun")) return PoseClip::stun;
    if (contains(s, "hit")) return PoseClip::hit;
    if (contains(s, "block") || contains(s, "guard")) return PoseClip::block;
    if (contains(s, "flash")) return PoseClip::flashStrike;
    if (contains(s, "ultimate") || contains(s, "beam"))
      return contains(s, "end") || contains(s, "release") || contains(s, "fire") ? PoseClip::ultimateRelease
                                                                                 : PoseClip::ultimateCharge;
    // The digit is tested before the general word "attack" further down, so "attack_3" becomes the
    // kick and not the jab.
    if (contains(s, "kick") || contains(s, "third") || contains(s, "3")) return PoseClip::attack3;
    // Must stay ahead of the next test: "ki_left" also contains "ki" and would otherwise throw
    // with the back hand. A blast that names no side falls through to blastRight.
    if (contains(s, "left")) return PoseClip::blastLeft;
    if (contains(s, "right") || contains(s, "blast") || contains(s, "ki")) return PoseClip::blastRight;
    if (contains(s, "power") || contains(s, "charg")) return PoseClip::charge;
    if (contains(s, "second") || contains(s, "2")) return PoseClip::attack2;
    if (contains(s, "attack") || contains(s, "punch") || contains(s, "first") || contains(s, "1"))
      return PoseClip::attack1;
  }
  return PoseClip::idle;
}

// clipPose gives each of these clips one fixed pose, so wrapping their time does not change the
// result. A looping clip with several keys would need equal first and last poses, or it would jump
// at the wrap.
bool clipLoops(PoseClip clip) {
  return clip == PoseClip::idle || clip == PoseClip::stun || clip == PoseClip::charge ||
         clip == PoseClip::ultimateRelease;
}

// Angles are mixed as plain numbers and do not take the shorter way round: going from 172 to 75
// passes through 123.5, which swings the arm down in front of the body. Key poses therefore have
// to be written with the wanted direction of travel in mind.
PoseKey blend(const PoseKey& a, const PoseKey& b, float t) {
  const auto mix = [t](float x, float y) { return x + (y - x) * t; };
  const auto limb = [&](Limb x, Limb y) { return Limb{mix(x.upper, y.upper), mix(x.lower, y.lower)}; };
  PoseKey r;
  r.offset = a.offset + (b.offset - a.offset) * t;
  r.pitch = mix(a.pitch, b.pitch);
  r.torso = mix(a.torso, b.torso);
  r.head = mix(a.head, b.head);
  r.frontArm = limb(a.frontArm, b.frontArm);
  r.backArm = limb(a.backArm, b.backArm);
  r.frontLeg = limb(a.frontLeg, b.frontLeg);
  r.backLeg = limb(a.backLeg, b.backLeg);
  r.frontOpen = mix(a.frontOpen, b.frontOpen);
  r.backOpen = mix(a.backOpen, b.backOpen);
  r.orb = mix(a.orb, b.orb);
  r.frontToes = mix(a.frontToes, b.frontToes);
  // A face cannot be mixed, so it switches at the halfway value of the eased t. With outCubic that
  // comes after about a fifth of the span, so the expression changes early in a strike.
  r.face = t < 0.5f ? a.face : b.face;
  return r;
}

// Negative time counts as 0. A time of 1.25 becomes 0.25 for a looping clip and 1 for the others,
// which then hold their last key.
PoseKey clipPose(PoseClip clip, double t, double stateLength) {
  double nt = std::max(t, 0.0);
  nt = clipLoops(clip) ? nt - std::floor(nt) : std::min(nt, 1.0);
  const auto u = static_cast<float>(nt);
  switch (clip) {
    case PoseClip::attack1:
      // Listing kJab twice, at 0.3 and 0.55, is what holds the arm out. The ease between two equal
      // poses has no effect. The cross, the kick, the blasts and the smash hold their poses the
      // same way.
      return sample({{0, kGuard, Ease::linear},
                     {0.1f, kJabChamber, Ease::outQuad},
                     {0.3f, kJab, Ease::outCubic},
                     {0.55f, kJab, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::attack2:
      return sample({{0, kGuard, Ease::linear},
                     {0.1f, kCrossChamber, Ease::outQuad},
                     {0.3f, kCross, Ease::outCubic},
                     {0.55f, kCross, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::attack3:
      return sample({{0, kGuard, Ease::linear},
                     {0.14f, kKickChamber, Ease::outQuad},
                     {0.33f, kKick, Ease::outCubic},
                     {0.6f, kKick, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::block:
      // The last key is at 0.15, so the block is held from there to the end of the state and does
      // not go back to the guard.
      return sample({{0, kGuard, Ease::linear}, {0.15f, kBlock, Ease::outCubic}}, u);
    case PoseClip::hit:
      return sample({{0, kGuard, Ease::linear},
                     {0.12f, kRecoil, Ease::outCubic},
                     {0.45f, kRecoilEase, Ease::inOutQuad},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::stun:
      return kStun;
    case PoseClip::charge:
      return kCharge;
    case PoseClip::blastRight:
      // The hand is fully out from 0.18 s to 0.26 s, which brackets the moment of release. In a
      // 0.3 s state the keys fall at about 0.27, 0.6 and 0.87.
      return sample({{0, kGuard, Ease::linear},
                     {throwTime(0.08f, stateLength), kBlastBackWind, Ease::outQuad},
                     {throwTime(0.18f, stateLength), kBlastBack, Ease::outCubic},
                     {throwTime(0.26f, stateLength), kBlastBack, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::blastLeft:
      return sample({{0, kGuard, Ease::linear},
                     {throwTime(0.08f, stateLength), kBlastFrontWind, Ease::outQuad},
                     {throwTime(0.18f, stateLength), kBlastFront, Ease::outCubic},
                     {throwTime(0.26f, stateLength), kBlastFront, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::ultimateCharge:
      return sample({{0, kGuard, Ease::linear}, {0.25f, kUltCharge, Ease::outCubic}, {1, kUltChargeFull, Ease::linear}},
                    u);
    case PoseClip::ultimateRelease:
      return kUltRelease;
    case PoseClip::flashStrike:
      return sample({{0, kSmashRaise, Ease::linear},
                     {0.3f, kSmash, Ease::inCubic},
                     {0.65f, kSmash, Ease::linear},
                     {1, kGuard, Ease::inOutQuad}},
                    u);
    case PoseClip::death:
      // Begins in the recoil without a guard key. The bounce ease moves the body part of the way
      // back toward kFalling before it settles, and kLying is then held.
      return sample({{0, kRecoil, Ease::linear}, {0.3f, kFalling, Ease::outQuad}, {1, kLying, Ease::outBounce}}, u);
    // Both fall through to the guard. Naming them, with no default label, lets the compiler warn
    // when a new clip has no case.
    case PoseClip::idle:
    case PoseClip::count:
      break;
  }
  return kGuard;
}

// Starts at 0, peaks at 0.5 units after 0.375 s and is lowest at 1.125 s.
float hoverBob(double t) { return kHoverAmplitude * wave(t, kHoverPeriod); }

// Takes the clip's pose and adds motion chosen by the clip. The additions run on game time and not
// on state time, so their phase carries on when the state restarts.
PoseKey evaluatePose(const PoseInput& in) {
  const double t = in.time;
  // A dash overrides everything else: clip, lean and hover are ignored, and the figure shakes 20
  // times a second by 0.15 units.
  if (in.dashing) {
    PoseKey p = kDash;
    p.offset.y += 0.15f * wave(t, 0.05);
    return p;
  }
  PoseKey p = clipPose(in.clip, in.normalizedTime, in.stateLength);
  switch (in.clip) {
    case PoseClip::idle: {
      // Clamped because blend extrapolates outside 0..1. A lean of 0.5 gives a pitch of 10,
      // halfway from the guard's 0 to the 20 of kFlyToward.
      const float lean = std::clamp(in.lean, -1.0f, 1.0f);
      if (lean > 0) p = blend(p, kFlyToward, lean);
      if (lean < 0) p = blend(p, kFlyAway, -lean);
      // Limbs drift with the hover, a little behind it, so the figure breathes.
      const float drift = wave(t, kHoverPeriod, -0.15);
      // The drift trails the bob by 0.15 of a period, 0.225 s. These are additions in degrees made
      // after the lean, so they keep their size at any lean.
      p.frontArm.upper += 3 * drift;
      p.backArm.upper += 2 * drift;
      p.frontLeg.lower += 6 * drift;
      p.backLeg.lower += 4 * drift;
      p.offset.y += hoverBob(t);
      break;
    }
    case PoseClip::stun:
      // The sideways shift runs a quarter cycle ahead of the pitch, so the body circles instead of
      // rocking on a line. The head nods twice per sway.
      p.pitch += 6 * wave(t, 1.1);
      p.offset.x += 0.35f * wave(t, 1.1, 0.25);
      p.head += 6 * wave(t, 0.55);
      p.offset.y += hoverBob(t) * 0.6f;
      break;
    case PoseClip::charge:
    case PoseClip::ultimateRelease:
    case PoseClip::ultimateCharge:
      // Straining: a fine tremble instead of the hover.
      p.offset.x += 0.09f * wave(t, 1.0 / 19.0);
      // At 19 and 23 shakes a second the two axes come back into step just once a second, so the
      // tremble shows no short repeating pattern.
      p.offset.y += 0.07f * wave(t, 1.0 / 23.0, 0.3);
      break;
    // No bob is added, so the body comes to rest at the height set by kLying.
    case PoseClip::death:
      break;
    default:
      // Strikes, blocks, hits and blasts ride the same bob as idle, so entering them from idle
      // causes no step in height.
      p.offset.y += hoverBob(t);
      break;
  }
  return p;
}

// The builds change thicknesses, head and neck, and leave the bone lengths at their defaults.
// Reach still varies a little through the fist: forearm plus half a fist is 3.5 for slim, 3.56 for
// normal and 3.7 for heavy.
BodyDims dimsFor(Build build) {
  BodyDims d;
  switch (build) {
    case Build::slim:
      d.chestHalf = 2.3f;
      d.waistHalf = 1.5f;
      d.armRadius = 0.8f;
      d.legRadius = 1.02f;
      d.fist = 1.0f;
      d.headRadius = 2.2f;
      break;
    case Build::heavy:
      d.chestHalf = 3.3f;
      d.waistHalf = 2.5f;
      d.armRadius = 1.25f;
      d.legRadius = 1.45f;
      d.fist = 1.4f;
      d.headRadius = 2.2f;
      d.neck = 0.3f;
      break;
    case Build::normal:
      break;
  }
  return d;
}

// Works in two passes: joints are chained outward from the pelvis with no pitch, then all of them
// go through one rotation and shift. That second step is rigid, so bone lengths are kept. A new
// joint has to be added to both passes.
Skeleton solveSkeleton(const PoseKey& pose, const BodyDims& dims) {
  const float k = dims.scale;
  Skeleton s;
  const Vec2 pelvis{0, dims.pelvisY * k};
  // dir measures from straight down, so 180 is up and subtracting the lean tips the axis forward:
  // a lean of 10 gives about (0.17, 0.98).
  const Vec2 up = dir(180 - pose.torso);  // the torso's axis, pelvis to neck
  const Vec2 ahead{up.y, -up.x};     // perpendicular, toward the facing side
  s.pelvis = pelvis;
  s.neck = pelvis + up * (dims.torso * k);
  const Vec2 headUp = dir(180 - (pose.torso + pose.head));
  s.head = s.neck + headUp * ((dims.neck + dims.headRadius) * k);
  const Vec2 shoulderBase = s.neck - up * (dims.shoulderDrop * k);
  s.shoulder = {shoulderBase + ahead * (0.25f * k), shoulderBase - ahead * (0.25f * k)};
  const Limb arms[2] = {pose.frontArm, pose.backArm};
  for (int i = 0; i < 2; ++i) {
    s.elbow[i] = s.shoulder[i] + dir(arms[i].upper) * (dims.upperArm * k);
    // The elbow bend is added, folding the forearm up: the guard's 55 + 95 points it at 150. The
    // hand lies half a fist beyond the forearm's end.
    s.hand[i] = s.elbow[i] + dir(arms[i].upper + arms[i].lower) * ((dims.foreArm + dims.fist * 0.5f) * k);
  }
  s.hip = {pelvis + ahead * (0.35f * k), pelvis - ahead * (0.35f * k)};
  const Limb legs[2] = {pose.frontLeg, pose.backLeg};
  for (int i = 0; i < 2; ++i) {
    s.knee[i] = s.hip[i] + dir(legs[i].upper) * (dims.thigh * k);
    // The knee bend is subtracted, the reverse of the elbow, so the shin folds back: the guard's
    // 28 - 50 gives -22.
    const float shin = legs[i].upper - legs[i].lower;
    s.foot[i] = s.knee[i] + dir(shin) * (dims.shin * k);
    // With a vertical shin the foot points 80 from down, slightly below level. For the kick, 84 +
    // 80 - 72 = 92, so the foot nearly continues the leg.
    s.toe[i] = s.foot[i] + dir(shin + 80 + (i == 0 ? pose.frontToes : 0)) * (dims.foot * k);
  }
  // Whole-figure pitch about the body centre (positive tips forward: clockwise),
  // then the shift.
  const float turn = -pose.pitch;
  // Rotation comes before the shift, so the offset stays in unturned axes: kLying's -5.6 is
  // straight down even though the figure is turned by 90 degrees.
  const auto place = [&](Vec2 p) { return rotate(p, turn) + pose.offset; };
  s.pelvis = place(s.pelvis);
  s.neck = place(s.neck);
  s.head = place(s.head);
  for (int i = 0; i < 2; ++i) {
    s.shoulder[i] = place(s.shoulder[i]);
    s.elbow[i] = place(s.elbow[i]);
    s.hand[i] = place(s.hand[i]);
    s.hip[i] = place(s.hip[i]);
    s.knee[i] = place(s.knee[i]);
    s.foot[i] = place(s.foot[i]);
    s.toe[i] = place(s.toe[i]);
  }
  // The pitch is included, so these angles agree with the joints placed above.
  s.torsoAngle = pose.torso + pose.pitch;
  s.headAngle = pose.torso + pose.head + pose.pitch;
  // blend can leave 0..1 when its t does, so the hand and orb values are limited here. Joint
  // angles are left unlimited.
  s.open = {std::clamp(pose.frontOpen, 0.0f, 1.0f), std::clamp(pose.backOpen, 0.0f, 1.0f)};
  s.orb = std::clamp(pose.orb, 0.0f, 1.0f);
  s.face = pose.face;
  return s;
}

// Measured to the hand joint and including the pose's offset, so a lunge counts toward the reach.
float handReach(const Skeleton& s) { return std::max(s.hand[0].x, s.hand[1].x); }

// The ankles are included because a foot can point backward, which leaves the toe behind the
// ankle.
float footReach(const Skeleton& s) {
  return std::max({s.toe[0].x, s.toe[1].x, s.foot[0].x, s.foot[1].x});
}

}  // namespace tempest::look
