/*
 * Runs a fighter's look on a small animator and checks what it makes of it. Each frame the look
 * turns the animator's state, time and parameters into a pose input, and from that into a skeleton
 * that is blended after a state change. Tests read the input or the skeleton, or render the figure
 * and count pixels where only the picture can tell, as for afterimages, facing and outline tint.
 * The animator is changed first and a frame stepped before anything is read.
 */
#include "look/FighterLook.h"

#include <gtest/gtest.h>

#include "look/LookBuilders.h"
#include "look/LookFixture.h"
#include "platform/animation/AnimatorController.h"

namespace tempest::look {
namespace {

using testing::LookTest;

// A small fighter state machine: hover, a jab chained by "isAttacking", a kick whose
// clip is left to its name, charging on "power".
std::shared_ptr<const AnimatorController> duelController() {
  // The punch has an exit time of 1.0, so it plays to its end even when "isAttacking" is cleared
  // early. "flying" appears in no transition; only the look reads it.
  auto r = parseAnimatorController(R"({
    "parameters": [{"name": "isAttacking", "type": "bool"}, {"name": "power", "type": "bool"},
                   {"name": "kick", "type": "bool"}, {"name": "flying", "type": "int"}],
    "states": [{"name": "idle", "length": 1.0, "loop": true},
               {"name": "punch", "length": 0.25, "clip": "attack1"},
               {"name": "kick", "length": 0.35},
               {"name": "powering", "length": 0.5, "loop": true, "clip": "charge"}],
    "transitions": [
      {"from": "idle", "to": "punch", "conditions": [{"parameter": "isAttacking", "equals": true}]},
      {"from": "punch", "to": "idle", "exitTime": 1.0},
      {"from": "idle", "to": "kick", "conditions": [{"parameter": "kick", "equals": true}]},
      {"from": "kick", "to": "idle", "exitTime": 1.0},
      {"from": "idle", "to": "powering", "conditions": [{"parameter": "power", "equals": true}]},
      {"from": "powering", "to": "idle", "conditions": [{"parameter": "power", "equals": false}]}]
  })", "duel.json");
  EXPECT_TRUE(r) << r.error;
  return r.controller;
}

class FighterLookTest : public LookTest {
 protected:
  // A fighter root with its animator and look, facing −x.
  FighterLookParts fighter(CharacterIDs id = CharacterIDs::tarvo, bool enemy = false, Vec2 at = {0, 0}) {
    GameObject& root = scene().createObject(enemy ? "enemy" : "player");
    root.transform().setPosition({at.x, at.y, 0});
    // Points at the animator of the latest fighter made, so a test with several fighters can drive
    // only the last one through animator().
    animator_ = &root.addComponent<Animator>(duelController());
    FighterLookParts parts = addFighterLook(root, id, enemy);
    // The shadow is hidden so that pixel counts and extents measure the figure alone.
    parts.shadow->setActive(false);
    return parts;
  }
  Animator& animator() { return *animator_; }
  Animator* animator_ = nullptr;
};

TEST_F(FighterLookTest, PoseFollowsTheAnimatorStateAndItsTime) {
  FighterLook& look = *fighter().look;
  engine().stepFrames(2);
  EXPECT_EQ(look.input().clip, PoseClip::idle);
  animator().setBool("isAttacking", true);
  engine().step();
  EXPECT_EQ(look.input().clip, PoseClip::attack1) << "the state's clip names the pose";
  // Cleared so that the punch does not start again when it returns to idle.
  animator().setBool("isAttacking", false);
  engine().stepFrames(6);
  // The frame that entered the state counts as time 0, so six more frames are 0.1 s of a 0.25 s
  // state, or 0.4.
  EXPECT_NEAR(look.input().normalizedTime, 6 / 60.0 / 0.25, 1e-3);
  EXPECT_DOUBLE_EQ(look.input().stateLength, 0.25);
  engine().stepSeconds(0.3);
  EXPECT_EQ(look.input().clip, PoseClip::idle);
  animator().setBool("kick", true);
  engine().step();
  EXPECT_EQ(look.input().clip, PoseClip::attack3) << "a state without a clip is known by its name";
}

TEST_F(FighterLookTest, LeanFollowsFlyingSmoothlyAndChargingFollowsPower) {
  FighterLook& look = *fighter().look;
  engine().step();
  // The sign of "flying" gives the direction of the lean and its size the amount: 8 ends at the
  // full 1, -2 at -0.5.
  animator().setInteger("flying", 8);
  engine().stepFrames(3);
  const float early = look.input().lean;
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.5f) << "the lean eases in";
  engine().stepSeconds(0.3);
  EXPECT_FLOAT_EQ(look.input().lean, 1.0f);
  animator().setInteger("flying", -2);
  engine().stepSeconds(0.5);
  EXPECT_FLOAT_EQ(look.input().lean, -0.5f);
  // "flying" is still -2 here. The lean must drop to exactly 0 on the first charging frame,
  // without easing out.
  animator().setBool("power", true);
  engine().step();
  EXPECT_TRUE(look.input().charging);
  EXPECT_EQ(look.input().clip, PoseClip::charge);
  EXPECT_FLOAT_EQ(look.input().lean, 0.0f) << "only the hover leans";
}

