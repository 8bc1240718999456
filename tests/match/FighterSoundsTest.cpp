// The fighters' own sounds, played on their sound objects through the sound manager.
#include <gtest/gtest.h>

#include "fighter/Skill.h"
#include "match/HudFixture.h"

namespace tempest::testing {
namespace {

// Plays a charge and an attack through simulated keys and reads the audio sources on the fighter's
// sound objects. A looping sound is judged by isPlaying and its clip, a single one by the number
// of one-shots still playing.
class FighterSoundsTest : public HudTest {};

TEST_F(FighterSoundsTest, ChargeLoopsWhileHeldAndAttacksSoundOnce) {
  Begin();
  Power& power = *Me().controller.mPower;
  ASSERT_TRUE(power.ausCharging);
  In().pressKey(Key::u);
  engine().stepFrames(3);
  auto* loop = power.ausCharging->getComponent<AudioSource>();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isPlaying());
  ASSERT_TRUE(loop->clip());
  EXPECT_EQ(loop->clip()->name(), "charge_loop");
  auto* start = power.ausStartCharge->getComponent<AudioSource>();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->oneShotsPlaying(), 1) << "the charge start, once";
  // Releasing the key has to end the loop within two frames.
  In().releaseKey(Key::u);
  engine().stepFrames(2);
  EXPECT_FALSE(loop->isPlaying());

  Skill& skill = *Me().controller.mSkill;
  // The count is taken before the tap, so the check sees only plays that this attack adds.
  const std::int32_t before = skill.playCount(skill.attack1Clip);
  Tap(Key::j);
  engine().stepFrames(3);
  ASSERT_GT(skill.playCount(skill.attack1Clip), before);
  auto* other = skill.ausOther->getComponent<AudioSource>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->oneShotsPlaying(), 1);
  EXPECT_EQ(Them().controller.mSkill->ausOther->getComponent<AudioSource>()->oneShotsPlaying(), 0)
      << "the enemy made no sound";
}

}  // namespace
}  // namespace tempest::testing
