// A released beam: its flight and line, its lifetime, and its contact with a fighter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/FightFixture.h"
#include "common/KiFixture.h"

namespace tempest {
namespace {

using testing::HeadOf;
using testing::LiveRootsNamed;
using testing::ReleaseBeam;

// A beam destroys itself while the test is still stepping, so the tests watch it through a Ref and
// touch the plain reference only while that Ref holds.
class BeamTest : public testing::FightTest {
 protected:
  void SetUp() override {
    Begin();
    PlaceAtSpawns();
  }
};

TEST_F(BeamTest, ABeamThatTouchesNothingEndsAfterThreeSecondsAndFreesItsOwner) {
  Beam* released = testing::UltimateBeam(engine(), Me());
  ASSERT_NE(released, nullptr);
  Beam& beam = *released;
  const Ref<Beam> alive(&beam);
  Place(Them(), Vec3(40.0f, -40.0f, 0.0f));  // out of the beam's way
  const Vec3 release = beam.end->transform().position();
  EXPECT_FLOAT_EQ(beam.speed, 120.0f);
  engine().stepSeconds(1.0);
  const Vec3 head = beam.head->transform().position();
  // One frame of travel is 2 units at 60 frames a second, so 2.5 allows the head to be about a
  // frame early or late.
  EXPECT_NEAR(head.x - release.x, 120.0f, 2.5f) << "along the player's facing, 120 units/s";
  EXPECT_NEAR(head.y, release.y, 1e-3f);
  EXPECT_EQ(beam.end->transform().position(), release) << "the rear stays where the beam was released";
  // The drawn body: 5 in front of the rear, 5 + 1 behind the head.
  EXPECT_NEAR(beam.line->GetPosition(0).x, release.x + 5.0f, 1e-3f);
  // With the head 120 in front of the release point, the drawn line runs from 5 to 114 and is 109
  // long.
  EXPECT_NEAR(beam.line->GetPosition(1).x, beam.head->transform().position().x - 6.0f, 1e-3f);
  EXPECT_TRUE(Me().animationController.isUltimate);

  // Together with the first second this stops 0.1 s short of the lifetime; the next 0.2 s step
  // goes 0.1 s past it. The end is thus pinned from both sides.
  engine().stepSeconds(BeamCollision::kLifetime - 1.1);
  EXPECT_TRUE(alive);
  engine().stepSeconds(0.2);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(Me().animationController.isUltimate) << "its end frees the owner";
  EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
  engine().stepSeconds(2.0);
  EXPECT_FALSE(Me().mBeamObj) << "one ultimate, one beam";
}

TEST_F(BeamTest, ABeamOnTheEnemyActsEveryFrameAndEndsHalfASecondLater) {
  // Blocking removes the damage and the counted hits, but not the push or the beam's half second
  // of contact.
  struct Case {
    const char* name;
    bool blocking;
    int damagePerFrame;
  };
  for (const Case& c : {Case{"open", false, 10}, Case{"blocking", true, 0}}) {
    SCOPED_TRACE(c.name);
    Place(Me(), Vec3(-40.0f, -105.0f, 0.0f));
    Place(Them(), Vec3(40.0f, -105.0f, 0.0f));
    // Both cases share one fight, so hitpoints, flags, places and the hit counter are put back
    // before each beam.
    Them().hitpoint = 500.0f;
    Them().animationController = AnimationController{};
    Them().OnBlockingMobile(c.blocking);
    hud->ResetHitCombo(Them());
    engine().step();

    Beam* released = testing::UltimateBeam(engine(), Me());
    ASSERT_NE(released, nullptr);
    Beam& beam = *released;
    const Ref<Beam> alive(&beam);
    // The wait ends on the frame of first contact, which has already dealt its damage. The
    // counters below start after it, hence the + 1 in the later checks.
    ASSERT_TRUE(StepUntil([&] { return HeadOf(beam).isHiting; }, 60));
    EXPECT_EQ(LiveRootsNamed(scene(), "BeamExplosion"), 1) << "the explosion at the first contact";
    // Every frame of contact (the first one included) acts once; a push that carries
    // the enemy out of reach lets the beam touch it again (another 0.5 s).
    int damaging = 0, pushes = 0, frames = 0;
    float lastX = Them().GetPosition().x;
    // The limit of 240 frames keeps a beam that fails to end from hanging the test.
    while (alive && frames < 240) {
      const float hp = Them().hitpoint;
      engine().step();
      ++frames;
      const float loss = hp - Them().hitpoint;
      // A frame costs either nothing or exactly one tick, so a beam touching the enemy twice in
      // one frame would show here.
      EXPECT_TRUE(loss == 0.0f || loss == static_cast<float>(c.damagePerFrame)) << loss;
      if (loss > 0.0f) ++damaging;
      if (Them().GetPosition().x > lastX) ++pushes;
      lastX = Them().GetPosition().x;
    }
    EXPECT_FALSE(alive);
    // Half a second is 30 frames, and the first of them passed before this loop began, which
    // leaves 29.
    EXPECT_GE(frames, 29) << "at least 0.5 s after the first contact";
    EXPECT_FALSE(Me().animationController.isUltimate);
    EXPECT_GE(pushes, 20) << "pushed back while touched";
    if (c.damagePerFrame > 0) {
      EXPECT_GE(damaging, 10);
      // For example, 30 damaging frames in the loop and the first contact make 31 ticks: 500 - 310
      // = 190.
      EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f - 10.0f * static_cast<float>(damaging + 1)) << "and the first frame";
      EXPECT_EQ(hud->valueHitsEnemy, damaging + 1) << "a counted hit each frame";
    } else {
      EXPECT_FLOAT_EQ(Them().hitpoint, 500.0f);
      EXPECT_EQ(hud->valueHitsEnemy, 0);
    }
    engine().stepSeconds(BeamCollision::kExplosionTime);
    EXPECT_EQ(LiveRootsNamed(scene(), "BeamExplosion"), 0);
    Them().OnBlockingMobile(false);
  }
}

TEST_F(BeamTest, ABeamHurtsByGameTimeWhateverTheFrameRate) {
  // 0.1 s of contact deals 6 ticks of 10 at 30, 60 and 120 frames a second.
  for (const double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 120.0}) {
    SCOPED_TRACE(1.0 / frame);
    Place(Me(), Vec3(-40.0f, -105.0f, 0.0f));
    Place(Them(), Vec3(40.0f, -105.0f, 0.0f));
    Them().hitpoint = 500.0f;
    Them().animationController = AnimationController{};
    engine().step();
    Beam* released = testing::UltimateBeam(engine(), Me());
    ASSERT_NE(released, nullptr);
    const Ref<Beam> alive(released);
    ASSERT_TRUE(StepUntil([&] { return HeadOf(*released).isHiting; }, 60));
    // Read after the first contact, so that frame's damage stays out of the measured 0.1 s.
    const float hp = Them().hitpoint;
    // Gives 3, 6 and 12 frames. Rounding matters because 0.1 / frame may fall just below a whole
    // number, and truncation would then lose a frame.
    const int frames = static_cast<int>(std::lround(0.1 / frame));
    for (int f = 0; f < frames && HeadOf(*released).isHiting; ++f) engine().step(frame);
    // The figures compare only if contact lasted through the whole interval; a break would lower
    // the damage for another reason than the frame rate.
    ASSERT_TRUE(HeadOf(*released).isHiting);
    // Six ticks of 10 make 60; the tolerance is one tick, for one that falls on the edge of the
    // interval.
    EXPECT_NEAR(hp - Them().hitpoint, 60.0f, 10.0f);
    // The ultimate is held while its beam lives, so this one must end before the next round asks
    // for another.
    ASSERT_TRUE(StepUntil([&] { return !alive; }, 120));
    engine().stepSeconds(0.5);
  }
}

TEST_F(BeamTest, AnOldBeamEndingLeavesANewerUltimateAlone) {
  // A hit cancelled the first ultimate while its beam flew; a second one is out.
  Beam& first = ReleaseBeam(Me());
  Beam& second = ReleaseBeam(Me());
  ASSERT_NE(&first, &second);
  // Both beams belong to the same fighter and no frames run between the calls. Only the end of the
  // newer beam may clear the flag; if the older one did, the fighter would be free while a beam of
  // theirs still flew.
  first.OnComplete();
  EXPECT_TRUE(Me().animationController.isUltimate);
  second.OnComplete();
  EXPECT_FALSE(Me().animationController.isUltimate);
}

}  // namespace
}  // namespace tempest
