// Contacts: trigger and collision begin/end, switching kinds, mirroring, layers, and
// handlers that destroy or disable what they touch.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace tempest {
namespace {

using testing::ContactLog;
using testing::PhysicsTest;
using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerBeginsAndEndsAsASolidBodyPassesThrough) {
  // A static trigger zone x in [-5, 5]; a ball of radius 1 crossing it at 100 units/s
  // (2 units per step) from x = -20.5.
  GameObject& zone = object("zone", {0, 0});
  zone.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {10, 10}, .isTrigger = true});
  GameObject& ball = object("ball", {-20.5f, 0});
  body(ball).setVelocity({100, 0});
  ball.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1});

  // Seen from the positions after each step: x = -4.5 after step 8 overlaps.
  EXPECT_EQ(run(7), Lines{});
  EXPECT_EQ(run(1), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
  EXPECT_EQ(run(5), Lines{});  // no repeats while inside
  // x = 7.5 after step 14 is clear of it.
  EXPECT_EQ(run(1), (Lines{"zone TriggerExit ball", "ball TriggerExit zone"}));
  EXPECT_EQ(run(10), Lines{});
  EXPECT_NEAR(ball.transform().position().x, -20.5f + 2 * 24, 1e-3f);  // triggers do not push
}

TEST_F(PhysicsTest, TwoTriggersMeetWhateverMovesThem) {
  struct Case {
    const char* name;
    bool movingHasBody;
    RigidbodyType2D movingType;
    bool otherHasBody;
  };
  for (const Case c : {Case{"both static", false, RigidbodyType2D::dynamic, false},
                       Case{"kinematic and static", true, RigidbodyType2D::kinematic, false},
                       Case{"two kinematic", true, RigidbodyType2D::kinematic, true},
                       Case{"dynamic and kinematic", true, RigidbodyType2D::dynamic, true}}) {
    SCOPED_TRACE(c.name);
    // A blast moved by its transform 3 units per step, toward a beam head.
    GameObject& head = object("head", {0, 0});
    if (c.otherHasBody) body(head, {.bodyType = RigidbodyType2D::kinematic});
    head.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 2, .isTrigger = true});
    GameObject& blast = object("blast", {-10.5f, 0});
    if (c.movingHasBody) body(blast, {.bodyType = c.movingType, .gravityScale = 0.0f});
    blast.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {2, 2}, .isTrigger = true});
    struct Mover : ComponentOf<Mover> {
      void FixedUpdate() override { transform().translate({3, 0, 0}); }
    };
    auto& mover = blast.addComponent<Mover>();

    // Overlap once blast.x + 1 > -2: x = -1.5 after 3 steps.
    EXPECT_EQ(run(2), Lines{});
    EXPECT_EQ(run(1), (Lines{"head TriggerEnter blast", "blast TriggerEnter head"}));
    EXPECT_EQ(run(1), Lines{});
    // Clear once blast.x - 1 > 2: x = 4.5 after 5 steps.
    EXPECT_EQ(run(1), (Lines{"head TriggerExit blast", "blast TriggerExit head"}));
    mover.setEnabled(false);
    destroy(head);
    destroy(blast);
    run();
  }
}

TEST_F(PhysicsTest, SolidBodiesCollideAndStayApart) {
  GameObject& left = object("left", {-10, 0});
  body(left).setVelocity({50, 0});
  left.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 2});
  GameObject& right = object("right", {10, 0});
  body(right).setVelocity({-50, 0});
  right.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {4, 12}});

  const Lines all = run(20);
  EXPECT_EQ(all, (Lines{"left CollisionEnter right", "right CollisionEnter left"}));
  EXPECT_GE(right.transform().position().x - left.transform().position().x, 4 - 0.1f);

  // Pulled apart by their transforms: the collision ends.
  left.transform().setPosition({-50, 0, 0});
  EXPECT_EQ(run(1), (Lines{"left CollisionExit right", "right CollisionExit left"}));
}

TEST_F(PhysicsTest, SwitchingATriggerToSolidMidContactChangesTheContactsKind) {
  // Two fighters standing in each other: `a` a trigger, `b` solid.
  GameObject& a = object("a", {0, 0});
  body(a);
  auto& capsule = a.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}, .isTrigger = true});
  GameObject& b = object("b", {4, 0});
  body(b);
  b.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}});
  EXPECT_EQ(run(), (Lines{"a TriggerEnter b", "b TriggerEnter a"}));

  // `a` stunned: solid. The trigger contact ends and the collision begins, in that order.
  capsule.setIsTrigger(false);
  EXPECT_EQ(run(), (Lines{"a TriggerExit b", "b TriggerExit a", "a CollisionEnter b", "b CollisionEnter a"}));
  run(20);
  EXPECT_GE(b.transform().position().x - a.transform().position().x, 10 - 0.2f);  // pushed apart

  // And back to a trigger: the collision ends, the trigger contact begins.
  capsule.setIsTrigger(true);
  EXPECT_EQ(run(), (Lines{"a CollisionExit b", "b CollisionExit a", "a TriggerEnter b", "b TriggerEnter a"}));
}

