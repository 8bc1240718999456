// Melee hit boxes: what they touch, and how often one showing hits.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "fighter/HitPointer.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"

namespace tempest {
namespace {

// Checks melee hits in two ways: by showing a box and letting the physics find the overlap, and by
// handing chosen colliders straight to the trigger callback. The fixture places the fighters
// within reach and steps once, so each test starts with the boxes hidden and the bodies in place.
// A hit is read from hitpoints, the attacker's Ki, the victim's sound count and whether the box is
// still shown.
class HitPointerTest : public testing::FightTest {
 protected:
  void SetUp() override {
    Begin();
    // 10 apart: the player's first hand box (9 in front of it) overlaps the enemy.
    Place(Me(), Vec3(-5.0f, -105.0f, 0.0f));
    Place(Them(), Vec3(5.0f, -105.0f, 0.0f));
    engine().step();
  }
  GameObject& Box(int index) { return *Me().poiters[static_cast<std::size_t>(index)]; }
};

TEST_F(HitPointerTest, OneShowingHitsOnceHoweverLongTheContactLasts) {
  ASSERT_FALSE(Box(0).activeSelf()) << "hidden until an attack shows it";
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    // Clears the flags left by the previous hit, so the second showing meets the enemy in the same
    // state as the first.
    Them().animationController = AnimationController{};
    Me().OnEnableCollision(true, 0);
    engine().stepFrames(20);
    // The first showing leaves 490 and the second 480. A box that hit again during the twenty
    // frames of contact would leave less.
    EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f - 10.0f * static_cast<float>(showing));
    EXPECT_FALSE(Box(0).activeSelf()) << "hidden by its hit";
    EXPECT_EQ(KiOf(Me()).current, 100 + 10 * showing) << "the attacker's Ki, once per hit";
  }
  // The kick box deals KickDmg and sends its own index (the victim's hit sound).
  Place(Them(), Vec3(6.0f, -105.0f, 0.0f));
  engine().step();
  // The count is taken before the kick, so the check below sees only the sound this kick adds.
  const int hit3 = SkillOf(Them()).playCount("hit3");
  Me().OnEnableCollision(true, 2);
  engine().stepFrames(5);
  EXPECT_FLOAT_EQ(Them().hitpoint, 480.0f - 50.0f);
  EXPECT_EQ(SkillOf(Them()).playCount("hit3"), hit3 + 1);
}

TEST_F(HitPointerTest, OnlyAnotherFightersRootIsHit) {
  struct Case {
    const char* name;
    Collider2D* touched;
    float damage;
  };
  GameObject& stray = scene().createObject("Stray");  // untagged
  auto& strayCollider = stray.addComponent<CircleCollider2D>(CircleCollider2DDef{.radius = 1.0f, .isTrigger = true});
  Collider2D* enemyBox = Them().poiters[0]->getComponent<CircleCollider2D>();
  const Case cases[] = {
      {"its own fighter", Me().mCollider.get(), 0},
      {"something untagged", &strayCollider, 0},
      {"the enemy's hit box", enemyBox, 0},
      {"the enemy fighter", Them().mCollider.get(), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Them().hitpoint = 500.0f;
    Me().hitpoint = 500.0f;
    // Shown again in each case, because a hit hides the box.
    Me().OnEnableCollision(true, 0);
    // No frame is stepped inside this loop, so the collider passed here is the only contact the
    // box handles.
    Box(0).getComponent<HitPointer>()->OnTriggerEnter2D(*c.touched);
    // Adding both fighters' hitpoints catches damage to either one: 1000 when nothing was hit, 990
    // after the one valid hit.
    EXPECT_FLOAT_EQ(Them().hitpoint + Me().hitpoint, 1000.0f - c.damage);
    EXPECT_EQ(Box(0).activeSelf(), c.damage == 0) << "only a hit hides the box";
  }
}

}  // namespace
}  // namespace tempest
