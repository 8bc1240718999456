// The match object: set-up from the profile, the arena, boosters, the end of a
// fight, rebirth and the survival chain, driven through the headless fight scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ai/AIController.h"
#include "common/FightFixture.h"
#include "common/KiFixture.h"
#include "foundation/AnimationKeys.h"
#include "match/CameraController.h"
#include "platform/physics/CapsuleCollider2D.h"

namespace tempest {
namespace {

using testing::FightTest;

// --- arena ---

TEST(ArenaTest, HalfWidthByScreenWidth) {
  // Widths of zero and below are in the table because they must still give a usable arena: both
  // yield 121, the same as 1280 or 1920.
  const std::pair<int, float> cases[] = {{1600, 101}, {1334, 121}, {2688, 138}, {1134, 121}, {1136, 121},
                                         {1280, 121}, {1920, 121}, {2560, 121}, {2048, 105}, {2160, 131},
                                         {2732, 101}, {2960, 133}, {0, 121},    {-5, 121}};
  for (auto [width, b] : cases) EXPECT_FLOAT_EQ(CGame::ArenaHalfWidth(width), b) << "width " << width;
}

// Each axis is limited on its own and z passes through: (-130, -50, 3) becomes (-121, -50, 3),
// with only x changed.
TEST_F(FightTest, ClampKeepsPositionsInsideTheArena) {
  LoadFight();
  ASSERT_FLOAT_EQ(Game().limitCharacterX[1], 121.0f) << "the reference screen width";
  ASSERT_FLOAT_EQ(Game().limitCharacterY[0], -105.0f);
  ASSERT_FLOAT_EQ(Game().limitCharacterY[1], 10.0f);
  struct Case {
    Vec3 in, out;
  };
  // The last case lies exactly on the left and lower limits, which count as inside, so it must
  // come back unchanged.
  const Case cases[] = {
      {{-130, -50, 3}, {-121, -50, 3}}, {{130, -50, 0}, {121, -50, 0}}, {{0, 20, 0}, {0, 10, 0}},
      {{0, -200, 0}, {0, -105, 0}},     {{0, 0, 0}, {0, 0, 0}},         {{-121, -105, 0}, {-121, -105, 0}},
  };
  GameObject& probe = scene().createObject("probe");
  for (const Case& c : cases) {
    probe.transform().setPosition(c.in);
    // Equal positions alone would not show whether the clamp wrote the same value back; an
    // unchanged version proves that it wrote nothing.
    const auto version = probe.transform().version();
    Game().ClampCharacter(probe.transform());
    EXPECT_EQ(probe.transform().position(), c.out);
    if (c.in == c.out) {
      EXPECT_EQ(probe.transform().version(), version) << "a position inside is left untouched";
    }
  }
  EXPECT_TRUE(Game().CheckGround(Me().transform())) << "spawned on the ground line";
}

TEST(ArenaSceneTest, TheScreenWidthSetsTheLimitsWhenTheMatchStarts) {
  testing::LogCapture log;  // no profile here: the match sets its arena, then stops
  Engine engine;
  CGame& game = engine.scenes().activeScene().createObject("Game").addComponent<CGame>();
  // The width has to be set before the first step, because the match derives its limits as it
  // starts. 2688 is used because its 138 differs from the 121 of the reference width, so a default
  // could not pass.
  game.screenWidth = 2688;
  engine.step();
  EXPECT_FLOAT_EQ(game.limitCharacterX[0], -138.0f);
  EXPECT_FLOAT_EQ(game.limitCharacterX[1], 138.0f);
  EXPECT_TRUE(log.contains("no profile"));
}

TEST_F(FightTest, FallenFighterComesToRestOnTheGround) {
  Begin();
  // Starts the body 45 above the ground line at -105, so that it has a real distance to fall after
  // the knock-out.
  Place(Them(), Vec3(30.0f, -60.0f, 0.0f));
  engine().step();
  Them().DamageBySkill(1000);
  ASSERT_TRUE(Game().isGameOver);
  engine().stepSeconds(2.0);
  EXPECT_NEAR(Them().GetPosition().y, -105.0f, 0.5f) << "fell to the ground line and stayed on it";
  // The second reading, a second later, tells a body at rest from one that was only passing the
  // ground line at the first reading.
  engine().stepSeconds(1.0);
  EXPECT_NEAR(Them().GetPosition().y, -105.0f, 0.5f);
}

// --- set-up ---

TEST_F(FightTest, SpawnPointsPlaceAndFaceTheFighters) {
  LoadFight();
  EXPECT_EQ(Me().GetPosition(), kPlayerSpawn);
  EXPECT_EQ(Them().GetPosition(), kEnemySpawn);
  // Local +x points backwards for a fighter, so the sign is turned: a player facing right has a
  // right vector near -1 in x.
  EXPECT_GT(Me().transform().right().x * -1.0f, 0.9f) << "the player faces right (local -x points +x)";
  EXPECT_GT(Them().transform().right().x, 0.9f) << "the enemy faces left";
  EXPECT_FLOAT_EQ(Game().GetDistanceToEnemy(Me().transform()), 80.0f);
  EXPECT_EQ(Game().GetPositionToEnemy(), Vec3(0.0f, -105.0f, 0.0f));
  auto* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->myCharacter.get(), &Me().gameObject());
  EXPECT_EQ(camera->enemyCharacter.get(), &Them().gameObject());
}

TEST_F(FightTest, StatsByFighterId) {
  // The names must be in the profile before the fight is loaded, since the set-up picks its
  // fighters from there.
  Profile().mPlayerChar = "tarvo";
  Profile().mEnemyChar = "gorm";
  LoadFight();
  const Information& one = Me().information;
  EXPECT_EQ(one.Id, 1);
  EXPECT_EQ(one.Name, "tarvo");
  EXPECT_EQ(one.MaxPower, 150);
  EXPECT_EQ(one.ChargeSpeed, 1);
  EXPECT_EQ(one.MoveSpeed, 10);
  EXPECT_EQ(one.Hitpoint, 500);
  EXPECT_EQ(one.HandDmg, 10);
  EXPECT_EQ(one.KickDmg, 50);
  EXPECT_EQ(one.KiBlastDmg, 10);
  EXPECT_EQ(Them().information.MaxPower, 850);
  EXPECT_EQ(Them().information.ChargeSpeed, 15);
  for (const Ref<Character>& t : Game().characters) {
    ASSERT_TRUE(t);
    // The loop covers the unused templates too, not just the two fighters on stage; each must
    // carry the stats whose Id equals its own enum number.
    EXPECT_EQ(t->information.Id, toInt(t->mID)) << "every template got its stats";
  }
  EXPECT_EQ(Game().characters.size(), 15u);
}

// Both fighters have the same name and id here, so a look-up by either would find the wrong one;
// the results must follow the object that the transform belongs to.
TEST_F(FightTest, MirrorFightTellsTheFightersApartByIdentity) {
  Profile().mPlayerChar = "zorvak1";
  Profile().mEnemyChar = "zorvak1";
  Begin();
  ASSERT_NE(&Me(), &Them());
  EXPECT_EQ(Game().GetEnemyCharacter(Me().transform()), &Them());
  EXPECT_EQ(Game().GetEnemyCharacter(Them().transform()), &Me());
  EXPECT_EQ(Game().GetMyCharacter(Them().transform()), &Them());
  // The hit takes 10 of 500 hit points, which leaves 490 and a bar fill of 490 / 500 = 0.98. The
  // hit counter that rises belongs to the fighter who was struck.
  Them().DamageByHit(HitInfo{10, 0});
  EXPECT_EQ(hud->valueHitsEnemy, 1);
  EXPECT_EQ(hud->valueHitsCharacter, 0);
  EXPECT_FLOAT_EQ(hud->hpEnemyFill, 0.98f);
  EXPECT_FLOAT_EQ(hud->hpPlayerFill, 1.0f);
  EXPECT_EQ(KiOf(Me()).current, 110) << "the attacker, not the namesake, gains Ki";
  Me().DamageBySkill(1000);
  EXPECT_EQ(Game().mWinner.get(), &Them());
}

TEST_F(FightTest, BadFighterNamesStopTheSetUp) {
  // Names must match exactly: a capital letter or a trailing space is enough to fail. Only the
  // player's name is bad, yet neither fighter is spawned, so a half-built fight never starts.
  for (const char* name : {"Tarvo", "zorvak1 ", "randomchar", "noname", ""}) {
    SCOPED_TRACE(name);
    testing::LogCapture log;
    Profile().mPlayerChar = name;
    LoadFight();
    EXPECT_FALSE(Game().myCharacter);
    EXPECT_FALSE(Game().theirCharacter);
    EXPECT_TRUE(log.contains("cannot be spawned"));
    engine().stepFrames(5);  // and nothing breaks afterwards
  }
}

// --- boosters ---

TEST_F(FightTest, BoostersRaiseOnlyThePlayersFighterAndAreConsumed) {
  struct Case {
    const char* name;
    std::vector<Booster_Items> selected;
    int hand, blast, kick, hitpoint;
  };
  // The damage booster adds 30 percent to all three damage values (10 to 13, 50 to 65) and the
  // hit-point booster adds 50 percent (500 to 750). Used together, neither affects the other's
  // values.
  const Case cases[] = {
      {"none", {}, 10, 10, 50, 500},
      {"damage", {Booster_Items::dame}, 13, 13, 65, 500},
      {"hit points", {Booster_Items::hitpoint}, 10, 10, 50, 750},
      {"both", {Booster_Items::dame, Booster_Items::hitpoint}, 13, 13, 65, 750},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The profile outlives each pass of the loop, so leftovers from the previous case would spoil
    // the counts of owned items below.
    Profile().mOwnedItem.mList.clear();
    Profile().mSelectedItem.mList.clear();
    for (Booster_Items b : c.selected) {
      // Three uses are granted and the fight consumes one, which is why two entries with the
      // booster's name must remain in the owned list.
      users->Get3ItemBooster(b);
      users->SetItemSelected(b);
    }
    LoadFight();
    const Information& mine = Me().information;
    EXPECT_EQ(mine.HandDmg, c.hand);
    EXPECT_EQ(mine.KiBlastDmg, c.blast);
    EXPECT_EQ(mine.KickDmg, c.kick);
    EXPECT_EQ(mine.Hitpoint, c.hitpoint);
    // The fighter's running hit points are separate from the maximum in its information. Were they
    // filled before the booster was applied, they would still read 500.
    EXPECT_FLOAT_EQ(Me().hitpoint, static_cast<float>(c.hitpoint)) << "the booster shows in the fight";
    const Information& theirs = Them().information;
    EXPECT_EQ(theirs.HandDmg, 10);
    EXPECT_EQ(theirs.KiBlastDmg, 10);
    EXPECT_EQ(theirs.KickDmg, 50);
    EXPECT_EQ(theirs.Hitpoint, 500);
    // An emptied selection keeps the next fight from applying the same booster again unless it is
    // chosen anew.
    EXPECT_TRUE(Profile().mSelectedItem.mList.empty());
    for (Booster_Items b : c.selected)
      EXPECT_EQ(std::count(Profile().mOwnedItem.mList.begin(), Profile().mOwnedItem.mList.end(), enumName(b)), 2)
          << enumName(b) << ": one use consumed";
    // The templates keep the base stats for the next spawn.
    for (const Ref<Character>& t : Game().characters) EXPECT_EQ(t->information.HandDmg, 10);
  }
}

// --- the end of a fight ---

TEST_F(FightTest, ExactlyZeroHitPointsEndsTheFight) {
  Begin();
  // 10 hit points minus 10 damage lands on zero exactly, the boundary where a check for negative
  // values alone would let the fight go on.
  Them().hitpoint = 10.0f;
  Them().DamageByHit(HitInfo{10, 0});
  EXPECT_FLOAT_EQ(Them().hitpoint, 0.0f);
  EXPECT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().mWinner.get(), &Me());
  EXPECT_TRUE(Them().animationController.isDie);
  EXPECT_EQ(hud->resultsShown, 1);
  EXPECT_EQ(hud->winnerID, CharacterIDs::tarvo);
  EXPECT_FALSE(Them().mCollider->isTrigger()) << "the loser's body falls as a solid";
}

