// The fighter core: damage rules, the gates of the control operations, the attack
// lunge, movement and the charge aura, driven through a live headless fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/FightFixture.h"
#include "foundation/AnimationKeys.h"
#include "platform/physics/CapsuleCollider2D.h"

namespace tempest {
namespace {

using testing::FightTest;

// Counts active root objects with exactly this name and skips those already being destroyed, so an
// effect on its way out is not taken for a new one. Callers compare the count before and after a
// hit.
int CountRoots(Scene& scene, const std::string& name) {
  int n = 0;
  for (GameObject* o : scene.rootObjects())
    if (o->name() == name && !o->isDestroying() && o->activeSelf()) ++n;
  return n;
}

// Puts the fighters 20 apart, the melee range, with the player on the left. The enemy is placed
// again after the first step so that anything that step did to its position does not carry into
// the test.
class DamageTest : public FightTest {
 protected:
  void SetUp() override {
    Begin();
    // The enemy stands to the right of the player, so knock-back on it points +x.
    Place(Me(), Vec3(-10.0f, -105.0f, 0.0f));
    Place(Them(), Vec3(10.0f, -105.0f, 0.0f));
    engine().step();
    Place(Them(), Vec3(10.0f, -105.0f, 0.0f));
  }
};

// One row of the melee rules: the hit, whether the target blocks, and the change expected in each
// thing the hit can touch. Ki, sounds and sparks are differences across the hit, not totals.
struct MeleeCase {
  const char* name;
  int damage;
  bool blocking;
  float hpLoss;
  // A light or boosted hit gives the attacker as much Ki as its damage; a kick gives none.
  int attackerKi;
  bool stunned;
  bool blockingAfter;
  int hitsCounted;
  int blockSounds;
  float knockBack;  // velocity away from the attacker (mass 1: the impulse)
  int hitSparks;
  int blockSparks;
};

// A block stops a hit of 10 completely, lets a boosted 13 through while staying up, and is broken
// by a 50, which also stuns and throws the target back.
TEST_F(DamageTest, MeleeHitRules) {
  const MeleeCase cases[] = {
      {"light hit blocked", 10, true, 0, 0, false, true, 0, 1, 0, 0, 1},
      {"boosted hand through a block", 13, true, 13, 13, false, true, 1, 0, 0, 1, 0},
      {"kick breaks the block", 50, true, 50, 0, true, false, 1, 0, 500, 1, 0},
      {"light hit open", 10, false, 10, 10, false, false, 1, 0, 0, 1, 0},
      {"kick open", 50, false, 50, 0, true, false, 1, 0, 500, 1, 0},
  };
  for (const MeleeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Them().hitpoint = 500.0f;
    Them().animationController = AnimationController{};
    Them().animationController.isBlocking = c.blocking;
    // Knock-back is read as velocity, so whatever the previous row left behind has to go first.
    Them().mRig->setVelocity(Vec2(0.0f));
    KiOf(Me()).current = 100;
    hud->ResetHitCombo(Them());
    // Play counts and sparks add up over the rows, so the values before the hit are kept and
    // subtracted afterwards.
    const int blockSounds = SkillOf(Them()).playCount("block_hit");
    const int sparks = CountRoots(scene(), "HitSpark");
    const int blockSparks = CountRoots(scene(), "BlockSpark");

    Them().DamageByHit(HitInfo{c.damage, 0});

    EXPECT_FLOAT_EQ(500.0f - Them().hitpoint, c.hpLoss);
    // The hit does not name its attacker; the Ki goes to the opponent of the fighter who was
    // struck. For the boosted hand that is 113 - 100 = 13.
    EXPECT_EQ(KiOf(Me()).current - 100, c.attackerKi);
    EXPECT_EQ(Them().animationController.isStunned, c.stunned);
    EXPECT_EQ(Them().animationController.isBlocking, c.blockingAfter);
    EXPECT_EQ(hud->valueHitsEnemy, c.hitsCounted);
    EXPECT_EQ(SkillOf(Them()).playCount("block_hit") - blockSounds, c.blockSounds);
    // Read in the same call sequence, before a physics step could slow the body through drag.
    EXPECT_NEAR(Them().mRig->velocity().x, c.knockBack, 1e-3);
    EXPECT_EQ(CountRoots(scene(), "HitSpark") - sparks, c.hitSparks);
    EXPECT_EQ(CountRoots(scene(), "BlockSpark") - blockSparks, c.blockSparks);
  }
}

// Unlike melee, a blocked blast pushes harder than an open one, 50 against 20, and does not mark
// the target as hit. Neither outcome changes the thrower's Ki.
TEST_F(DamageTest, BlastRules) {
  struct BlastCase {
    const char* name;
    bool blocking;
    float hpLoss;
    float knockBack;
    bool hitted;
    int blockSounds;
    int hitsCounted;
  };
  const BlastCase cases[] = {
      {"open", false, 10, 20, true, 0, 1},
      {"blocked", true, 0, 50, false, 1, 0},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.name);
    Them().hitpoint = 500.0f;
    Them().animationController = AnimationController{};
    Them().animationController.isBlocking = c.blocking;
    Them().mRig->setVelocity(Vec2(0.0f));
    hud->ResetHitCombo(Them());
    const int blockSounds = SkillOf(Them()).playCount("block_hit");
    KiOf(Me()).current = 100;

    Them().DamageBySkill(10);

    EXPECT_FLOAT_EQ(500.0f - Them().hitpoint, c.hpLoss);
    EXPECT_NEAR(Them().mRig->velocity().x, c.knockBack, 1e-3);
    EXPECT_EQ(Them().animationController.isHitted, c.hitted);
    EXPECT_EQ(SkillOf(Them()).playCount("block_hit") - blockSounds, c.blockSounds);
    EXPECT_EQ(hud->valueHitsEnemy, c.hitsCounted);
    EXPECT_EQ(KiOf(Me()).current, 100) << "blasts give the thrower no Ki";
  }
}

TEST_F(DamageTest, BlockedLightHitReactsWhenTheBlockIsReleased) {
  Them().OnBlockingMobile(true);
  engine().stepFrames(3);
  ASSERT_EQ(StateOf(Them()), "block");
  Them().DamageByHit(HitInfo{10, 0});
  engine().stepFrames(10);
  EXPECT_EQ(StateOf(Them()), "block") << "no reaction while blocking";
  EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
  // The blocked hit did no damage but left its reaction waiting. Releasing the block lets the next
  // step play it.
  Them().OnBlockingMobile(false);
  engine().step();
  EXPECT_EQ(StateOf(Them()), "hit");
}

TEST_F(DamageTest, FighterAtZeroIgnoresFurtherDamage) {
  // Zero hitpoints are set directly, so the fight is not ended by a knock-out. Both damage paths
  // must then return without counting a hit.
  Them().hitpoint = 0.0f;
  Them().DamageByHit(HitInfo{10, 0});
  Them().DamageBySkill(10);
  EXPECT_FLOAT_EQ(Them().hitpoint, 0.0f);
  EXPECT_EQ(hud->valueHitsEnemy, 0);
}

TEST_F(DamageTest, MessagesReachTheFighterRoot) {
  // Damage arrives here by message name and not by a direct call. Two messages of 10 leave 480,
  // and attack index 1 plays "hit2".
  Them().gameObject().sendMessage("DamageByHit", HitInfo{10, 1});
  Them().gameObject().sendMessage("DamageBySkill", std::int32_t{10});
  EXPECT_FLOAT_EQ(Them().hitpoint, 480.0f);
  EXPECT_EQ(SkillOf(Them()).playCount("hit2"), 1) << "the attack index chooses the hit sound";
}

TEST_F(DamageTest, HitBoxesConnectThroughTheAttackChainAtMeleeRange) {
  // 20 apart, the AI's melee range: three presses give hand, hand, kick.
  Place(Me(), Vec3(-10.0f, -105.0f, 0.0f));
  Place(Them(), Vec3(10.0f, -105.0f, 0.0f));
  int frames = 0;
  // Of the three attacks only the 50-point kick stuns, so the stun marks the end of the chain. The
  // frame limit stops the loop if an attack misses.
  while (!Them().animationController.isStunned && frames < 120) {
    // Pressing again every ten frames carries the chain on to its next attack.
    if (frames % 10 == 0) Me().OnAttackMobile(true);
    engine().step();
    ++frames;
  }
  EXPECT_TRUE(Them().animationController.isStunned) << "the kick landed";
  // Two hands and a kick: 500 - 10 - 10 - 50 = 430. The hands earn 10 Ki each and the kick
  // nothing, so the player ends at 120.
  EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f - 10 - 10 - 50);
  EXPECT_EQ(KiOf(Me()).current, 100 + 10 + 10);
  EXPECT_EQ(hud->valueHitsEnemy, 3);
  engine().stepSeconds(0.3);
  // The enemy began at x = 10, so it has been carried at least 30 units in 0.3 s.
  EXPECT_GT(Them().GetPosition().x, 40.0f) << "knocked back";
  EXPECT_TRUE(Them().mCollider->isTrigger() == false) << "solid while stunned";
}

