// Motion of bodies: forces and impulses, gravity, drag, mass, speed, transform sync.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsFixture.h"

namespace tempest {
namespace {

using testing::PhysicsTest;

// The fixture advances one fixed step per frame, so run(n) covers n * kStep seconds. The tests
// count 50 frames as one second, which makes a step 0.02 s: a velocity of 50 moves a body 1 unit
// per run().
constexpr float kStep = static_cast<float>(TimeState::kFixedDeltaTime);

// The tolerance is absolute and applies to each axis on its own, so a failure names the axis that
// is off.
void expectNear(Vec2 actual, Vec2 expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST_F(PhysicsTest, ContinuousForceActsAtTheNextStepImpulseAtOnce) {
  // With mass 2.5 the summed force (500, 100) gives (500, 100) * 0.02 / 2.5 = (4, 0.8) after one
  // step. The later impulse adds (-50, 500) / 2.5 = (-20, 200) with no step factor, which leaves
  // (-16, 200.8).
  for (const float mass : {1.0f, 2.5f, 1000.0f}) {
    GameObject& o = object("o", {0, 0});
    Rigidbody2D& rb = body(o, {.mass = mass, .gravityScale = 0.0f});

    // Forces added since the last step are summed and act once, then reset.
    rb.addForce({300, 0});
    rb.addForce({200, 100}, ForceMode2D::force);
    EXPECT_EQ(rb.velocity(), Vec2(0.0f));
    run();
    const Vec2 afterForce = Vec2(500, 100) * kStep / mass;
    expectNear(rb.velocity(), afterForce, 1e-4f);
    // A second step without new forces must leave the velocity alone. If the sum were not cleared,
    // mass 1 would show (20, 4) here instead of (10, 2).
    run();
    expectNear(rb.velocity(), afterForce, 1e-4f);

    // An impulse changes the velocity before any step.
    rb.addForce({-50, 500}, ForceMode2D::impulse);
    expectNear(rb.velocity(), afterForce + Vec2(-50, 500) / mass, 1e-3f);
    destroy(o);
    run();
  }
}

TEST_F(PhysicsTest, AForceAddedInFixedUpdateActsInTheSameStep) {
  struct Pusher : ComponentOf<Pusher> {
    // The lookup result is used unchecked, so the object needs its Rigidbody2D before the first
    // fixed update.
    void FixedUpdate() override { gameObject().getComponent<Rigidbody2D>()->addForce({100, 0}); }
  };
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o);
  o.addComponent<Pusher>();
  run(10);
  // Ten pushes of 100 over 0.02 s each add up to 20. If a force waited for the following step,
  // only nine would have counted and the result would be 18.
  expectNear(rb.velocity(), {10 * 100 * kStep, 0}, 1e-3f);
}

TEST_F(PhysicsTest, GravityIsAnAccelerationScaledPerBodyAndIndependentOfMass) {
  struct Case {
    float gravityScale;
    float mass;
  };
  // Pairs that differ only in mass, such as {2, 1} and {2, 50}, must both reach -19.62 after one
  // second. Scale 0 must not fall at all, and scale -1 must rise.
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{2, 50}, Case{0, 1}, Case{10, 1000}, Case{-1, 3}}) {
    GameObject& o = object("o", {0, 0});
    Rigidbody2D& rb = body(o, {.mass = c.mass, .gravityScale = c.gravityScale});
    run(50);  // one second
    // For scale 1 the stepped sum gives y = -9.81 * 0.0004 * 1275 = -5.003, while the continuous
    // formula gives -4.905. The position tolerance of 0.01 is tight enough to tell them apart.
    expectNear(rb.velocity(), {0, -9.81f * c.gravityScale}, 1e-3f);
    // Semi-implicit Euler: y after n steps is -g·dt²·n(n+1)/2.
    EXPECT_NEAR(o.transform().position().y, -9.81f * c.gravityScale * kStep * kStep * 50 * 51 / 2, 1e-2f)
        << "scale " << c.gravityScale << " mass " << c.mass;
    destroy(o);
    run();
  }
}