// GameOver takes the loser. The knock-out has already made the player the winner, so the second
// call, which names the player as loser, must change neither the winner, the death flag nor the
// result screen.
TEST_F(FightTest, GameOverTwiceInOneFrameShowsOneResult) {
  Begin();
  Them().DamageBySkill(1000);
  Game().GameOver(Me());  // the keyboard shortcut in the same frame
  engine().step();
  EXPECT_EQ(hud->resultsShown, 1);
  EXPECT_EQ(Game().mWinner.get(), &Me());
  EXPECT_FALSE(Me().animationController.isDie);
}

TEST_F(FightTest, GameOverStopsBothFightersAndStraightensTheLoser) {
  Begin();
  // Charging is still under way when the fight ends. Its sound is already playing, but the aura
  // comes later, so both the running and the pending part have to be cancelled.
  Me().OnChargeMobile(true);
  // Tilts the enemy about x and z so that straightening has something to undo. The heading about y
  // is not checked.
  Them().transform().setEulerAngles(Vec3(20.0f, 0.0f, 30.0f));
  Them().DamageBySkill(1000);
  EXPECT_FALSE(KiOf(Me()).chargingLoopPlaying) << "the winner's charging sound stops";
  const Vec3 e = Them().transform().eulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3);
  EXPECT_NEAR(e.z, 0.0f, 1e-3);
  // Waits long enough for a delayed aura to have shown itself; checking at once would pass even if
  // it were still due.
  engine().stepSeconds(1.0);
  EXPECT_FALSE(KiOf(Me()).ki_fx->activeSelf()) << "the pending aura was stopped";
}

