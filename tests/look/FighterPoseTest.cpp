/*
 * Checks the fighter's poses as plain numbers, with nothing drawn. clipPose gives the pose of a
 * clip at a moment, solveSkeleton turns it into joint positions for a build, and evaluatePose
 * works from a whole PoseInput with game time, lean and dashing. Most tests take the first route
 * through at() and compare joints with limits that leave some slack, so a pose can be retouched
 * without breaking them. The fighter faces +x and y points up; index 0 is the front limb and 1 the
 * back one.
 */
#include "look/FighterPose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tempest::look {
namespace {

// Here t is a share of the clip, with 1 as its end, while length is in seconds. Lean, dashing and
// game time play no part on this route.
Skeleton at(PoseClip clip, double t, double length = 0.3, Build build = Build::normal) {
  return solveSkeleton(clipPose(clip, t, length), dimsFor(build));
}

TEST(FighterPose, HoverBobsOneUnitEveryOneAndAHalfSeconds) {
  EXPECT_NEAR(hoverBob(0), 0, 1e-5);
  // A quarter of the 1.5 s cycle is the top and three quarters, 1.125 s, the bottom: half a unit
  // each way makes the one unit.
  EXPECT_NEAR(hoverBob(0.375), 0.5f, 1e-5);
  EXPECT_NEAR(hoverBob(1.125), -0.5f, 1e-5);
  EXPECT_NEAR(hoverBob(1.5), 0, 1e-5);
  // The bob comes from game time, not the state's time: a new state does not jump.
  PoseInput a{.clip = PoseClip::idle, .normalizedTime = 0.9, .time = 2.0};
  // The two inputs share only the game time. At 2.0 s the bob is in mid-cycle, so the offsets do
  // not agree merely by both being zero.
  PoseInput b{.clip = PoseClip::attack1, .normalizedTime = 0.0, .time = 2.0};
  EXPECT_NEAR(evaluatePose(a).offset.y, evaluatePose(b).offset.y, 1e-5);
}

TEST(FighterPose, FigureIsSixteenToEighteenUnitsTall) {
  for (Build build : {Build::slim, Build::normal, Build::heavy}) {
    const BodyDims d = dimsFor(build);
    const Skeleton s = solveSkeleton(clipPose(PoseClip::idle, 0), d);
    // Joints are centres, so the head's radius is added above the top one and part of the leg's
    // below the lowest one.
    const float top = s.head.y + d.headRadius * d.scale;
    const float bottom = std::min({s.foot[0].y, s.foot[1].y, s.toe[0].y, s.toe[1].y}) - d.legRadius * 0.8f;
    EXPECT_GE(top - bottom, 15.5f);
    EXPECT_LE(top - bottom, 18.5f);
  }
}

// Each attack reaches with its own limb at the end of its snap, and is back in guard
// at its end; the snap is done in the first third.
TEST(FighterPose, AttacksSnapOutWithTheirOwnLimbAndRecover) {
  const Skeleton guard = at(PoseClip::idle, 0);
  const float guardReach = handReach(guard);
  // Keeps the guard tight, so that the reach of 8 asked of the punches is a real extension of at
  // least 1.5 units.
  EXPECT_LT(guardReach, 6.5f);

  // 0.33 lies just inside the first third, when the snap must already be complete.
  const Skeleton jab = at(PoseClip::attack1, 0.33);
  EXPECT_GE(jab.hand[0].x, 8.0f);
  EXPECT_GT(jab.hand[0].x, jab.hand[1].x + 3) << "the jab is the front fist";

  const Skeleton cross = at(PoseClip::attack2, 0.33);
  EXPECT_GE(cross.hand[1].x, 8.0f);
  EXPECT_GT(cross.hand[1].x, cross.hand[0].x + 3) << "the cross is the back fist";

  const Skeleton kick = at(PoseClip::attack3, 0.33);
  EXPECT_GE(footReach(kick), 10.0f);
  EXPECT_GT(footReach(kick), handReach(kick) + 2) << "the third attack is a kick";

  for (PoseClip c : {PoseClip::attack1, PoseClip::attack2, PoseClip::attack3}) {
    // Ending on the guard's reach lets the next state start without a jump of the hands.
    EXPECT_NEAR(handReach(at(c, 1.0)), guardReach, 1e-4) << clipName(c);
    EXPECT_NEAR(handReach(at(c, 1.7)), guardReach, 1e-4) << clipName(c) << " holds its last pose";
    // Halfway through the recovery it is still well out: recovery is slow.
    const float reach = c == PoseClip::attack3 ? footReach(at(c, 0.75)) : handReach(at(c, 0.75));
    // The kick's foot is held against the hands' guard reach as well, so one limit serves all
    // three attacks.
    EXPECT_GT(reach, guardReach + 1) << clipName(c);
  }
}

TEST(FighterPose, BlastsLeaveTheHandAtPointTwoSeconds) {
  // The moment is fixed in seconds, not as a share of the clip: 0.2 s is 0.67 of a 0.3 s clip but
  // 0.4 of a 0.5 s one, so the pose has to take the length into account.
  for (double length : {0.3, 0.5}) {
    const Skeleton right = at(PoseClip::blastRight, 0.2 / length, length);
    EXPECT_GE(right.hand[1].x, 7.5f) << length;
    EXPECT_GT(right.open[1], 0.9f);
    const Skeleton left = at(PoseClip::blastLeft, 0.2 / length, length);
    EXPECT_GE(left.hand[0].x, 7.5f) << length;
    EXPECT_GT(left.open[0], 0.9f);
  }
}

TEST(FighterPose, LeaningFollowsTheFlyingDirection) {
  const auto pitch = [](float lean) {
    return evaluatePose({.clip = PoseClip::idle, .time = 0, .lean = lean}).pitch;
  };
  // Full lean forward must tilt more than 10 degrees, full lean back only more than 5.
  EXPECT_GT(pitch(1), 10);
  EXPECT_LT(pitch(-1), -5);
  EXPECT_NEAR(pitch(0), 0, 1e-5);
  EXPECT_GT(pitch(0.5f), 0);
  EXPECT_LT(pitch(0.5f), pitch(1));
}

TEST(FighterPose, LoopingClipsCycleAndOthersHold) {
  for (PoseClip c : {PoseClip::stun, PoseClip::charge, PoseClip::ultimateRelease, PoseClip::idle})
    EXPECT_TRUE(clipLoops(c)) << clipName(c);
  const Skeleton lying = at(PoseClip::death, 1.0);
  const Skeleton later = at(PoseClip::death, 4.0);
  EXPECT_NEAR(lying.head.x, later.head.x, 1e-5);
  // Lying on the back: the head is level with the pelvis and behind it, low down.
  EXPECT_LT(std::fabs(lying.head.y - lying.pelvis.y), 2.0f);
  // Behind means towards -x, as the fighter faces +x: he has fallen backwards.
  EXPECT_LT(lying.head.x, lying.pelvis.x - 4);
  EXPECT_LT(lying.head.y, -3.0f);
  EXPECT_EQ(lying.face, Face::ko);
}

TEST(FighterPose, EachStateHasItsOwnLook) {
  EXPECT_EQ(at(PoseClip::stun, 0.3).face, Face::dizzy);
  // Sampled early in the clip, while the recoil still shows.
  EXPECT_EQ(at(PoseClip::hit, 0.12).face, Face::hurt);
  EXPECT_LT(at(PoseClip::hit, 0.12).pelvis.x, -0.5f) << "recoil pushes the body back";
  EXPECT_GT(at(PoseClip::ultimateCharge, 1.0).orb, 0.9f);
  const Skeleton release = at(PoseClip::ultimateRelease, 0.4);
  EXPECT_GT(release.hand[0].x, 7.5f);
  EXPECT_GT(release.hand[1].x, 7.5f);
  const Skeleton block = at(PoseClip::block, 0.5);
  EXPECT_GT(block.hand[0].y, block.neck.y) << "forearms before the face";
  // Sampled at time 0: the strike has to begin with the fists already up.
  const Skeleton smash = at(PoseClip::flashStrike, 0.0);
  EXPECT_GT(smash.hand[0].y, smash.head.y) << "fists raised over the head";
  const PoseKey dash = evaluatePose({.clip = PoseClip::idle, .dashing = true});
  EXPECT_GT(dash.pitch, 45);
}

// A known clip name wins; otherwise the state name decides, and idle is the answer when neither is
// known. Case and underscores vary, and order matters for overlapping names: end_ultimate is the
// release, while plain Ultimate is the charge.
TEST(FighterPose, ClipsResolveFromClipOrStateNames) {
  struct Case {
    const char* clip;
    const char* state;
    PoseClip expected;
  } cases[] = {
      {"attack2", "whatever", PoseClip::attack2},
      {"", "ultimate_release", PoseClip::ultimateRelease},
      {"", "Die", PoseClip::death},
      {"", "stunned", PoseClip::stun},
      {"", "hitted", PoseClip::hit},
      {"", "Block", PoseClip::block},
      {"", "flash_combo", PoseClip::flashStrike},
      {"", "end_ultimate", PoseClip::ultimateRelease},
      {"", "Ultimate", PoseClip::ultimateCharge},
      {"", "kick", PoseClip::attack3},
      {"", "attack_3", PoseClip::attack3},
      {"", "ki_left", PoseClip::blastLeft},
      {"", "ki_right", PoseClip::blastRight},
      {"", "power", PoseClip::charge},
      {"", "Attack2", PoseClip::attack2},
      {"", "first_attack", PoseClip::attack1},
      {"", "flying", PoseClip::idle},
      {"unknown", "nothing", PoseClip::idle},
  };
  for (const Case& c : cases) EXPECT_EQ(resolveClip(c.clip, c.state), c.expected) << c.clip << "/" << c.state;
  // Relies on the clips being numbered from 0 without gaps and on count coming last. A new clip
  // has to have a name of its own that leads back to it.
  for (int i = 0; i < static_cast<int>(PoseClip::count); ++i) {
    const auto clip = static_cast<PoseClip>(i);
    EXPECT_EQ(clipFromName(clipName(clip)), clip);
  }
}

}  // namespace
}  // namespace tempest::look