// --- gates ---

TEST_F(DamageTest, AttackIgnoredDuringTheKickLock) {
  int frames = 0;
  // Presses through the chain until the third attack, the kick, is playing; the lock can then be
  // tested from its real start.
  while (StateOf(Me()) != "attack3" && frames < 120) {
    if (frames % 10 == 0) Me().OnAttackMobile(true);
    engine().step();
    ++frames;
  }
  ASSERT_EQ(StateOf(Me()), "attack3");
  EXPECT_TRUE(Me().isKicking);
  Me().OnAttackMobile(true);
  EXPECT_FALSE(Me().animationController.isAttacking);
  // The extra 0.05 s takes the clock past the end of the lock whatever the frame rounding.
  engine().stepSeconds(Character::kKickLockTime + 0.05);
  EXPECT_FALSE(Me().isKicking);
  Me().OnAttackMobile(true);
  EXPECT_TRUE(Me().animationController.isAttacking);
}

TEST_F(DamageTest, FlashComboNeedsAStunnedEnemyAndFiftyKi) {
  KiOf(Me()).current = 50;
  Me().OnFlashCombo(true);
  EXPECT_FALSE(Me().animationController.isFlashCombo) << "enemy not stunned";
  engine().stepSeconds(0.5);
  EXPECT_EQ(KiOf(Me()).current, 50) << "costs nothing";

  // A kick's 50 damage is what stuns the enemy here. With that condition met, the refusal at 49 Ki
  // can only come from the cost.
  Them().DamageByHit(HitInfo{50, 2});
  KiOf(Me()).current = 49;
  Me().OnFlashCombo(true);
  EXPECT_FALSE(Me().animationController.isFlashCombo) << "49 Ki";

  KiOf(Me()).current = 50;
  // Worked out at the press, before a step lets the knock-back carry the enemy away. The dash is
  // checked against this point and not against where the enemy is later.
  const Vec3 behind = Them().GetPosition() + Them().transform().right() * Character::kFlashComboBehind;
  Me().OnFlashCombo(true);
  EXPECT_TRUE(Me().animationController.isFlashCombo);
  Me().OnAttackMobile(true);
  EXPECT_FALSE(Me().animationController.isAttacking) << "attacks are locked during a flash combo";
  engine().stepSeconds(Character::kFlashComboDashTime + 0.02);
  // The cost falls due on arrival, so a dash that is cut short costs nothing.
  EXPECT_EQ(KiOf(Me()).current, 0) << "paid when the dash completes";
  EXPECT_NEAR(Me().GetPosition().x, behind.x, 1.0f);
  EXPECT_TRUE(StepUntil([&] { return StateOf(Me()) == "flash_strike"; }, 5));
  // Taken once the strike has begun, so the loss measured next belongs to the strike. The check
  // allows for more than 50 in case other hits land as well.
  const float before = Them().hitpoint;
  EXPECT_TRUE(StepUntil([&] { return !Me().animationController.isFlashCombo; }, 60));
  EXPECT_LE(Them().hitpoint, before - 50) << "the final blow";
  EXPECT_TRUE(Them().animationController.isStunned);
}