// With the tutorial complete, a knock-out in training refills the enemy and clears both hit
// counters instead of ending the fight. Before that, training ends like any other fight.
TEST_F(FightTest, TrainingRefillsOnlyAfterTheTutorial) {
  for (bool tutorialDone : {true, false}) {
    SCOPED_TRACE(tutorialDone ? "tutorial complete" : "tutorial not complete");
    Profile().mSelectedMode.mode_id = Mode::training;
    Profile().mIsCompleteTutorial = tutorialDone;
    Begin();
    // Both sides take hits first, so that the later zero in each counter shows a reset and not a
    // counter that never moved.
    Me().DamageByHit(HitInfo{10, 0});
    Them().DamageByHit(HitInfo{10, 0});
    Them().DamageByHit(HitInfo{10, 0});
    ASSERT_EQ(hud->valueHitsEnemy, 2);
    Them().hitpoint = 10.0f;
    Them().DamageByHit(HitInfo{10, 0});
    EXPECT_EQ(Game().isGameOver, !tutorialDone);
    if (tutorialDone) {
      EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
      EXPECT_EQ(hud->valueHitsEnemy, 0);
      EXPECT_EQ(hud->valueHitsCharacter, 0);
      EXPECT_FLOAT_EQ(hud->hpEnemyFill, 1.0f);
    }
  }
}

