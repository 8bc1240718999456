// Ki blasts: their cost, flight and lifetime, and what they do to what they meet.
#include <gtest/gtest.h>

#include "common/FightFixture.h"
#include "common/KiFixture.h"
#include "fighter/KiBlastController.h"

namespace tempest {
namespace {

using testing::LiveRootsNamed;
using testing::LiveRootsTagged;

// Throws blasts through the fighters' Skill and follows them by tag and name among the scene's
// live root objects. Each test begins with both fighters at their spawns, then steps the engine
// until the blasts are gone and reads hitpoints, Ki, hit counters and the effects left behind. The
// cases cover an open or blocking enemy, another blast, a beam, a finished fight and empty space.
// Waits are bounded, so a blast that never ends fails the test instead of hanging it.
class KiBlastTest : public testing::FightTest {
 protected:
  void SetUp() override {
    Begin();
    PlaceAtSpawns();
  }
  // Searches the scene anew on each call, so a loop that waits for an empty result sees blasts
  // vanish as frames run.
  std::vector<GameObject*> Blasts() { return LiveRootsTagged(scene(), "KI_BLAST"); }
  // A right-hand blast of `c` along its facing, paid as a throw pays.
  void Throw(Character& c) { SkillOf(c).KiBlastRight(c.transform()); }
};

TEST_F(KiBlastTest, ABlastCostsTenAndNeedsTen) {
  struct Case {
    int ki;
    int blasts;
    int kiAfter;
  };
  // The cases sit around the price: 9 is one short and stays unspent, 10 is just enough and leaves
  // 0, and 25 pays for one blast and leaves 15.
  for (const Case c : {Case{9, 0, 9}, Case{10, 1, 0}, Case{25, 1, 15}}) {
    SCOPED_TRACE(c.ki);
    for (GameObject* b : Blasts()) destroy(*b);
    // Runs a frame after the leftovers are destroyed, so the count after the throw holds only this
    // case's blast.
    engine().step();
    KiOf(Me()).current = c.ki;
    const int sounds = SkillOf(Me()).playCount("blast");
    Throw(Me());
    EXPECT_EQ(static_cast<int>(Blasts().size()), c.blasts);
    EXPECT_EQ(KiOf(Me()).current, c.kiAfter);
    EXPECT_EQ(SkillOf(Me()).playCount("blast") - sounds, c.blasts);
  }
}

TEST_F(KiBlastTest, ABlastFliesAlongTheFacingAndHitsTheEnemy) {
  struct Case {
    const char* name;
    bool blocking;
    float damage;
    float knockBack;  // the enemy's velocity away from the thrower (the impulse, mass 1)
  };
  const Case cases[] = {{"open", false, 10, 20}, {"blocking", true, 0, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Them().hitpoint = 500.0f;
    Them().animationController = AnimationController{};
    Them().animationController.isBlocking = c.blocking;
    Place(Them(), Vec3(40.0f, -105.0f, 0.0f));
    // The hit counter would otherwise carry over between cases, and the check below expects
    // exactly 0 or 1.
    hud->ResetHitCombo(Them());
    engine().step();

    // A flash from the previous case may still be alive, so the new one is checked as a
    // difference.
    const int muzzles = LiveRootsNamed(scene(), "BlastMuzzle");
    Throw(Me());
    ASSERT_EQ(Blasts().size(), 1u);
    // This reference is good only while the blast is in flight. It is not used after the wait
    // below, which ends when the blast is gone.
    GameObject& blast = *Blasts()[0];
    const float x0 = blast.transform().position().x;
    engine().stepSeconds(0.2);
    EXPECT_EQ(LiveRootsNamed(scene(), "BlastMuzzle"), muzzles + 1) << "the muzzle flash where it appeared";
    // In 0.2 s the blast covers 30 units. The tolerance of 3.1 leaves room for one frame of
    // travel, 2.5 units at 60 frames per second.
    EXPECT_NEAR(blast.transform().position().x - x0, 150.0f * 0.2f, 3.1f) << "150 units/s toward the enemy";
    EXPECT_NEAR(blast.transform().position().y, -105.0f + 10.5f, 1e-3f);

    ASSERT_TRUE(StepUntil([&] { return Blasts().empty(); }, 60));
    EXPECT_FLOAT_EQ(500.0f - Them().hitpoint, c.damage);
    // Blocking removes the damage but pushes harder, 50 against 20. The sign is positive because
    // the enemy stands to the right of the thrower.
    EXPECT_NEAR(Them().mRig->velocity().x, c.knockBack, 1e-3);
    EXPECT_EQ(hud->valueHitsEnemy, c.blocking ? 0 : 1);
    EXPECT_EQ(LiveRootsNamed(scene(), "impact"), 1) << "the impact stays where the blast exploded";
    engine().stepSeconds(KiBlastController::kImpactTime + 0.05);
    EXPECT_EQ(LiveRootsNamed(scene(), "impact"), 0);
  }
}

TEST_F(KiBlastTest, TwoBlastsThatMeetBothExplode) {
  Throw(Me());
  Throw(Them());
  ASSERT_EQ(Blasts().size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return Blasts().empty(); }, 60));
  // One impact for each blast; a single one would mean that only one side reacted to the meeting.
  EXPECT_EQ(LiveRootsNamed(scene(), "impact"), 2);
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f);
  EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
}

