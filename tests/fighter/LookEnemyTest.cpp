// Facing: a fighter turns toward its enemy, and tilts to aim at it in the air, while
// firing blasts and during an ultimate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/FightFixture.h"
#include "fighter/LookEnemy.h"

namespace tempest {
namespace {

// Places the two fighters, runs frames and reads the player's rotation: the angle about y tells
// which side it faces, the angle about z whether it is tilted. On the ground it stays upright
// unless blasts or an ultimate tilt it, while in the air it aims along the line to the enemy. The
// remaining tests swap the enemy during the fight and end the fight, to show when the target is
// picked up again and when turning stops.
class LookEnemyTest : public testing::FightTest {
 protected:
  void SetUp() override { Begin(); }
  void Stand(Vec3 me, Vec3 them) {
    Place(Me(), me);
    Place(Them(), them);
    engine().stepFrames(2);
  }
  Vec3 Euler(Character& c) { return c.transform().eulerAngles(); }
  bool Tilted(Character& c) {
    // Angles wrap at 360, so a tiny negative tilt reads as just under 360. Both ends of the range
    // therefore count as upright.
    const float z = Euler(c).z;
    return z > 0.01f && z < 359.99f;
  }
  // Where the fighter's facing axis (local -x) points.
  Vec3 Facing(Character& c) { return c.transform().rotation() * Vec3(-1.0f, 0.0f, 0.0f); }
};

TEST_F(LookEnemyTest, TurnsTowardTheEnemyAndAimsAtItInTheAir) {
  struct Case {
    const char* name;
    Vec3 me, them;
    float y;
    bool tilted;
  };
  const Case cases[] = {
      {"enemy to the right", {0, -105, 0}, {30, -105, 0}, 180, false},
      {"enemy to the left", {0, -105, 0}, {-30, -105, 0}, 0, false},
      {"enemy straight above", {0, -105, 0}, {0, -50, 0}, 0, false},
      {"in the air, enemy below right", {0, -60, 0}, {30, -90, 0}, 180, true},
      {"in the air, enemy above left", {0, -80, 0}, {-40, -40, 0}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stand(c.me, c.them);
    EXPECT_NEAR(Euler(Me()).y, c.y, 1e-3f);
    EXPECT_NEAR(Euler(Me()).x, 0.0f, 1e-3f);
    EXPECT_EQ(Tilted(Me()), c.tilted);
    // The ground lies at y = -105, so a start at that height counts as grounded and one at -60 or
    // -80 as airborne.
    EXPECT_EQ(Me().mLookEnemy->isGround, c.me.y <= -105.0f);
    if (c.tilted) {
      // From (0, -60) to (30, -90) the direction is about (0.707, -0.707), and the facing axis
      // must match both parts.
      const Vec3 toEnemy = normalizeSafe(c.them - c.me);
      const Vec3 f = Facing(Me());
      EXPECT_NEAR(f.x, toEnemy.x, 1e-3f) << "the facing axis points at the enemy";
      EXPECT_NEAR(f.y, toEnemy.y, 1e-3f);
    }
  }
}

TEST_F(LookEnemyTest, BlastsOnTheGroundTiltForHalfASecondAndRenew) {
  Stand({0, -105, 0}, {30, -75, 0});
  // The enemy is 45 degrees above, yet a grounded fighter stays upright. This shows that the tilt
  // seen later comes from the firing.
  ASSERT_FALSE(Tilted(Me()));
  KiOf(Me()).current = 10000;  // firing never runs dry
  // Firing for 0.2 s: tilted from the first blast frame for 0.5 s, then upright.
  Me().OnKiMobile(true);
  engine().step();
  EXPECT_TRUE(Tilted(Me()));
  EXPECT_NEAR(Facing(Me()).y, normalizeSafe(Vec3(30, 30, 0)).y, 1e-3f) << "aimed at the enemy";
  // One frame has already run, so it is taken off to make the firing last 0.2 s in all.
  engine().stepSeconds(0.2 - 1.0 / 60);
  Me().OnKiMobile(false);
  // This reaches 0.45 s after the first blast frame, still inside the half second. The 0.1 s
  // further down reaches 0.55 s, just past it.
  engine().stepSeconds(0.25);
  EXPECT_TRUE(Tilted(Me()));
  engine().stepSeconds(0.1);
  EXPECT_FALSE(Tilted(Me()));
  EXPECT_FALSE(Me().mLookEnemy->isResetTranSkill);

  // Firing for 2 s: set upright every 0.5 s and tilted again on the next frame.
  Me().OnKiMobile(true);
  std::vector<int> uprightFrames;
  for (int f = 0; f < 120; ++f) {
    engine().step();
    if (!Tilted(Me())) uprightFrames.push_back(f);
  }
  Me().OnKiMobile(false);
  ASSERT_GE(uprightFrames.size(), 3u);
  // Upright frames near 30, 61 and 92 make three within the 120. A fourth fits only at the tight
  // end of the tolerances, as in 29, 59, 89 and 119.
  EXPECT_LE(uprightFrames.size(), 4u);
  for (std::size_t i = 1; i < uprightFrames.size(); ++i)
    EXPECT_NEAR(uprightFrames[i] - uprightFrames[i - 1], 31, 1) << "each lasts one frame, every 0.5 s";
  EXPECT_NEAR(uprightFrames[0], 30, 1);
}

TEST_F(LookEnemyTest, AnUltimateOnTheGroundTiltsUntilItEnds) {
  Stand({0, -105, 0}, {30, -75, 0});
  // The flag is set directly, so only the facing code's answer to it is tested, without playing an
  // ultimate.
  Me().animationController.isUltimate = true;
  engine().stepFrames(5);
  EXPECT_TRUE(Tilted(Me()));
  EXPECT_TRUE(Me().mLookEnemy->isResetTransUlti);
  // The enemy jumps to the other side but stays above, so the fighter has to turn round and still
  // be tilted.
  Place(Them(), {-30, -60, 0});
  engine().step();
  EXPECT_NEAR(Euler(Me()).y, 0.0f, 1e-3f) << "the ultimate follows the enemy round";
  EXPECT_TRUE(Tilted(Me()));
  Me().animationController.isUltimate = false;
  engine().step();
  EXPECT_FALSE(Tilted(Me()));
  EXPECT_FALSE(Me().mLookEnemy->isResetTransUlti);
}

TEST_F(LookEnemyTest, AReplacedEnemyIsFacedFromTheNextFrames) {
  Stand({0, -105, 0}, {30, -105, 0});
  ASSERT_NEAR(Euler(Me()).y, 180.0f, 1e-3f);
  // A new enemy on the other side; the old one goes.
  Character* next = Game().SpawnCharacter(CharacterIDs::zorvak, 1);
  ASSERT_NE(next, nullptr);
  Place(*next, {-30, -105, 0});
  destroy(Them().gameObject());
  Game().theirCharacter = next;
  engine().stepFrames(3);
  // The test never sets the target itself; the facing code has to take it from the game's current
  // enemy.
  EXPECT_EQ(Me().mLookEnemy->target.get(), &next->gameObject());
  EXPECT_NEAR(Euler(Me()).y, 0.0f, 1e-3f);
}

TEST_F(LookEnemyTest, NothingTurnsOnceTheFightIsOver) {
  Stand({0, -60, 0}, {30, -90, 0});
  // 1000 is more than the 500 hitpoints a fighter starts with, so this one blow ends the fight.
  Them().DamageBySkill(1000);
  ASSERT_TRUE(Game().isGameOver);
  const Quat before = Me().transform().rotation();
  // Moves the enemy to the other side and higher up. Any facing update still running would change
  // both the turn and the tilt, so the rotation is compared exactly.
  Place(Them(), {-30, -20, 0});
  engine().stepFrames(3);
  EXPECT_EQ(Me().transform().rotation(), before);
}

}  // namespace
}  // namespace tempest