// The share is taken from the boosted maximum: half of 750 is 375, half of the plain 500 is 250.
// The bar reads 0.5 either way.
TEST_F(FightTest, RebirthAtHalfTheFullHitPoints) {
  for (bool booster : {false, true}) {
    SCOPED_TRACE(booster ? "with the hit-point booster" : "without a booster");
    if (booster) {
      users->Get3ItemBooster(Booster_Items::hitpoint);
      users->SetItemSelected(Booster_Items::hitpoint);
    }
    Begin();
    Me().DamageBySkill(1000);
    ASSERT_TRUE(Game().isGameOver);
    // Gives the animator time to enter its death state, so the test proves that the revival leads
    // out of it.
    engine().stepFrames(30);
    ASSERT_EQ(StateOf(Me()), "death");
    Game().RebornMyCharacter(0.5f);
    EXPECT_FLOAT_EQ(Me().hitpoint, booster ? 375.0f : 250.0f);
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_FLOAT_EQ(hud->hpPlayerFill, 0.5f);
    // Hit points and the game-over flag change within the call, while the death flag and the
    // animator are checked after one more step.
    engine().step();
    EXPECT_FALSE(Me().animationController.isDie);
    // isDie tells whether the fighter is down now; isDead stays set after the revival and so marks
    // it as used.
    EXPECT_TRUE(Me().animationController.isDead) << "revived once";
    EXPECT_FALSE(AnimOf(Me()).getBool(AnimationKeys::die));
    EXPECT_EQ(StateOf(Me()), "idle");
    // A knock-out makes the body solid and lets it fall. Both effects must be undone, or the
    // revived fighter would keep falling and colliding as a body.
    EXPECT_FLOAT_EQ(Me().mRig->gravityScale(), 0.0f);
    EXPECT_TRUE(Me().mCollider->isTrigger());
    // The fight resumes at once.
    Me().OnAttackMobile(true);
    EXPECT_TRUE(Me().animationController.isAttacking);
  }
}

