// The fifteen fighter templates of the fight scene and their shared animator.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "content/fight/FighterAnimator.h"
#include "fighter/Beam.h"
#include "fighter/HitPointer.h"
#include "fighter/LookEnemy.h"
#include "fighter/FXShadowAndMovement.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/storage/Assets.h"

namespace tempest {
namespace {

using testing::FightTest;

// Loads the fight and checks the fifteen character templates in id order for their components,
// their wiring and the inactive state they are kept in. The second test needs no scene: it loads
// the shared animator asset on its own and looks up states and parameters by name. Fatal
// assertions stand before the lines that index or dereference what was looked up, and the other
// checks are non-fatal so one run reports as many mismatches as it can.
TEST_F(FightTest, EveryTemplateCarriesWhatAFighterNeeds) {
  LoadFight();
  ASSERT_EQ(Game().characters.size(), 15u);
  for (int id = 1; id <= 15; ++id) {
    // Ids start at 1 and the list at 0, so id 15 is read from slot 14. The size assertion has to
    // be fatal, because a shorter list would make this index run past the end.
    const Character& c = *Game().characters[static_cast<std::size_t>(id - 1)];
    const GameObject& root = c.gameObject();
    SCOPED_TRACE(root.name());
    EXPECT_EQ(toInt(c.mID), id);
    EXPECT_FALSE(root.activeSelf()) << "templates never fight";
    EXPECT_EQ(root.tag(), "character");
    EXPECT_NE(root.getComponent<Power>(), nullptr);
    EXPECT_NE(root.getComponent<Skill>(), nullptr);
    EXPECT_NE(root.getComponent<LookEnemy>(), nullptr);
    EXPECT_NE(root.getComponent<FXShadowAndMovement>(), nullptr);
    EXPECT_EQ(c.mRig.get(), root.getComponent<Rigidbody2D>());
    ASSERT_NE(root.getComponent<CapsuleCollider2D>(), nullptr);
    EXPECT_EQ(root.getComponent<CapsuleCollider2D>()->size(), Vec2(6.0f, 16.0f));
    ASSERT_TRUE(c.mAnimator);
    EXPECT_NE(c.mAnimator->controller(), nullptr);
    ASSERT_EQ(c.poiters.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const HitPointer* box = c.poiters[static_cast<std::size_t>(i)]->getComponent<HitPointer>();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->index, i);
      // Only the third box is the kick: indices 0 and 1 must carry false and index 2 true.
      EXPECT_EQ(box->isKick, i == 2);
      // Compared by address, so a box wired to another template's fighter fails even when the two
      // are otherwise alike.
      EXPECT_EQ(box->character.get(), &c);
      EXPECT_NE(c.poiters[static_cast<std::size_t>(i)]->getComponent<CircleCollider2D>(), nullptr);
    }
    EXPECT_TRUE(c.objHitted && c.objBlockEffect && c.objStunedFX && c.objBeamCamera);
    ASSERT_TRUE(c.mBeam);
    EXPECT_FALSE(c.mBeam->gameObject().activeSelf()) << "released copies start at 100 + 20";
    EXPECT_EQ(c.mBeam->head->tag(), "KI_BEAM");
  }
}

TEST(FighterAnimatorTest, AssetHasEveryStateTheDriverExpects) {
  const AnimatorControllerLoadResult loaded = loadFighterAnimator(*openAssets());
  ASSERT_TRUE(loaded) << loaded.error;
  const auto controller = loaded.controller;
  struct Expect {
    const char* state;
    const char* behaviour;
  };
  const Expect expected[] = {
      {"idle", "FlyingState"},          {"fly_forward", "FlyingState"},    {"fly_back", "FlyingState"},
      {"attack1", "AttackState"},       {"attack2", "AttackState"},        {"attack3", "AttackState"},
      {"block", "BlockState"},          {"hit", "HittedState"},            {"stun", "StunnedState"},
      {"death", "DieState"},            {"charge", "PowerEffectState"},    {"ki_right", "KiBlast"},
      {"ki_left", "KiBlast"},           {"ultimate_charge", "UltimateState"},
      {"ultimate_release", "EndUltimateState"}, {"flash_strike", "FlashComboState"},
  };
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.state);
    const int index = controller->stateIndex(e.state);
    // A negative index means the name was not found. It must stop the test here, since the cast on
    // the next line would turn it into a huge position.
    ASSERT_GE(index, 0);
    const auto& state = controller->states()[static_cast<std::size_t>(index)];
    // Exactly one behaviour is required, which makes element 0 valid and also catches a second one
    // attached to the same state.
    ASSERT_EQ(state.behaviours.size(), 1u);
    EXPECT_EQ(state.behaviours[0].cls->name, e.behaviour);
  }
  for (const char* p : {"isAttacking", "flying", "up", "combo", "hit", "idle", "stuned", "power", "first_attack",
                        "second_attack", "third_attack", "ultimate", "end_ultimate", "skill", "block", "hitted",
                        "dead", "die", "flash_combo", "ki_left", "ki_right", "revive"})
    EXPECT_GE(controller->parameterIndex(p), 0) << p;
  // The default state is stored as an index, so it is turned back into a name before the
  // comparison.
  EXPECT_EQ(controller->states()[static_cast<std::size_t>(controller->defaultState())].name, "idle");
}

}  // namespace
}  // namespace tempest
