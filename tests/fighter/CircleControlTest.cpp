// The joystick on the battle HUD's left panel, driven as a player drives it: a finger
// or the mouse on the stick, the arrow keys, a gamepad's stick.
#include <gtest/gtest.h>

#include <set>

#include "fighter/CircleControl.h"
#include "fighter/FighterWatch.h"
#include "match/HudFixture.h"
#include "platform/animation/Animator.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace tempest {
namespace {

class CircleControlTest : public testing::HudTest {
 protected:
  CircleControl& Stick() { return *Widget("stick").getComponent<CircleControl>(); }
  // The stick's centre in window pixels (1280×720: one pixel per canvas unit, y down).
  Vec2 Centre() {
    Vec2 pixels{0, 0};
    std::string error;
    EXPECT_TRUE(UiSystem::find()->widgetCenter(Widget("stick"), pixels, error)) << error;
    return pixels;
  }
  // What the player's fighter was last given, as stick deflections.
  Vec2 Sent() { return {Me().horizontal / 1.5f, Me().vertical / 1.5f}; }
  void Frames(int n = 3) { engine().stepFrames(n); }
  // Puts `c` back at x = `x`, at rest.
  static void Place(Character& c, float x) {
    Vec3 p = c.transform().position();
    p.x = x;
    c.transform().setPosition(p);
    c.mRig->setVelocity(Vec2(0.0f));
  }
};

TEST_F(CircleControlTest, ADraggedKnobIsClampedAndSendsFullDeflection) {
  Begin();
  struct Case {
    const char* name;
    int finger;
  };
  for (const Case& c : {Case{"mouse", Input::kMouseFinger}, Case{"touch", 2}}) {
    SCOPED_TRACE(c.name);
    const Vec2 centre = Centre();
    In().touchDown(centre, c.finger);
    Frames();
    EXPECT_NEAR(glm::length(Stick().Knob()), 0.0f, 1.0f) << "pressed at the centre";
    In().touchMove(centre + Vec2(45, 60), c.finger);  // canvas (45, -60)
    Frames();
    EXPECT_TRUE(Stick().held());
    EXPECT_EQ(Stick().Knob(), Vec2(30, -30));
    EXPECT_EQ(Sent(), Vec2(1, -1));
    In().touchMove(centre + Vec2(-15, -6), c.finger);
    Frames();
    EXPECT_NEAR(Stick().Knob().x, -15.0f, 1e-3f);
    EXPECT_NEAR(Stick().Knob().y, 6.0f, 1e-3f);
    EXPECT_NEAR(Sent().x, -0.5f, 1e-4f);
    EXPECT_NEAR(Sent().y, 0.2f, 1e-4f);
    In().touchUp(c.finger);
    Frames();
    EXPECT_FALSE(Stick().held());
    EXPECT_EQ(Stick().Knob(), Vec2(0, 0)) << "back at the centre";
    EXPECT_EQ(Sent(), Vec2(0, 0));
  }
}

TEST_F(CircleControlTest, TheFingerOnTheStickSteersNotTheFirstTouch) {
  Begin();
  In().touchDown({640, 300}, 3);  // an empty part of the screen, down first
  Frames(1);
  In().touchDown(Centre() + Vec2(20, 0), 4);
  Frames();
  EXPECT_EQ(Stick().Knob(), Vec2(20, 0));
  EXPECT_NEAR(Sent().x, 20.0f / 30.0f, 1e-4f);
  In().touchMove({700, 200}, 3);
  Frames();
  EXPECT_EQ(Stick().Knob(), Vec2(20, 0)) << "the other finger's moves do not reach the stick";
}

TEST_F(CircleControlTest, TheStickLetsGoWhileTheFighterAttacksOrCharges) {
  Begin();
  struct Case {
    const char* name;
    void (Character::*press)(bool);
  };
  for (const Case& c : {Case{"attacking", &Character::OnAttackMobile}, Case{"charging", &Character::OnChargeMobile}}) {
    SCOPED_TRACE(c.name);
    In().touchDown(Centre(), 1);
    Frames(1);
    In().touchMove(Centre() + Vec2(25, 0), 1);
    Frames();
    ASSERT_EQ(Sent(), Vec2(25.0f / 30.0f, 0));
    (Me().*c.press)(true);
    for (int i = 0; i < 3; ++i) {
      engine().step();
      EXPECT_EQ(Stick().Knob(), Vec2(0, 0));
    }
    EXPECT_EQ(Sent(), Vec2(0, 0));
    (Me().*c.press)(false);
    In().touchUp(1);
    engine().stepSeconds(0.7);  // the attack chain runs out
  }
}

TEST_F(CircleControlTest, AMoveCutShortByAChargeEndsWithTheCharge) {
  Begin();
  // Hold right, press charge, let go of right, let go of charge.
  In().pressKey(Key::right);
  Frames(10);
  ASSERT_NE(Me().animationController.flying, 0);
  In().pressKey(Key::u);
  Frames(3);
  ASSERT_TRUE(Me().animationController.isPower);
  In().releaseKey(Key::right);
  Frames(3);
  In().releaseKey(Key::u);
  Frames(3);
  ASSERT_FALSE(Me().animationController.isPower);
  EXPECT_EQ(Me().animationController.flying, 0) << "the centred stick reached the fighter";
  engine().stepSeconds(0.5);
  EXPECT_NE(std::string(Me().mAnimator->currentStateName()), "fly_forward");
  EXPECT_EQ(Sent(), Vec2(0, 0));
}

TEST_F(CircleControlTest, ArrowKeysAndTheGamepadStickMoveTheSameKnob) {
  Begin();
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Vec2 pad;
    Vec2 knob;
  };
  const Case cases[] = {
      {"right arrow", {Key::right}, {0, 0}, {30, 0}},
      {"up and left arrows", {Key::up, Key::left}, {0, 0}, {-30, 30}},
      {"gamepad stick", {}, {0.5f, -1.0f}, {15, -30}},
      {"gamepad stick at rest", {}, {0.1f, -0.1f}, {0, 0}},
      {"arrows before the gamepad", {Key::down}, {1.0f, 1.0f}, {0, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Key k : c.keys) In().pressKey(k);
    In().setStick(c.pad);
    Frames();
    EXPECT_EQ(Stick().Knob(), c.knob);
    EXPECT_EQ(Sent(), c.knob / 30.0f);
    for (Key k : c.keys) In().releaseKey(k);
    In().setStick({0, 0});
    Frames();
    EXPECT_EQ(Stick().Knob(), Vec2(0, 0)) << "springs back";
    EXPECT_EQ(Sent(), Vec2(0, 0));
  }
}

// The moves the player's fighter receives, with the game time of the physics step
// that sent each.
struct FlyingLog : FighterWatcher {
  Character* fighter = nullptr;
  std::vector<std::pair<double, Vec2>> moves;
  void OnControl(Character& c, ControlOp op, bool, float h, float v) override {
    if (&c == fighter && op == ControlOp::flying) moves.emplace_back(Time::time(), Vec2(h, v));
  }
  std::size_t Steps() const {
    std::set<double> times;
    for (const auto& m : moves) times.insert(m.first);
    return times.size();
  }
};

TEST_F(CircleControlTest, AHeldArrowMovesTheFighterOnceAStepAndAnIdleStickSendsNothing) {
  Begin();
  FlyingLog log;
  log.fighter = &Me();
  FighterWatch::add(log);
  const float start = Me().transform().position().x;
  // A finger holding the knob at the ring's edge for a second, then the right arrow
  // with the panels shown and hidden: each moves the fighter as far.
  In().touchDown(Centre(), 1);
  engine().step();
  In().touchMove(Centre() + Vec2(40, 0), 1);
  log.moves.clear();
  engine().stepSeconds(1.0);
  EXPECT_NEAR(Me().transform().position().x - start, 67.5f, 0.5f) << "a second at full deflection";
  EXPECT_EQ(log.moves.size(), log.Steps());
  In().touchUp(1);
  engine().step();

  // The panels hide after a while without a touch; the keys move the fighter all the same.
  for (const bool panelsShown : {true, false}) {
    SCOPED_TRACE(panelsShown ? "panels shown" : "panels hidden");
    if (!panelsShown) {
      ASSERT_TRUE(StepUntil([&] { return !Shown("bottomL"); }, 60 * 12));
    }
    Place(Me(), start);
    log.moves.clear();
    In().pressKey(Key::right);
    engine().stepSeconds(1.0);
    In().releaseKey(Key::right);
    EXPECT_EQ(Shown("bottomL"), panelsShown);
    EXPECT_NEAR(Me().transform().position().x - start, 67.5f, 0.5f);
    EXPECT_GE(log.moves.size(), 49u);
    EXPECT_EQ(log.moves.size(), log.Steps()) << "one move per physics step, not one per input path";
    for (const auto& m : log.moves) EXPECT_EQ(m.second, Vec2(1, 0));

    log.moves.clear();
    engine().stepSeconds(1.0);
    ASSERT_EQ(log.moves.size(), 1u) << "the return to the centre, then nothing";
    EXPECT_EQ(log.moves[0].second, Vec2(0, 0));
  }

  FighterWatch::remove(log);
}

TEST_F(CircleControlTest, TheStickDoesNothingBeforeTheFightOrAfterIt) {
  LoadFight();
  In().pressKey(Key::right);
  Frames();
  EXPECT_EQ(Sent(), Vec2(0, 0)) << "before the ready/go sequence has ended";
  In().releaseKey(Key::right);
  Frames();

  hud->ReadyGoEffect();
  ASSERT_TRUE(StepUntil([&] { return Game().gameStarted; }, 400));
  Game().GameOver(Them());
  In().touchDown(Centre() + Vec2(30, 0), 1);
  Frames();
  EXPECT_EQ(Sent(), Vec2(0, 0)) << "after the fight";
}

}  // namespace
}  // namespace tempest