TEST_F(FightTest, OneRevivalPerMatch) {
  Begin();
  Me().DamageBySkill(1000);
  Game().RebornMyCharacter(0.5f);
  // This step lets the first revival finish its reset before the second knock-out; otherwise the
  // two would run together.
  engine().step();
  Me().DamageBySkill(1000);
  ASSERT_TRUE(Game().isGameOver);
  Game().RebornMyCharacter(0.5f);
  engine().stepFrames(5);
  EXPECT_TRUE(Me().animationController.isDie) << "the revival reset does not run twice";
  EXPECT_EQ(StateOf(Me()), "death");
}

// --- survival ---

class SurvivalTest : public FightTest {
 protected:
  // The mode and the enemy list are written in the constructor, before a test calls Begin, because
  // the match reads them while it sets itself up.
  SurvivalTest() {
    Profile().mSelectedMode.mode_id = Mode::survival;
    Profile().mPlayerChar = "tarvo";
    // Ids 2 to 15 give fourteen enemies in a fixed order; id 1 is the player's own fighter. Being
    // fixed, the order lets a test predict who comes next.
    for (int id = 2; id <= 15; ++id) order.emplace_back(enumName(static_cast<CharacterIDs>(id)));
    select->random_List_Survival = order;
  }
  // Knocks out the current enemy and waits for the next one; returns the old place.
  Vec3 BeatEnemy() {
    const Vec3 at = Them().GetPosition();
    // The cast drops any fraction, so one is added to be sure the damage exceeds what is left: 500
    // becomes 501, and 10.5 would become 11.
    Them().DamageBySkill(static_cast<std::int32_t>(Them().hitpoint) + 1);
    return at;
  }
  std::vector<std::string> order;
};