TEST_F(PhysicsTest, DragDividesVelocityEachStepAfterForces) {
  for (const float drag : {0.0f, 1.0f, 5.0f, 10.0f}) {
    GameObject& o = object("o", {0, 0});
    Rigidbody2D& rb = body(o, {.gravityScale = 0.0f, .drag = drag, .angularDrag = drag});
    rb.setVelocity({100, -40});
    rb.setAngularVelocity(90);
    run(50);  // one second
    // Each step divides by 1 + dt * drag, so drag 5 means dividing by 1.1 fifty times, a factor of
    // about 0.0085. Drag 0 gives exactly 1 and the velocity stays as set.
    const float factor = std::pow(1.0f + kStep * drag, -50.0f);
    expectNear(rb.velocity(), Vec2(100, -40) * factor, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity(), 90 * factor, 1e-3f);

    // Force and gravity first, then the division: v = (v + a·dt) / (1 + dt·drag).
    rb.setVelocity({0, 0});
    rb.setGravityScale(1.0f);
    rb.addForce({200, 0});
    run();
    // With drag 5 this is (4, -0.1962) / 1.1, about (3.636, -0.178). Dividing before adding the
    // acceleration would leave the undivided (4, -0.1962).
    expectNear(rb.velocity(), Vec2(200 * kStep, -9.81f * kStep) / (1 + kStep * drag), 1e-4f);
    destroy(o);
    run();
  }
}

TEST_F(PhysicsTest, FastBodiesMoveAsTheirSpeedSays) {
  // Box2D caps travel per step; the world scale must keep these below the cap.
  for (const float speed : {150.0f, 500.0f, 600.0f, -600.0f}) {
    GameObject& o = object("o", {-100, 0});
    Rigidbody2D& rb = body(o);
    rb.addForce({speed, 0}, ForceMode2D::impulse);
    run(50);
    EXPECT_NEAR(rb.velocity().x, speed, 1e-3f);
    // At 600 units/s a body covers 12 units per step and must end at 500. Any cap on travel would
    // show as a shorter distance.
    EXPECT_NEAR(o.transform().position().x, -100 + speed, 1e-2f) << "at " << speed << " units/s";
    destroy(o);
    run();
  }
}

TEST_F(PhysicsTest, ChangingMassKeepsVelocityAndChangesResponse) {
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o);
  o.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}});
  run();
  rb.setVelocity({30, 5});
  // The new mass must neither reset the velocity nor rescale it to preserve momentum. It only
  // shows in the response: the impulse of 1000 now adds 1000 / 1000 = 1, taking y from 5 to 6.
  rb.setMass(1000);
  EXPECT_EQ(rb.velocity(), Vec2(30, 5));
  run();
  expectNear(rb.velocity(), {30, 5}, 1e-4f);
  rb.addForce({0, 1000}, ForceMode2D::impulse);
  expectNear(rb.velocity(), {30, 6}, 1e-4f);
}

TEST_F(PhysicsTest, BodyOfTriggersOnlyAnswersToForcesWithItsMass) {
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o, {.mass = 4.0f, .gravityScale = 0.0f});
  o.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 3, .isTrigger = true});
  run();  // the collider's shapes are built at this step
  rb.addForce({40, 0}, ForceMode2D::impulse);
  rb.addForce({400, 0});
  run();
  // The impulse gives 40 / 4 = 10 and the force 400 * 0.02 / 4 = 2, so 12 in all. Both use the
  // mass of 4 from the definition even though the only shape is a trigger.
  expectNear(rb.velocity(), {10 + 400 * kStep / 4, 0}, 1e-4f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyKeepingItsVelocity) {
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o);
  o.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 2});
  rb.setVelocity({50, 0});
  run();
  expectNear(Vec2(o.transform().position()), {1, 0}, 1e-4f);

  o.transform().setPosition({100, 20, 7});
  EXPECT_EQ(rb.position(), Vec2(1, 0));  // the body follows at the next step
  run();
  // The step takes the new transform position first and then moves the body by 50 * 0.02 = 1,
  // hence 101 and not 100.
  expectNear(Vec2(o.transform().position()), {101, 20}, 1e-4f);
  EXPECT_EQ(o.transform().position().z, 7.0f);  // z is the game's, not the body's
  expectNear(rb.velocity(), {50, 0}, 1e-4f);
  expectNear(rb.position(), {101, 20}, 1e-4f);
}

