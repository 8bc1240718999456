// The fighter figure's pose: which key poses a state shows and how they blend, and the
// skeleton they give. Pure functions of their inputs: no engine, no drawing.
//
// Pose space: the figure's own frame, in arena units, origin at the body centre (the
// middle of the body capsule), +x the way the figure faces, +y up. The renderer maps
// +x onto the object's local −x, which is the facing of a fighter (rotation 0 faces
// −x; turned 180° about y it faces +x).
//
// A state shows a clip: a few key poses at points of the state's normalised time,
// each reached with its own easing, so attacks snap out in the first third and
// recover slowly. Idle hovers with a bob of 1 unit every 1.5 s whatever the state's
// time, so the bob never jumps when the state changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/Math.h"

namespace tempest::look {

// What a state looks like. The animator controller names it in each state's "clip";
// clipName() gives the names the figure understands.
enum class PoseClip : std::uint8_t {
  idle,             // hover, leaning toward or away while flying
  attack1,          // jab, front fist
  attack2,          // cross, back fist
  attack3,          // kick, front leg
  block,            // forearms crossed before the face
  hit,              // recoil
  stun,             // slumped and swaying
  charge,           // powering up, fists at the hips, shouting
  blastRight,       // back hand throws
  blastLeft,        // front hand throws
  ultimateCharge,   // both hands cupped at the back hip, an orb growing
  ultimateRelease,  // both palms thrust forward (held while the beam lives)
  flashStrike,      // double-fist smash from behind the enemy
  death,            // falls back and lies flat
  count,
};

std::string_view clipName(PoseClip clip);
// The clip with exactly this name ("attack1", "blast_right", ...).
std::optional<PoseClip> clipFromName(std::string_view name);
// The clip for an animator state: its clip name if it is one of ours, else a guess
// from the state's name (words like "kick", "block", "stun", "die", "ki_left"), else
// idle. A state the figure does not know therefore hovers instead of vanishing.
PoseClip resolveClip(std::string_view clip, std::string_view stateName);
// Clips whose state repeats (the pose cycles with the normalised time).
bool clipLoops(PoseClip clip);

// Facial expressions.
enum class Face : std::uint8_t { calm, fierce, hurt, dizzy, ko };

// Angles of a two-bone limb, degrees.
//   arms: `upper` from hanging straight down, positive swinging forward (90 points
//         forward, 180 straight up); `lower` the elbow bend, positive folding the
//         forearm forward and up.
//   legs: `upper` the thigh from straight down, positive forward; `lower` the knee
//         bend, positive folding the shin back.
// Both are in the figure's frame (they do not follow the torso's lean), so a
// horizontal punch is 90 whatever the lean; `pitch` turns the whole figure.
struct Limb {
  float upper = 0;
  float lower = 0;
};

// One key pose (or a blend of them). Everything is in pose space.
struct PoseKey {
  Vec2 offset{0, 0};  // whole-figure shift, units
  float pitch = 0;    // whole-figure rotation about the body centre, degrees, + tips forward
  float torso = 0;    // torso lean from upright, degrees, + forward
  float head = 0;     // head tilt relative to the torso, degrees, + nods forward
  Limb frontArm, backArm, frontLeg, backLeg;
  float frontOpen = 0, backOpen = 0;  // hands: 0 fist, 1 open palm
  float orb = 0;                      // 0..1: size of the Ki orb held in the hands
  float frontToes = 0;                // degrees added to the front foot's angle; − points it along the shin
  Face face = Face::calm;             // taken from the nearer key when blending
};

// Component-wise interpolation; `t` outside 0..1 extrapolates.
PoseKey blend(const PoseKey& a, const PoseKey& b, float t);

// What the pose depends on. Filled each frame from the animator and the fighter.
struct PoseInput {
  PoseClip clip = PoseClip::idle;
  double normalizedTime = 0;  // time in the state in units of its length; past 1 too
  double stateLength = 0.3;   // seconds at speed 1 (placing the blast throw)
  double time = 0;            // scaled game seconds: bob, sway, tremble
  float lean = 0;             // -1 flying away .. +1 flying toward the facing side
  bool dashing = false;       // the flash-combo dash before the strike
  bool charging = false;      // the charge input holds (the aura may follow)
};

// The key pose of a clip at normalised time `t` (cycled for looping clips, held at
// the last key past 1 for the others), before idle motion and leaning.
PoseKey clipPose(PoseClip clip, double t, double stateLength = 0.3);
// The whole pose: the clip's pose plus hovering, leaning, sway and tremble.
PoseKey evaluatePose(const PoseInput& input);

// Idle hover: the vertical offset (units) at game time `t` seconds; amplitude 0.5,
// period 1.5 s.
float hoverBob(double t);
inline constexpr float kHoverAmplitude = 0.5f;
inline constexpr float kHoverPeriod = 1.5f;

// Figure builds.
enum class Build : std::uint8_t { slim, normal, heavy };

// Lengths and thicknesses of a figure, units.
struct BodyDims {
  float pelvisY = -1.0f;    // pelvis below the body centre
  float torso = 5.0f;       // pelvis to neck
  float chestHalf = 2.7f;   // half the chest width seen from the side
  float waistHalf = 1.75f;
  float neck = 0.45f;
  float headRadius = 2.3f;
  float shoulderDrop = 1.0f;  // shoulder below the neck along the torso
  float upperArm = 3.2f, foreArm = 3.0f, armRadius = 0.95f, fist = 1.12f;
  float thigh = 3.5f, shin = 3.4f, legRadius = 1.2f, foot = 1.6f;
  float scale = 1.0f;  // multiplies everything
};
BodyDims dimsFor(Build build);

// Joint positions of a posed figure, pose space. Index 0 is the front (nearer)
// limb, 1 the back one.
struct Skeleton {
  Vec2 pelvis, neck, head;
  float torsoAngle = 0;  // degrees from upright, + forward (after pitch)
  float headAngle = 0;
  std::array<Vec2, 2> shoulder, elbow, hand;
  std::array<Vec2, 2> hip, knee, foot, toe;
  std::array<float, 2> open{0, 0};
  float orb = 0;
  Face face = Face::calm;
};

Skeleton solveSkeleton(const PoseKey& pose, const BodyDims& dims);

// How far in front of the body centre a pose reaches (largest x of a fist, or of a
// toe), for tests and tuning.
float handReach(const Skeleton& s);
float footReach(const Skeleton& s);

}  // namespace tempest::look