TEST_F(SurvivalTest, FourteenEnemiesInOrderThenAWin) {
  // The first two entries are blank because no enemy has an id below 2. Effects are checked only
  // for arrivals after a knock-out, so the first one looked up here is that of id 3.
  const char* arrivalEffectOf[] = {"",             "",           "ArrivalFlash", "ArrivalBurst",
                                   "ArrivalStorm", "ArrivalVortex"};  // by id; others: ArrivalFlash
  Begin();
  EXPECT_EQ(Profile().mEnemyChar, "pemdo");
  AIController* ai = AIController::Instance();
  ASSERT_NE(ai, nullptr);
  for (int round = 1; round <= 14; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_EQ(Game().roundSurvival, round);
    ASSERT_EQ(enumName(Them().mID), order[static_cast<std::size_t>(round - 1)]);
    EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
    // The last enemy has no successor, so the loop leaves here and the final knock-out is checked
    // after it.
    if (round == 14) break;
    // 321 and 77 are values that no reset would produce, so finding them again after the change of
    // enemy shows that the player was left alone.
    Me().hitpoint = 321.0f;
    KiOf(Me()).current = 77;
    // Raises the AI's flags by hand so that the knock-out has something to clear.
    ai->isAttack = ai->useUltimate = true;
    // Move the enemy somewhere else first: the next one arrives where this one lies.
    Place(Them(), Vec3(30.0f + static_cast<float>(round), -80.0f, 0.0f));
    engine().step();
    // The reference does not keep the fighter alive: it turns false once the object is destroyed,
    // which the check after the arrival relies on.
    Ref<Character> old = Game().theirCharacter;
    const Vec3 fallen = BeatEnemy();
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_FALSE(ai->isAttack || ai->useUltimate);
    EXPECT_TRUE(CameraController::Instance()->isLookEnemy);
    // 0.9 s and then 0.15 s bracket the one-second delay: the old enemy must still be there before
    // it and be replaced at 1.05 s.
    engine().stepSeconds(0.9);
    EXPECT_EQ(Game().theirCharacter, old) << "the beaten enemy lies there for a second";
    // The place is read late because the body falls from its height of -80 after the knock-out;
    // the next enemy takes the spot where it lies, not the one where it was hit.
    const Vec3 lying = old->GetPosition();
    engine().stepSeconds(0.15);
    ASSERT_NE(Game().theirCharacter, old);
    EXPECT_FALSE(old) << "the beaten enemy is gone";
    EXPECT_NEAR(Them().GetPosition().x, lying.x, 1e-3);
    EXPECT_NEAR(Them().GetPosition().y, lying.y, 1e-3);
    (void)fallen;
    const int newId = toInt(Them().mID);
    const std::string effect = newId <= 5 ? arrivalEffectOf[newId] : "ArrivalFlash";
    ASSERT_TRUE(Game().effect);
    EXPECT_EQ(Game().effect->name(), effect);
    EXPECT_TRUE(Game().effectAppear);
    EXPECT_EQ(Game().effectAppear->parent(), Game().effect.get());
    EXPECT_FLOAT_EQ(Me().hitpoint, 321.0f) << "the player keeps hit points";
    EXPECT_EQ(KiOf(Me()).current, 77) << "and Ki";
    EXPECT_FLOAT_EQ(hud->hpEnemyFill, 1.0f);
    // 0.9 + 0.15 + 1.0 makes 2.05 s since the knock-out, just beyond the two seconds that the
    // effect and the enemy view last.
    engine().stepSeconds(1.0);
    EXPECT_FALSE(Game().effect) << "the effect goes 2 s after the knock-out";
    EXPECT_FALSE(CameraController::Instance()->isLookEnemy);
    // Each enemy brings three sound objects. If those of beaten enemies stayed in the list, it
    // would grow with every round.
    EXPECT_EQ(Game().theirObjList.size(), 3u) << "only the new enemy's sound objects";
  }
  BeatEnemy();
  EXPECT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().roundSurvival, 14);
  EXPECT_EQ(Game().mWinner.get(), &Me());
  EXPECT_EQ(hud->resultsShown, 1);
  // Twice the usual delay, so an arrival wrongly scheduled by the last knock-out would have
  // happened by now.
  engine().stepSeconds(2.0);
  EXPECT_EQ(Them().mID, CharacterIDs::gorm) << "no enemy after the last";
}

TEST_F(SurvivalTest, LosingToTheFifthEndsTheRunThere) {
  Begin();
  for (int i = 0; i < 4; ++i) {
    BeatEnemy();
    // Slightly more than the one-second delay, so the next enemy stands before it is struck in
    // turn.
    engine().stepSeconds(1.1);
  }
  ASSERT_EQ(Game().roundSurvival, 5);
  Me().DamageBySkill(1000);
  EXPECT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().roundSurvival, 5);
  EXPECT_EQ(Game().mWinner.get(), &Them());
  EXPECT_EQ(hud->resultsShown, 1);
}

TEST_F(SurvivalTest, NamesWithoutATemplateAreSkipped) {
  // Two of the four names have no template, one of them merely through its capital letter. The run
  // shrinks to two rounds, pemdo then ozzi, and is won after the second.
  select->random_List_Survival = {"pemdo", "Gorm", "noname", "ozzi"};
  Begin();
  ASSERT_TRUE(Game().enemysSurvival);
  EXPECT_EQ(Game().enemysSurvival->size(), 2u);
  BeatEnemy();
  engine().stepSeconds(1.1);
  EXPECT_EQ(Them().mID, CharacterIDs::ozzi);
  BeatEnemy();
  EXPECT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().roundSurvival, 2);
}

TEST_F(SurvivalTest, TheBeatenEnemyCannotLoseAgain) {
  Begin();
  BeatEnemy();
  Game().GameOver(Them());  // a shortcut during the second before the next enemy
  engine().stepSeconds(1.1);
  // Round 2 and the second enemy in the order show that the extra call neither advanced the run
  // again nor replaced the arrival already due.
  EXPECT_EQ(Game().roundSurvival, 2);
  EXPECT_EQ(Them().mID, CharacterIDs::zorvak);
}