TEST_F(PhysicsTest, ABodyAtRestStaysExactlyWhereItWasPut) {
  GameObject& o = object("o", {37.3f, -105.1f});
  body(o);
  o.addComponent<CapsuleCollider2D>();
  run(20);
  // The comparison is exact on purpose. These coordinates have no exact binary form, so a rounding
  // error from writing the body's pose back to the transform would show up here.
  EXPECT_EQ(o.transform().position(), Vec3(37.3f, -105.1f, 0));
}

TEST_F(PhysicsTest, RotationFollowsTheBodyUnlessFrozenAndFacingIsKept) {
  for (const bool frozen : {false, true}) {
    GameObject& o = object("o", {0, 0});
    o.transform().setEulerAngles({0, 180, 0});  // facing left
    // Angular drag is zero so that 50 steps at 90 degrees per second add up to a full 90 degrees.
    Rigidbody2D& rb = body(o, {.gravityScale = 0.0f, .angularDrag = 0.0f, .freezeRotation = frozen});
    o.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {4, 2}});
    rb.setAngularVelocity(90);
    run(50);
    const Vec3 euler = o.transform().eulerAngles();
    EXPECT_NEAR(euler.y, 180, 1e-2f);
    // A turn of +90° about z seen from a body turned about y: the object's own z
    // angle reads −90 (270).
    EXPECT_NEAR(euler.z, frozen ? 0.0f : 270.0f, 0.1f) << (frozen ? "frozen" : "free");
    EXPECT_NEAR(rb.rotation(), frozen ? 0.0f : 90.0f, 0.1f);
    destroy(o);
    run();
  }
}

TEST_F(PhysicsTest, ASmallShapeFarFromItsBodySpinsWithIt) {
  // Mass data of off-centre slivers stays valid (Box2D aborts on a non-positive inertia).
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o, {.gravityScale = 0.0f, .angularDrag = 0.0f});
  GameObject& tip = object("tip", {40, 0}, &o);
  tip.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {0.1f, 0.1f}});
  // This step builds the tip's shape, so the body's mass is already centred on the tip when the
  // spin begins.
  run();
  rb.setAngularVelocity(45);
  run(50);
  EXPECT_NEAR(rb.angularVelocity(), 45, 1e-2f);
  EXPECT_NEAR(rb.rotation(), 45, 0.1f);
  // The mass sits in the only shape: the body turns about the tip.
  expectNear(Vec2(tip.transform().position()), {40, 0}, 0.05f);
  // The origin lies 40 units from the pivot at (40, 0). After 45 degrees that arm spans 40 * cos
  // 45° = 28.284 on both axes.
  expectNear(Vec2(o.transform().position()), {40 - 28.284f, -28.284f}, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodiesMoveByVelocityOnly) {
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o, {.bodyType = RigidbodyType2D::kinematic, .gravityScale = 1.0f});
  rb.setVelocity({10, 0});
  rb.addForce({1000, 1000}, ForceMode2D::impulse);
  run(50);
  expectNear(Vec2(o.transform().position()), {10, 0}, 1e-3f);
  rb.setIsKinematic(false);  // dynamic again: gravity applies
  run();
  // The sign also shows that the upward impulse given while kinematic was dropped and not saved
  // up, since it would outweigh one step of gravity.
  EXPECT_LT(rb.velocity().y, 0.0f);
}

