// One world per scene: layers as scene data, worlds that go with their scenes.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"

namespace tempest {
namespace {

using testing::ContactLog;
using testing::PhysicsTest;

constexpr int kFighters = 8;

void buildArena(Scene& scene, const std::shared_ptr<testing::Journal>& journal) {
  scene.extension<PhysicsWorld>().layers().ignore(kFighters, kFighters);
  for (const char* name : {"a", "b"}) {
    GameObject& o = scene.createObject(name);
    o.setLayer(kFighters);
    o.addComponent<ContactLog>(journal);
    o.addComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.0f});
    o.addComponent<CapsuleCollider2D>(CapsuleCollider2DDef{.size = {10, 30}, .isTrigger = true});
  }
  GameObject& zone = scene.createObject("zone");
  zone.addComponent<ContactLog>(journal);
  zone.addComponent<BoxCollider2D>(BoxCollider2DDef{.size = {40, 40}, .isTrigger = true});
}

TEST_F(PhysicsTest, EachSceneHasItsOwnWorldAndLayers) {
  engine().scenes().registerScene(1, "arena", [this](Scene& s) { buildArena(s, journal); });
  engine().scenes().registerScene(2, "menu", [](Scene&) {});
  engine().scenes().loadScene(1);
  engine().step();
  EXPECT_NE(scene().findExtension<PhysicsWorld>(), nullptr);
  // The fighters overlap but their layer does not meet itself; both meet the zone.
  EXPECT_EQ(run(), (std::vector<std::string>{"a TriggerEnter zone", "zone TriggerEnter a", "b TriggerEnter zone",
                                             "zone TriggerEnter b"}));

  engine().scenes().loadScene(2);
  engine().step();
  EXPECT_EQ(scene().name(), "menu");
  EXPECT_EQ(scene().findExtension<PhysicsWorld>(), nullptr);  // never used there
  EXPECT_TRUE(run(3).empty());

  // Back again: a fresh world with the scene's layers.
  engine().scenes().loadScene(1);
  engine().step();
  EXPECT_EQ(run().size(), 4u);
  EXPECT_EQ(scene().extension<PhysicsWorld>().bodyCount(), 3);
  EXPECT_FALSE(scene().extension<PhysicsWorld>().layers().meet(kFighters, kFighters));
}

TEST_F(PhysicsTest, ABodyKeptAcrossALoadLosesItsWorldSafely) {
  engine().scenes().registerScene(1, "arena", [](Scene&) {});
  GameObject& kept = object("kept", {0, 0});
  Rigidbody2D& rb = body(kept);
  kept.addComponent<CircleCollider2D>();
  run();
  dontDestroyOnLoad(kept);
  testing::LogCapture log;
  engine().scenes().loadScene(1);
  engine().step();
  EXPECT_TRUE(log.contains("still use it"));
  EXPECT_FALSE(rb.hasBody());
  rb.setVelocity({10, 0});  // harmless without a body
  run(3);
  kept.setActive(false);
  kept.setActive(true);  // now in the kept scene's world
  EXPECT_TRUE(rb.hasBody());
  run();
  EXPECT_NEAR(kept.transform().position().x, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace tempest