TEST_F(SurvivalTest, ABeatenEnemyNeitherHurtsNorWinsBeforeTheNextArrives) {
  Begin();
  Ref<Character> old = Game().theirCharacter;
  // The enemy's blast is on its way when it falls.
  Place(Them(), Vec3(60.0f, -105.0f, 0.0f));
  engine().step();
  KiOf(Them()).current = 100;
  SkillOf(Them()).KiBlastRight(Them().transform());
  BeatEnemy();
  // Makes sure the blast is still in flight after its owner fell; without it the later checks on
  // the player would prove nothing.
  ASSERT_FALSE(testing::LiveRootsTagged(scene(), "KI_BLAST").empty());
  // Stays within the second before the next arrival, the time in which the player must be immune
  // to the beaten enemy.
  engine().stepSeconds(0.9);
  EXPECT_TRUE(testing::LiveRootsTagged(scene(), "KI_BLAST").empty()) << "the blast reached the player";
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f) << "and did nothing";
  // Damage dealt directly must be ignored as well, not only the blast: 1000 would otherwise end a
  // fight at 500 hit points.
  Me().DamageBySkill(1000);
  Game().GameOver(Me());  // the L shortcut
  EXPECT_FALSE(Game().isGameOver) << "nobody loses to a beaten fighter";
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f);
  engine().stepSeconds(0.2);
  ASSERT_NE(Game().theirCharacter, old) << "the next enemy arrives";
  // The same blow that did nothing a moment ago now counts, because a standing enemy can be named
  // as the winner.
  Me().DamageBySkill(1000);
  ASSERT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().mWinner, Game().theirCharacter) << "the run is lost to the enemy that stands";
  EXPECT_EQ(Game().roundSurvival, 2);
  EXPECT_EQ(hud->resultsShown, 1);
  engine().stepSeconds(2.0);
  EXPECT_EQ(Game().roundSurvival, 2) << "and nobody else arrives";
}

TEST_F(SurvivalTest, TheAIRestsWhileItsFighterLiesBeatenAndTakesUpTheNextAtOnce) {
  Profile().mSelectedMode.currDiff.difficulty_id = Difficulty::hell;
  Begin();
  AIController& ai = *AIController::Instance();
  ai.isActive = true;
  ai.hells = {4};  // it always draws the ultimate
  ASSERT_TRUE(StepUntil([&] { return ai.useUltimate; }, 10));
  Ref<Character> old = Game().theirCharacter;
  BeatEnemy();
  // Fifty frames at 60 per second are about 0.83 s, so the whole loop runs before the next enemy
  // arrives.
  for (int f = 0; f < 50; ++f) {
    engine().step();
    ASSERT_FALSE(ai.useUltimate || ai.isAttack || ai.useKiBlast || ai.isPower) << "nothing for a beaten fighter, " << f;
  }
  ASSERT_TRUE(StepUntil([&] { return Game().theirCharacter != old; }, 20));
  // Releases still queued for the old fighter would otherwise cut short what the AI starts with
  // the new one.
  EXPECT_EQ(ai.pendingReleases(), 0u) << "nothing left over from the beaten enemy";
  EXPECT_TRUE(StepUntil([&] { return Them().animationController.isPower; }, 10))
      << "the new enemy charges its ultimate at once";
  EXPECT_EQ(ai.robot.get(), &Them());
}

// The delay runs on game time: 0.5 s before the pause and 0.6 s after it make 1.1 s, while the 3 s
// at time scale zero add nothing.
TEST_F(SurvivalTest, PauseDelaysTheArrival) {
  Begin();
  Ref<Character> old = Game().theirCharacter;
  BeatEnemy();
  engine().stepSeconds(0.5);
  engine().time().setTimeScale(0.0);
  engine().stepSeconds(3.0);
  EXPECT_EQ(Game().theirCharacter, old);
  engine().time().setTimeScale(1.0);
  engine().stepSeconds(0.6);
  EXPECT_NE(Game().theirCharacter, old);
}

TEST_F(FightTest, OtherModesHaveNoSurvivalList) {
  Begin();
  EXPECT_FALSE(Game().enemysSurvival.has_value());
  EXPECT_EQ(Game().roundSurvival, 0);
}

}  // namespace
}  // namespace tempest