TEST_F(PhysicsTest, AnInactiveObjectHasNoBodyAndKeepsItsSettings) {
  const int before = world().bodyCount();
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o, {.mass = 3.0f, .gravityScale = 0.0f});
  auto& box = o.addComponent<BoxCollider2D>();
  run();
  EXPECT_EQ(world().bodyCount(), before + 1);
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  rb.setVelocity({20, 0});
  o.setActive(false);
  // The body goes at once, without waiting for a step. The velocity of 20 was set but never
  // stepped, so x must still be 0 after the idle frames, and the rebuilt body must pick that
  // velocity up again.
  EXPECT_FALSE(rb.hasBody());
  EXPECT_EQ(world().bodyCount(), before);
  run(5);
  EXPECT_EQ(o.transform().position().x, 0.0f);
  o.setActive(true);
  run();
  EXPECT_EQ(world().bodyCount(), before + 1);
  expectNear(rb.velocity(), {20, 0}, 1e-4f);
  EXPECT_EQ(rb.mass(), 3.0f);
}

TEST_F(PhysicsTest, CopiesGetTheirOwnBodyWithTheTemplatesSettings) {
  Scene library(-1, "library", false);
  GameObject& templ = library.createObject("blast");
  templ.addComponent<Rigidbody2D>(Rigidbody2DDef{.mass = 2.0f, .gravityScale = 0.0f, .drag = 1.0f});
  templ.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 4, .isTrigger = true});
  EXPECT_FALSE(templ.getComponent<Rigidbody2D>()->hasBody());  // not a live scene

  GameObject& a = instantiate(templ, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
  GameObject& b = instantiate(templ, Vec3(-10, 0, 0), Quat(1, 0, 0, 0));
  a.getComponent<Rigidbody2D>()->setVelocity({100, 0});
  run(10);
  EXPECT_GT(a.transform().position().x, 10.0f);
  // Only the first copy was given a velocity. An exact match for the second proves that the two do
  // not share a body.
  EXPECT_EQ(b.transform().position().x, -10.0f);
  EXPECT_EQ(b.getComponent<Rigidbody2D>()->mass(), 2.0f);
  EXPECT_TRUE(b.getComponent<CircleCollider2D>()->isTrigger());
}

TEST_F(PhysicsTest, BadNumbersAreLoggedAndNeverReachTheWorld) {
  testing::LogCapture log;
  GameObject& o = object("o", {5, 5});
  Rigidbody2D& rb = body(o, {.mass = -2.0f, .gravityScale = 0.0f});
  // A negative mass is raised to the minimum, just as the negative drag below becomes 0.
  // Non-finite input is ignored instead, so the earlier state stands.
  EXPECT_EQ(rb.mass(), Rigidbody2D::kMinMass);
  o.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {-1, NAN}});
  run();
  rb.addForce({NAN, 0});
  rb.addForce({INFINITY, 0}, ForceMode2D::impulse);
  rb.setVelocity({0, NAN});
  rb.setMass(NAN);
  rb.setDrag(-1);
  EXPECT_EQ(rb.mass(), Rigidbody2D::kMinMass);
  EXPECT_EQ(rb.drag(), 0.0f);
  o.transform().setPosition({NAN, 0, 0});
  run();
  EXPECT_TRUE(log.contains("non-finite force ignored on 'o'"));
  EXPECT_TRUE(log.contains("box width"));
  EXPECT_TRUE(log.contains("non-finite or far-out position"));
  // The bad transform position never reached the body, which still sits at its starting point.
  expectNear(rb.position(), {5, 5}, 1e-4f);
  EXPECT_EQ(rb.velocity(), Vec2(0.0f));

  // The world goes on: a good position and velocity move it again.
  o.transform().setPosition({0, 0, 0});
  rb.setVelocity({50, 0});
  run();
  expectNear(Vec2(o.transform().position()), {1, 0}, 1e-4f);
}

}  // namespace
}  // namespace tempest
