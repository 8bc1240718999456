// The movement operations no fight path uses: the fighter's discrete moves, the
// keyboard impulse tester and the keyboard sprite motor.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "fighter/Force2D.h"
#include "fighter/SimplePlayerMotor.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/time/Time.h"

namespace tempest {
namespace {

// Checks three separate ways of moving a body. The discrete moves are called on a fighter in a
// real fight, while the impulse tester and the sprite motor are driven by simulated keys in an
// engine that has only input and physics added. The tests read the result from the rigid body's
// velocity and, for the motor, from its position, animator parameters and sprite as well. Objects
// are placed and a frame is run before the push, so that facing and physics are up to date when it
// comes.
class DiscreteMoveTest : public testing::FightTest {};

TEST_F(DiscreteMoveTest, PushesAlongTheLocalAxes) {
  Begin();
  struct Case {
    const char* name;
    float x;  // the player's place; the enemy stands to its right, so it faces right
    void (Character::*move)();
    Vec2 velocity;
  };
  // Facing right the local right axis is world -x; s is the side of the centre line.
  const Case cases[] = {
      {"up", 30, &Character::MoveUp, {0, 500}},
      {"down", 30, &Character::MoveDown, {0, -500}},
      {"right of the centre, right", 30, &Character::MoveRight, {-500, 0}},
      {"right of the centre, left", 30, &Character::MoveLeft, {500, 0}},
      {"left of the centre, right", -30, &Character::MoveRight, {500, 0}},
      {"on the centre line", 0, &Character::MoveRight, {0, 0}},
  };
  // With the player at x = 30 the side is +1 and local right is world -x, so MoveRight gives -500.
  // At -30 the side turns negative and the result is +500; at 0 the side is zero and there is no
  // push.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(Me(), Vec3(c.x, -105.0f, 0.0f));
    Place(Them(), Vec3(100.0f, -105.0f, 0.0f));
    // The fighter turns toward the enemy during a frame, and the sideways moves depend on that
    // facing.
    engine().step();
    // Clears what the earlier case left, so the velocity read below comes from this move alone.
    Me().mRig->setVelocity(Vec2(0.0f));
    (Me().*c.move)();
    EXPECT_NEAR(Me().mRig->velocity().x, c.velocity.x, 1e-2f);
    EXPECT_NEAR(Me().mRig->velocity().y, c.velocity.y, 1e-2f);
  }
}

class KeyboardMotorTest : public testing::EngineTest {
 protected:
  KeyboardMotorTest() {
    input = &engine().addSystem<InputSystem>(nullptr).input();
    installPhysics(engine());
  }
  // Holds the key for exactly the given number of frames. The extra frame after the release lets
  // it take effect, so the key is no longer down when the next one is pressed.
  void Hold(Key key, int frames) {
    input->pressKey(key);
    engine().stepFrames(frames);
    input->releaseKey(key);
    engine().step();
  }
  Input* input = nullptr;
};

TEST_F(KeyboardMotorTest, Force2DGivesAnImpulsePerFrameWhileAKeyIsHeld) {
  GameObject& o = scene().createObject("Tester");
  // Without gravity the vertical velocity changes only through the impulses, which lets it be
  // compared exactly with the number of frames held.
  Rigidbody2D& body = o.addComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.0f});
  Force2D& tester = o.addComponent<Force2D>();
  tester.mRig = &body;
  tester.force = 10.0f;
  struct Case {
    Key key;
    float x;
    Vec2 perFrame;
  };
  // The horizontal keys mirror about x = 0: d pushes right at 5 and left at -5, and a does the
  // opposite. The vertical keys are tried on one side only.
  for (const Case c : {Case{Key::w, 5, {0, 10}}, Case{Key::s, 5, {0, -10}}, Case{Key::d, 5, {10, 0}},
                       Case{Key::d, -5, {-10, 0}}, Case{Key::a, -5, {10, 0}}, Case{Key::a, 5, {-10, 0}}}) {
    SCOPED_TRACE(std::string(keyName(c.key)) + " at x " + std::to_string(c.x));
    o.transform().setPosition(Vec3(c.x, 0.0f, 0.0f));
    engine().step();
    body.setVelocity(Vec2(0.0f));
    Hold(c.key, 3);
    // Three held frames of 10 add up to 30. The body drifts only a unit or two meanwhile, so one
    // starting at 5 or -5 stays on its side and the direction does not flip.
    EXPECT_NEAR(body.velocity().x, 3 * c.perFrame.x, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 3 * c.perFrame.y, 1e-3f);
  }
}