TEST_F(KiBlastTest, ABlastIntoABeamIsDestroyedAndTheBeamGoesOn) {
  Beam* released = testing::UltimateBeam(engine(), Them());
  ASSERT_NE(released, nullptr);
  Beam& beam = *released;
  // The reference turns false once the beam is destroyed, so it can be tested before the beam's
  // fields are read again.
  const Ref<Beam> alive(&beam);
  KiOf(Me()).current = 100;
  Throw(Me());
  ASSERT_TRUE(StepUntil([&] { return Blasts().empty(); }, 60));
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f) << "the blast met the beam first";
  ASSERT_TRUE(alive);
  EXPECT_FLOAT_EQ(beam.speed, 120.0f);
  EXPECT_FALSE(testing::HeadOf(beam).isHiting);
  EXPECT_TRUE(StepUntil([&] { return Me().hitpoint < 500.0f; }, 60)) << "the beam reaches the player";
}

TEST_F(KiBlastTest, NothingInFlightHurtsOnceTheFightIsOver) {
  // The enemy's blast and beam are on their way when the player wins.
  KiOf(Them()).current = 100;
  Place(Them(), Vec3(60.0f, -105.0f, 0.0f));
  engine().step();
  Beam* released = testing::UltimateBeam(engine(), Them());
  ASSERT_NE(released, nullptr);
  const Ref<Beam> beam(released);
  Throw(Them());
  // Without a blast in flight the wait below could succeed without testing one.
  ASSERT_FALSE(Blasts().empty());
  // The argument is the loser: passing the enemy makes the player the winner.
  Game().GameOver(Them());
  ASSERT_TRUE(Game().isGameOver);
  ASSERT_TRUE(StepUntil([&] { return Blasts().empty() && !beam; }, 400));
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f) << "no damage under the winner's banner";
  EXPECT_EQ(hud->valueHitsCharacter, 0);
}

TEST_F(KiBlastTest, ABlastThatMeetsNothingIsGoneAfterTenSeconds) {
  // Thrown straight up, out of the arena.
  GameObject& aim = scene().createObject("Aim");
  // Turning local -x by -90 degrees about z gives +y, and the half turn about y leaves that
  // unchanged, so the aim is straight up.
  aim.transform().setEulerAngles(Vec3(0.0f, 180.0f, -90.0f));
  SkillOf(Me()).KiBlastLeft(aim.transform());
  ASSERT_EQ(Blasts().size(), 1u);
  const Ref<GameObject> blast(Blasts()[0]);
  engine().stepSeconds(1.05);
  EXPECT_EQ(LiveRootsNamed(scene(), "BlastMuzzle"), 0) << "the muzzle flash lasts 1 s";
  EXPECT_GT(blast->transform().position().y, 50.0f);
  // Together with the 1.05 s already run this stops 0.1 s before the lifetime ends. The next 0.2 s
  // carry it 0.1 s past the end, so the two checks enclose the moment of removal.
  engine().stepSeconds(KiBlastController::kLifetime - 1.15);
  EXPECT_TRUE(blast);
  engine().stepSeconds(0.2);
  EXPECT_FALSE(blast);
  EXPECT_EQ(LiveRootsNamed(scene(), "impact"), 0) << "it did not explode";
}

}  // namespace
}  // namespace tempest
