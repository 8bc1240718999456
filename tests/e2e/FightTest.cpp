// A whole fight, headless, as a player plays it: the ready/go sequence, the arrow
// keys to close in, J to attack until a passive enemy falls; then the knock-out
// image, the win banner and the result, each at its time.
#include <gtest/gtest.h>

#include <cmath>

#include "match/HudFixture.h"
#include "platform/animation/Animator.h"

namespace tempest::testing {
namespace {

class WholeFight : public HudTest {};

TEST_F(WholeFight, ScriptedInputsBeatAPassiveEnemyThenKnockOutThenWinBanner) {
  LoadFight();
  hud->ReadyGoEffect();
  ASSERT_TRUE(StepUntil([&] { return Game().gameStarted; }, 200));

  // Keep 10 to 22 to the enemy's left with the arrows (the fighter coasts on after
  // a key is released), and attack in range, a press every fifth of a second.
  Key held = Key::unknown;
  int frame = 0;
  const bool beaten = StepUntil(
      [&] {
        if (Game().isGameOver) return true;
        const float gap = Them().transform().position().x - Me().transform().position().x;
        const Key want = gap > 22.0f ? Key::right : gap < 10.0f ? Key::left : Key::unknown;
        if (want != held) {
          if (held != Key::unknown) In().releaseKey(held);
          if (want != Key::unknown) In().pressKey(want);
          held = want;
        }
        const bool inRange = want == Key::unknown;
        if (inRange && frame % 12 == 0) In().pressKey(Key::j);
        if (frame % 12 == 2) In().releaseKey(Key::j);
        ++frame;
        return false;
      },
      60 * 90);
  ASSERT_TRUE(beaten) << "enemy at " << Them().hitpoint << " hit points";
  if (held != Key::unknown) In().releaseKey(held);

  EXPECT_EQ(Game().mWinner, Game().myCharacter);
  EXPECT_LE(Them().hitpoint, 0.0f);
  EXPECT_GT(Me().hitpoint, 0.0f);
  EXPECT_FLOAT_EQ(hud->hpPlayerFill, 1.0f) << "a passive enemy never hits back";
  EXPECT_FLOAT_EQ(hud->hpEnemyFill, 0.0f);
  EXPECT_TRUE(Shown("imgKO"));
  EXPECT_FALSE(Shown("youWin"));

  engine().stepSeconds(1.9);
  EXPECT_TRUE(Shown("imgKO"));
  EXPECT_FALSE(Shown("youWin"));
  engine().stepSeconds(0.2);
  EXPECT_FALSE(Shown("imgKO"));
  EXPECT_TRUE(Shown("youWin"));
  EXPECT_FALSE(Shown("youLose"));
  engine().stepSeconds(1.8);
  EXPECT_TRUE(Shown("youWin"));
  engine().stepSeconds(0.2);
  EXPECT_FALSE(Shown("youWin"));
  EXPECT_EQ(hud->lastResultStep, GamePlay::ResultStep::resultDialog);
  EXPECT_EQ(hud->resultsDone, 1);
}

}  // namespace
}  // namespace tempest::testing
