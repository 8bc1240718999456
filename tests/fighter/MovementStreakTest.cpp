// The movement streak and ground shadow of a fighter.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "fighter/FXShadowAndMovement.h"

namespace tempest {
namespace {

using MovementStreakTest = testing::EngineTest;

// Builds a bare fighter with a streak, two anchors and a shadow, then calls the effect methods
// directly without running a frame. The argument of FXMovement picks the anchor by its sign: zero
// changes nothing, a negative value takes the first and a positive one the second.
TEST_F(MovementStreakTest, StreakMovesBetweenItsAnchors) {
  GameObject& fighter = scene().createObject("fighter");
  FXShadowAndMovement& fx = fighter.addComponent<FXShadowAndMovement>();
  GameObject& streak = scene().createObject("streak", &fighter);
  GameObject& left = scene().createObject("left", &fighter);
  GameObject& right = scene().createObject("right", &fighter);
  GameObject& shadow = scene().createObject("shadow", &fighter);
  left.transform().setLocalPosition(Vec3(-5, 8, 0));
  right.transform().setLocalPosition(Vec3(5, 8, 0));
  // Only this anchor is turned, so a streak at 30 degrees proves that the rotation is taken over
  // along with the position.
  right.transform().setLocalEulerAngles(Vec3(0, 0, 30));
  // The streak starts hidden, so the zero call has to leave it so and the first nonzero call has
  // to show it.
  streak.setActive(false);
  fx.move_fx = &streak;
  fx.move_fx_position1 = &left;
  fx.move_fx_position2 = &right;
  fx.shadow_fx = &shadow;

  fx.FXMovement(0);
  EXPECT_FALSE(streak.activeSelf());
  fx.FXMovement(-3);
  EXPECT_TRUE(streak.activeSelf());
  EXPECT_EQ(streak.transform().position(), left.transform().position());
  // The streak is still shown at the left anchor here, so this call must move it across without it
  // being switched off first.
  fx.FXMovement(7);
  EXPECT_EQ(streak.transform().position(), right.transform().position());
  EXPECT_NEAR(streak.transform().eulerAngles().z, 30.0f, 1e-3);
  fx.OffFX();
  EXPECT_FALSE(streak.activeSelf());
  fx.OffShadow();
  EXPECT_FALSE(shadow.activeSelf());
}

}  // namespace
}  // namespace tempest