TEST_F(FighterLookTest, AStateChangeBlendsAndAPausedGameHoldsThePose) {
  FighterLook& look = *fighter().look;
  engine().step();
  animator().setBool("power", true);
  engine().stepFrames(10);
  animator().setBool("power", false);
  engine().step();
  ASSERT_EQ(look.input().clip, PoseClip::idle);
  // What the look shows is compared with the pose computed directly from the same input; the gap
  // between the two hands is the blend still in progress.
  const Skeleton blended = look.skeleton();
  const Skeleton target = solveSkeleton(evaluatePose(look.input()), look.dims());
  EXPECT_GT(glm::length(blended.hand[0] - target.hand[0]), 0.5f) << "the first frame of a new state is blended";
  engine().stepFrames(8);
  // Computed again because the idle pose moves on with time; the earlier target would no longer
  // match. By now the blend must have ended.
  const Skeleton settled = solveSkeleton(evaluatePose(look.input()), look.dims());
  EXPECT_NEAR(glm::length(look.skeleton().hand[0] - settled.hand[0]), 0, 1e-4);

  // With time stopped, ten frames must leave the skeleton exactly equal, not merely close.
  Time::setTimeScale(0);
  const Skeleton held = look.skeleton();
  engine().stepFrames(10);
  EXPECT_EQ(look.skeleton().hand[0], held.hand[0]);
  EXPECT_EQ(look.skeleton().head, held.head);
  // The time scale is shared state, so it is put back. The checks before it are EXPECTs, which do
  // not leave the test early and skip this line.
  Time::setTimeScale(1);
}

TEST_F(FighterLookTest, AFastMoveIsADashWithAfterimagesUnlessTheFighterSaysOtherwise) {
  FighterLookParts parts = fighter();
  // The fighter's root is moved, not the figure, since the look judges speed by how the fighter
  // travels.
  GameObject& root = *parts.figure->parent();
  engine().step();
  for (int i = 0; i < 4; ++i) {
    root.transform().translate({2.5f, 0, 0});  // 150 units per second
    engine().step();
  }
  EXPECT_TRUE(parts.look->dashing());
  camera({0, 0}, 12, 0x000000);
  render().drawFrame();
  const int withGhosts = countNot(0x000000);
  // The reader has the last word on the flags: the root moves just as fast in the next frame, yet
  // the look no longer dashes.
  parts.look->flagReader = [](const GameObject&, FighterLook&, PoseInput& in) { in.dashing = false; };
  root.transform().translate({2.5f, 0, 0});
  engine().step();
  EXPECT_FALSE(parts.look->dashing());
  engine().stepSeconds(0.3);  // the afterimages fade
  render().drawFrame();
  EXPECT_LT(countNot(0x000000), withGhosts);
}

// Rotation 0 faces −x: the jab's fist reaches far out on the left; turned 180°
// about y the same pose reaches out on the right.
TEST_F(FighterLookTest, TheFigureFacesItsLocalMinusX) {
  FighterLookParts parts = fighter();
  // A manual input replaces what the animator would give, which holds the jab still for measuring.
  parts.look->manual = PoseInput{.clip = PoseClip::attack1, .normalizedTime = 0.33};
  camera({0, 0}, 12, 0x000000);
  engine().stepFrames(6);  // past the blend into the new pose
  render().drawFrame();
  const auto [left0, right0] = extent(0x000000);
  const int centre = kWidth / 2;
  // The reach on the fist's side must be more than one and a half times the other, so a roughly
  // symmetrical figure would fail.
  EXPECT_GT(centre - left0, (right0 - centre) * 3 / 2);
  parts.figure->parent()->transform().setEulerAngles({0, 180, 0});
  engine().step();
  render().drawFrame();
  const auto [left1, right1] = extent(0x000000);
  SCOPED_TRACE(::testing::Message() << left0 << " " << right0 << " / " << left1 << " " << right1);
  EXPECT_GT(right1 - centre, (centre - left1) * 3 / 2);
  // Turning must mirror the picture: the reach to the right equals the earlier reach to the left,
  // within 2 px for rounding.
  EXPECT_NEAR(right1 - centre, centre - left0, 2);
}

// Two copies of one fighter: the enemy side's outline has its own tint.
TEST_F(FighterLookTest, MirrorFightsDifferInTheOutline) {
  const FighterPalettes& all = sharedPalettes();
  const std::uint32_t playerInk = Color::hex(all.playerOutline).premultiplied() & 0xffffff;
  const std::uint32_t enemyInk = Color::hex(all.enemyOutline).premultiplied() & 0xffffff;
  const auto inks = [&](bool enemy) {
    // Removes the fighter of the previous call, whose outline would otherwise be counted too.
    for (const auto& o : scene().rootObjects()) destroy(*o);
    engine().step();
    fighter(CharacterIDs::zorvak, enemy);
    camera({0, 0}, 12, 0x000000);
    engine().step();
    render().drawFrame();
    int mine = 0, theirs = 0;
    for (std::uint32_t p : render().frame().pixels()) {
      mine += (p & 0xffffff) == playerInk;
      theirs += (p & 0xffffff) == enemyInk;
    }
    return std::pair{mine, theirs};
  };
  const auto [p0, e0] = inks(false);
  EXPECT_GT(p0, 200);
  // The other side's ink must not occur at all, so the two outline colours cannot be mixed up
  // within one figure.
  EXPECT_EQ(e0, 0);
  const auto [p1, e1] = inks(true);
  EXPECT_EQ(p1, 0);
  EXPECT_GT(e1, 200);
}

}  // namespace
}  // namespace tempest::look