TEST_F(DamageTest, KiButtonGates) {
  struct Case {
    const char* name;
    bool charging;
    int ki;
    bool press;
    bool ultimate;
    bool firing;
  };
  // One button serves two actions. While charging it needs 50 Ki and starts an ultimate; otherwise
  // it needs 10 and starts firing. Each pair of rows sits just below and exactly on its threshold.
  const Case cases[] = {
      {"charging with 49", true, 49, true, false, false},
      {"charging with 50", true, 50, true, true, false},
      {"not charging with 9", false, 9, true, false, false},
      {"not charging with 10", false, 10, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Me().animationController = AnimationController{};
    // The charging flag is set directly and no frame runs, so Ki stays at exactly the value of the
    // row.
    Me().animationController.isPower = c.charging;
    KiOf(Me()).current = c.ki;
    Me().OnKiMobile(c.press);
    EXPECT_EQ(Me().animationController.isUltimate, c.ultimate);
    EXPECT_EQ(Me().animationController.isSkill, c.firing);
  }
  Me().animationController = AnimationController{};
  KiOf(Me()).current = 100;
  Me().OnKiMobile(true);
  // Ki is emptied between press and release to show that the release does not pass through the Ki
  // gate. If it did, a fighter who ran dry would keep the firing flag.
  KiOf(Me()).current = 0;
  Me().OnKiMobile(false);
  EXPECT_FALSE(Me().animationController.isSkill) << "releasing always ends firing";
}

TEST_F(DamageTest, ControlsDoNothingBeforeTheStartOrAfterTheEnd) {
  Game().gameStarted = false;
  Me().OnAttackMobile(true);
  Me().OnBlockingMobile(true);
  KiOf(Me()).current = 100;
  Me().OnKiMobile(true);
  EXPECT_FALSE(Me().animationController.isAttacking);
  EXPECT_FALSE(Me().animationController.isBlocking);
  EXPECT_FALSE(Me().animationController.isSkill);
  Me().OnChargeMobile(true);
  EXPECT_TRUE(Me().animationController.isPower) << "charging works before the start";
  // Charging is dropped before the fight is marked as over; a flag left from the earlier press
  // would otherwise hide whether the new one was refused.
  Me().OnChargeMobile(false);
  Game().gameStarted = true;
  Game().isGameOver = true;
  Me().OnChargeMobile(true);
  EXPECT_FALSE(Me().animationController.isPower);
}

// --- lunge ---

TEST_F(DamageTest, AttackLunge) {
  struct Case {
    float distance;
    float damage;
    float towardEnemy;  // resulting velocity toward the enemy (the impulse on mass 1)
  };
  // The lunge does not simply grow with distance. For damage 10 it is 150 at 20 apart, 70 at 12
  // and 50 at 30, and at 3 it turns into a push of 20 away from the enemy. Damage matters too: at
  // 30 apart a boosted 13 gives 100.
  const Case cases[] = {
      {30, 10, 50}, {12, 10, 70}, {3, 10, -20}, {20, 10, 150}, {15, 50, 50}, {30, 13, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("distance " + std::to_string(c.distance) + ", damage " + std::to_string(c.damage));
    Place(Me(), Vec3(0.0f, -105.0f, 0.0f));
    // The enemy stands on the +x side, so a positive velocity is toward it. No step runs before
    // the check, so drag has not yet acted on the impulse.
    Place(Them(), Vec3(c.distance, -105.0f, 0.0f));
    Me().OnAttack(0, c.damage);
    EXPECT_NEAR(Me().mRig->velocity().x, c.towardEnemy, 1e-3);
    EXPECT_NEAR(Me().mRig->velocity().y, 0.0f, 1e-3);
  }
}

// --- movement ---

TEST_F(DamageTest, StickMovesAndTheArenaHoldsTheFighter) {
  // Each physics step starts from the clamped place, so a fighter pushing outward
  // overshoots by at most one step of travel (75 units/s × 0.02 s).
  Place(Me(), Vec3(100.0f, -105.0f, 0.0f));
  // The height starts below the ground level of -105 so that the first sample replaces it.
  float maxX = 0.0f, maxY = -200.0f;
  for (int i = 0; i < 200; ++i) {
    Me().OnFlyingMobile(1.0f, 1.0f);
    engine().step();
    maxX = std::max(maxX, Me().GetPosition().x);
    maxY = std::max(maxY, Me().GetPosition().y);
  }
  EXPECT_GT(maxX, 120.0f);
  // The wall is at 121. One step of overshoot is 75 × 0.02 = 1.5, and 1.6 adds a little for
  // rounding; the ceiling at 10 gets the same allowance.
  EXPECT_LE(maxX, 121.0f + 1.6f);
  EXPECT_GT(maxY, 9.0f);
  EXPECT_LE(maxY, 10.0f + 1.6f);
  // On the ground left of the enemy the player faces right (toward it), so moving
  // right is moving forward: "flying" > 0.
  Place(Me(), Vec3(-60.0f, -105.0f, 0.0f));
  for (int i = 0; i < 5; ++i) {
    Me().OnFlyingMobile(1.0f, 0.0f);
    engine().step();
  }
  // A full push forward reads as 10 in the animator; the sign tells forward from backward,
  // relative to the side the fighter faces.
  EXPECT_EQ(AnimOf(Me()).getInteger(AnimationKeys::flying), 10);
  EXPECT_EQ(StateOf(Me()), "fly_forward");
}

TEST_F(DamageTest, AKickNearTheWallLeavesTheStunnedFighterAtTheWall) {
  Place(Me(), Vec3(95.0f, -105.0f, 0.0f));
  Place(Them(), Vec3(110.0f, -105.0f, 0.0f));
  engine().step();
  Them().DamageByHit({50, 2});  // knock-back 500 toward the right wall
  ASSERT_TRUE(Them().animationController.isStunned);
  float maxX = 0.0f;
  int stunnedFrames = 0;
  for (int f = 0; f < 120; ++f) {
    engine().step();
    maxX = std::max(maxX, Them().GetPosition().x);
    // The flag adds 1 for each stunned frame. Without the later check on this count, the wall
    // limit could pass with a fighter who was hardly stunned at all.
    stunnedFrames += Them().animationController.isStunned;
  }
  EXPECT_GT(stunnedFrames, 10);
  EXPECT_GT(maxX, 120.0f) << "it reached the wall";
  // The allowance is tighter than the 1.6 granted to a fighter flying by stick, although a
  // knock-back of 500 is much faster.
  EXPECT_LE(maxX, Game().limitCharacterX[1] + 0.5f) << "and never went past it";
}

TEST_F(DamageTest, AStickValueFarOutOfRangeStillMovesTheWayItPoints) {
  Place(Me(), Vec3(-60.0f, -105.0f, 0.0f));
  engine().step();
  Me().OnFlyingMobile(1.0f, 0.0f);
  // The sign of the direction depends on which way the fighter faces, so a normal push to the
  // right is taken as the reference.
  const std::int32_t forward = Me().controller.moveDirection;
  for (const float h : {1e30f, -1e30f}) {
    Me().OnFlyingMobile(h, 0.0f);
    const std::int32_t direction = Me().controller.moveDirection;
    // 1e30 does not fit in 32 bits, and converting such a float to an integer is undefined in C++,
    // so the value must be limited first. If right is positive, 1e30 gives INT32_MAX and -1e30
    // gives -INT32_MAX.
    EXPECT_EQ(direction, (h > 0) == (forward > 0) ? INT32_MAX : -INT32_MAX) << h;
    // The animator's value is the direction negated. The lower limit is -INT32_MAX and not
    // INT32_MIN because INT32_MIN has no positive counterpart and negating it would overflow.
    EXPECT_EQ(Me().animationController.flying, -direction) << h;
  }
  Me().OnFlyingMobile(0.0f, 0.0f);
}

TEST_F(DamageTest, LandingPlaysItsSoundAndLeavesDustBehind) {
  // Half a second of upward stick lifts the fighter clear of the ground, so that a real landing
  // can follow.
  for (int i = 0; i < 30; ++i) {
    Me().OnFlyingMobile(0.0f, 1.0f);
    engine().step();
  }
  ASSERT_GT(Me().GetPosition().y, -95.0f);
  const int landings = SkillOf(Me()).playCount("land");
  // The condition also holds the stick down, since it runs again for each frame of the wait. It
  // turns true on the frame the landing sound is played.
  EXPECT_TRUE(StepUntil([&] {
    Me().OnFlyingMobile(0.0f, -1.0f);
    return SkillOf(Me()).playCount("land") > landings;
  }));
  // The same object serves as the ground aura while charging, so landing and charging share its
  // active flag.
  GameObject& dust = *KiOf(Me()).ki_ground_fx;
  EXPECT_TRUE(dust.activeSelf());
  const Vec3 landedAt = dust.transform().position();
  for (int i = 0; i < 6; ++i) {
    Me().OnFlyingMobile(1.0f, 0.0f);
    engine().step();
  }
  EXPECT_GT(Me().GetPosition().x, landedAt.x + 2.0f);
  EXPECT_EQ(dust.transform().position(), landedAt) << "the dust stays where the fighter landed";
  // The six frames of walking took 0.1 s; with this wait 0.25 s have passed since the landing,
  // just beyond the dust's 0.2 s.
  engine().stepSeconds(0.15);
  EXPECT_FALSE(dust.activeSelf()) << "gone 0.2 s after landing";
  EXPECT_EQ(SkillOf(Me()).playCount("land"), landings + 1) << "one landing, one sound";
  EXPECT_FALSE(Me().controller.fxShadowAndMovement->shadow_fx->activeSelf()) << "no shadow in a fight";
}

TEST_F(DamageTest, StickDoesNotPushWhileCharging) {
  Me().OnChargeMobile(true);
  engine().step();
  // Taken after the first charging frame, so the exact comparison at the end covers just the
  // frames in which the stick was pushed.
  const float x = Me().GetPosition().x;
  for (int i = 0; i < 30; ++i) {
    Me().OnFlyingMobile(1.0f, 0.0f);
    engine().step();
  }
  EXPECT_FLOAT_EQ(Me().GetPosition().x, x);
}

TEST_F(DamageTest, AirborneChargeShowsTheAuraWithoutTheGroundAura) {
  struct Case {
    const char* name;
    float y;
    bool groundAura;
  };
  for (const Case& c : {Case{"on the ground", -105.0f, true}, Case{"in the air", -60.0f, false}}) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's charge and lets a frame pass, so the 0.5 s wait for the aura starts
    // again from zero.
    Me().OnChargeMobile(false);
    engine().step();
    Place(Me(), Vec3(-10.0f, c.y, 0.0f));
    // The fighter has just been moved by hand; this step lets the fight take in its new height
    // before the charge begins.
    engine().step();
    Me().OnChargeMobile(true);
    engine().stepSeconds(0.3);
    EXPECT_FALSE(KiOf(Me()).ki_fx->activeSelf()) << "the aura waits 0.5 s";
    // 0.3 + 0.3 = 0.6 s, past the half second. The aura shows in both cases, while the ground aura
    // depends on standing on the ground.
    engine().stepSeconds(0.3);
    EXPECT_TRUE(KiOf(Me()).ki_fx->activeSelf());
    EXPECT_EQ(KiOf(Me()).ki_ground_fx->activeSelf(), c.groundAura);
    Me().OnChargeMobile(false);
    // Checked without a step in between, so releasing the charge has to switch both effects off
    // within the call itself.
    EXPECT_FALSE(KiOf(Me()).ki_fx->activeSelf()) << "off at once";
    EXPECT_FALSE(KiOf(Me()).ki_ground_fx->activeSelf());
  }
}

TEST_F(DamageTest, DeathDropsTheBodyAndRevivalFloatsIt) {
  // A dead fighter becomes a heavy, solid body with gravity and no drag, so it falls and comes to
  // rest on the ground.
  Me().Die();
  EXPECT_FLOAT_EQ(Me().mRig->gravityScale(), 10.0f);
  EXPECT_FLOAT_EQ(Me().mRig->mass(), 1000.0f);
  EXPECT_FLOAT_EQ(Me().mRig->drag(), 0.0f);
  EXPECT_FALSE(Me().mCollider->isTrigger());
  // Each value must return to that of a living fighter: no gravity, so it floats, and drag 10, so
  // a push dies away. Mass 1 matters as well, since the knock-back and lunge figures count on an
  // impulse being equal to the velocity it gives.
  Me().Revive();
  EXPECT_FLOAT_EQ(Me().mRig->gravityScale(), 0.0f);
  EXPECT_FLOAT_EQ(Me().mRig->mass(), 1.0f);
  EXPECT_FLOAT_EQ(Me().mRig->drag(), 10.0f);
  EXPECT_TRUE(Me().mCollider->isTrigger());
}

}  // namespace
}  // namespace tempest