TEST_F(PhysicsTest, SwitchingOneOfTwoTriggersToSolidKeepsTheTriggerContact) {
  GameObject& a = object("a", {0, 0});
  body(a);
  auto& capsule = a.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}, .isTrigger = true});
  GameObject& b = object("b", {4, 0});
  body(b);
  b.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}, .isTrigger = true});
  EXPECT_EQ(run(), (Lines{"a TriggerEnter b", "b TriggerEnter a"}));
  capsule.setIsTrigger(false);
  EXPECT_EQ(run(5), Lines{});
  EXPECT_NEAR(b.transform().position().x, 4.0f, 1e-4f);  // still passing through
}

TEST_F(PhysicsTest, TeleportingIntoAndOutOfATriggerIsSeenAtTheNextStep) {
  GameObject& zone = object("zone", {50, 50});
  zone.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 5, .isTrigger = true});
  GameObject& fighter = object("fighter", {0, 0});
  body(fighter);
  fighter.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {4, 10}});
  EXPECT_EQ(run(3), Lines{});

  fighter.transform().setPosition({50, 52, 0});
  EXPECT_EQ(run(), (Lines{"zone TriggerEnter fighter", "fighter TriggerEnter zone"}));
  // A sensor moved onto a still body is found as well (no sleeping bodies).
  zone.transform().setPosition({-100, 0, 0});
  EXPECT_EQ(run(), (Lines{"zone TriggerExit fighter", "fighter TriggerExit zone"}));
  zone.transform().setPosition({50, 45, 0});
  EXPECT_EQ(run(), (Lines{"zone TriggerEnter fighter", "fighter TriggerEnter zone"}));
}

// A fighter with a hit box below it, 10 units in front (+x when unturned); dummies
// stand at x = +10 and x = -10. The hit box's collider is created before the
// dummies', so each pair is told to the hit box's side first.
class HitBoxTest : public PhysicsTest {
 protected:
  GameObject& fighter = object("fighter", {0, 0});
  GameObject& hitBox = object("hitBox", {8, 0}, &fighter);
  GameObject& front = object("front", {10, 0});
  GameObject& back = object("back", {-10, 0});

  HitBoxTest() {
    body(fighter, {.gravityScale = 0.0f, .freezeRotation = true});
    fighter.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {4, 12}, .isTrigger = true});
    hitBox.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {2, 2}, .offset = {2, 0}, .isTrigger = true});
    for (GameObject* dummy : {&front, &back})
      dummy->addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 0.5f});
  }
};

TEST_F(HitBoxTest, AHitBoxMovesWithItsFightersBodyAndTellsBothObjects) {
  // Delivered to the hit box, then to the body's object (the fighter), then the dummy.
  EXPECT_EQ(run(), (Lines{"hitBox TriggerEnter front", "fighter TriggerEnter front", "front TriggerEnter hitBox"}));
  EXPECT_EQ(hitBox.getComponent<BoxCollider2D>()->attachedRigidbody(), fighter.getComponent<Rigidbody2D>());

  // The body moves: the hit box goes with it in the same step.
  fighter.getComponent<Rigidbody2D>()->setVelocity({0, 250});  // 5 units per step
  EXPECT_EQ(run(), (Lines{"hitBox TriggerExit front", "fighter TriggerExit front", "front TriggerExit hitBox"}));
  EXPECT_NEAR(hitBox.transform().position().y, 5.0f, 1e-4f);
}

TEST_F(HitBoxTest, TurningTheFighterAboutYMirrorsItsColliders) {
  run();
  fighter.transform().setEulerAngles({0, 180, 0});  // now facing -x
  const Lines lines = run();
  EXPECT_EQ(lines, (Lines{"hitBox TriggerExit front", "fighter TriggerExit front", "front TriggerExit hitBox",
                          "hitBox TriggerEnter back", "fighter TriggerEnter back", "back TriggerEnter hitBox"}));
  EXPECT_NEAR(fighter.transform().eulerAngles().y, 180.0f, 1e-3f);

  fighter.transform().setEulerAngles({0, 0, 0});
  EXPECT_EQ(run().size(), 6u);
}

TEST_F(HitBoxTest, HidingAHitBoxEndsItsContactAndShowingItBeginsAgain) {
  run();
  const int bodies = world().bodyCount();  // the fighter's and the two dummies'
  EXPECT_EQ(bodies, 3);
  hitBox.setActive(false);  // the attack state hides it
  EXPECT_EQ(run(), (Lines{"hitBox TriggerExit front", "fighter TriggerExit front", "front TriggerExit hitBox"}));
  EXPECT_EQ(run(3), Lines{});
  hitBox.setActive(true);
  EXPECT_EQ(run(), (Lines{"hitBox TriggerEnter front", "fighter TriggerEnter front", "front TriggerEnter hitBox"}));
  EXPECT_EQ(world().bodyCount(), bodies);  // the hit box never had a body of its own
}