TEST_F(KeyboardMotorTest, SimplePlayerMotorRunsFlipsAndJumpsFromTheGround) {
  GameObject& ground = scene().createObject("Ground");
  // The box is 2 high and centred at -1, so its top lies at 0. The hero, also 2 high, starts with
  // its centre at 3 and has 2 units to fall before it touches.
  ground.transform().setPosition(Vec3(0.0f, -1.0f, 0.0f));
  ground.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = Vec2(200.0f, 2.0f)});
  GameObject& hero = scene().createObject("Hero");
  hero.transform().setPosition(Vec3(0.0f, 3.0f, 0.0f));
  // A minimal controller that declares the parameters read below. It has no transitions, so none
  // uses up the jump trigger before the test reads it.
  const auto controller = parseAnimatorController(R"({
      "parameters": [{"name": "hInput", "type": "float"}, {"name": "vSpeed", "type": "float"},
                     {"name": "jump", "type": "trigger"}, {"name": "grounded", "type": "bool"}],
      "states": [{"name": "stand", "length": 1.0, "loop": true}], "transitions": []})",
                                                  "motor.controller.json");
  ASSERT_TRUE(controller) << controller.error;
  Animator& animator = hero.addComponent<Animator>(controller.controller);
  // Rotation is frozen so the box stays upright while it lands and runs.
  Rigidbody2D& body = hero.addComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 4.0f, .freezeRotation = true});
  hero.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = Vec2(1.0f, 2.0f)});
  SpriteRenderer& sprite = hero.addComponent<SpriteRenderer>();
  sprite.size = {1.0f, 2.0f};
  SimplePlayerMotor& motor = hero.addComponent<SimplePlayerMotor>();

  // Waits at most 120 frames for the landing; the assertion after it tells a real landing from a
  // wait that ran out.
  for (int i = 0; i < 120 && !motor.grounded(); ++i) engine().step();
  ASSERT_TRUE(motor.grounded()) << "it lands on the ground";
  // Some frames more let the grounded state reach the animator parameter.
  engine().stepFrames(10);
  EXPECT_TRUE(animator.getBool("grounded"));

  const float x0 = hero.transform().position().x;
  input->pressKey(Key::right);
  engine().stepSeconds(1.0);
  EXPECT_NEAR(hero.transform().position().x - x0, motor.speed * 1.0f, 0.5f) << "speed units per second";
  EXPECT_FLOAT_EQ(animator.getFloat("hInput"), 1.0f);
  EXPECT_FALSE(motor.flipX()) << "still the first direction";
  // Right is released before left is pressed, so the two keys never pull against each other in the
  // same frame.
  input->releaseKey(Key::right);
  input->pressKey(Key::left);
  engine().stepFrames(3);
  EXPECT_TRUE(motor.flipX());
  // Mirroring is done by making the sprite's width negative, so the size's sign shows the flip as
  // well as the flag does.
  EXPECT_LT(sprite.size.x, 0.0f) << "drawn mirrored";
  input->releaseKey(Key::left);
  engine().stepFrames(3);
  EXPECT_TRUE(motor.flipX()) << "letting go turns nothing";

  input->pressKey(Key::space);
  engine().step();
  EXPECT_TRUE(animator.getBool("jump")) << "the trigger fires";
  input->releaseKey(Key::space);
  engine().stepFrames(4);
  EXPECT_GT(body.velocity().y, 0.0f);
  EXPECT_GT(animator.getFloat("vSpeed"), 0.0f);
  // The first jump needs some frames to lift the hero clear, otherwise the second press would
  // still count as a jump from the ground.
  engine().stepFrames(6);
  EXPECT_FALSE(motor.grounded());
  input->pressKey(Key::space);
  engine().step();
  input->releaseKey(Key::space);
  // Measured after the frame that saw the second press. From here gravity alone must lower the
  // velocity, whereas a jump would raise it.
  const float vy = body.velocity().y;
  engine().stepFrames(3);
  EXPECT_LT(body.velocity().y, vy) << "no jump from the air";

  // Nearly paused: the motor reads nothing.
  for (int i = 0; i < 120 && !motor.grounded(); ++i) engine().step();
  Time::setTimeScale(0.05);
  input->pressKey(Key::right);
  engine().stepFrames(5);
  // The key is held, but the parameter keeps the 0 it had from before the slowdown.
  EXPECT_FLOAT_EQ(animator.getFloat("hInput"), 0.0f);
  // The time scale is set through a static call and not through this fixture's engine, so it is
  // put back for the tests that run later in the same process.
  Time::setTimeScale(1.0);
}

}  // namespace
}  // namespace tempest