TEST_F(PhysicsTest, LayersThatDoNotMeetNeverTouch) {
  constexpr int kFighters = 8;
  constexpr int kEffects = 9;
  world().layers().ignore(kFighters, kEffects);
  EXPECT_FALSE(world().layers().meet(kEffects, kFighters));
  EXPECT_TRUE(world().layers().meet(kEffects, kEffects));
  EXPECT_FALSE(world().layers().meet(-1, 0));

  GameObject& wall = object("wall", {0, 0});
  wall.setLayer(kEffects);
  wall.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {2, 40}});
  GameObject& zone = object("zone", {-20, 0});
  zone.setLayer(kEffects);
  zone.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {4, 40}, .isTrigger = true});
  GameObject& ball = object("ball", {-30, 0});
  ball.setLayer(kFighters);
  Rigidbody2D& rb = body(ball);
  rb.setVelocity({100, 0});
  ball.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1});

  EXPECT_EQ(run(25), Lines{});  // through the zone and the wall alike
  EXPECT_NEAR(ball.transform().position().x, 20.0f, 1e-3f);

  // The scene lets them meet again: effective at the next step.
  world().layers().setMeet(kFighters, kEffects, true);
  ball.transform().setPosition({-20, 0, 0});
  rb.setVelocity({0, 0});
  EXPECT_EQ(run(), (Lines{"zone TriggerEnter ball", "ball TriggerEnter zone"}));
  // An object moved to another layer is re-filtered too.
  ball.setLayer(3);
  world().layers().ignore(3, kEffects);
  EXPECT_EQ(run(), (Lines{"zone TriggerExit ball", "ball TriggerExit zone"}));
}

// Destroys the object it touches and disables its own collider on first contact.
class Smasher : public ComponentOf<Smasher> {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    destroy(other.gameObject());
    gameObject().getComponent<Collider2D>()->setEnabled(false);
    ++hits;
  }
  int hits = 0;
};

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouch) {
  GameObject& blast = object("blast", {0, 0});
  body(blast);
  blast.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 5, .isTrigger = true});
  auto& smasher = blast.addComponent<Smasher>();
  for (int i = 0; i < 3; ++i) {
    GameObject& target = object("target" + std::to_string(i), {static_cast<float>(i), 0});
    target.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1});
  }
  const Lines lines = run();
  // All contacts of the step are delivered, though the first one switched the
  // blast's collider off (that takes effect at the next step); each target is
  // destroyed by the blast's side and so hears nothing itself.
  EXPECT_EQ(smasher.hits, 3);
  EXPECT_EQ(lines, (Lines{"blast TriggerEnter target0", "blast TriggerEnter target1", "blast TriggerEnter target2"}));
  // The blast's collider is off and the targets are gone: the contacts end, silently
  // for the destroyed side.
  EXPECT_EQ(run(), Lines{});
  EXPECT_EQ(scene().find("target0"), nullptr);
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsAfterTheNextStep) {
  GameObject& zone = object("zone", {0, 0});
  auto& trigger = zone.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 5, .isTrigger = true});
  GameObject& fighter = object("fighter", {0, 0});
  body(fighter);
  fighter.addComponent<CircleCollider2D>();
  run();
  trigger.setEnabled(false);
  EXPECT_EQ(run(), (Lines{"zone TriggerExit fighter", "fighter TriggerExit zone"}));
  trigger.setEnabled(true);
  EXPECT_EQ(run(), (Lines{"zone TriggerEnter fighter", "fighter TriggerEnter zone"}));
  destroy(zone);
  EXPECT_EQ(run(2), Lines{});  // a destroyed collider's contacts end silently
}

TEST_F(PhysicsTest, DisablingTheBodyLeavesItsCollidersStatic) {
  GameObject& o = object("o", {0, 0});
  Rigidbody2D& rb = body(o);
  auto& circle = o.addComponent<CircleCollider2D>();
  rb.setVelocity({50, 0});
  run();
  rb.setEnabled(false);
  run(3);
  EXPECT_EQ(circle.attachedRigidbody(), nullptr);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  rb.setEnabled(true);
  run();
  EXPECT_EQ(circle.attachedRigidbody(), &rb);
  EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-4f);  // velocity kept meanwhile
}

TEST_F(PhysicsTest, ContactsArriveAfterTheStepNotDuringFixedUpdate) {
  struct Probe : ComponentOf<Probe> {
    std::shared_ptr<testing::Journal> journal;
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void OnTriggerEnter2D(Collider2D&) override { journal->push_back("TriggerEnter"); }
  };
  GameObject& zone = object("zone", {0, 0});
  zone.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 5, .isTrigger = true});
  GameObject& probe = scene().createObject("probe");
  body(probe);
  probe.addComponent<CircleCollider2D>();
  probe.addComponent<Probe>().journal = journal;
  EXPECT_EQ(run(2), (Lines{"FixedUpdate", "zone TriggerEnter probe", "TriggerEnter", "FixedUpdate"}));
}

}  // namespace
}  // namespace tempest
