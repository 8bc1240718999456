// The sound manager with a silent audio system: playback is bookkept (isPlaying,
// one-shots, master volume) exactly as with a device.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "content/sounds/SoundBank.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "profile/UserManager.h"
#include "shell/SoundManager.h"

namespace tempest::testing {
namespace {

class SoundManagerTest : public EngineTest {
 protected:
  // The audio system is installed in the initializer list because `audio` is a reference, so it
  // already exists when SoundManager is added. UserManager and SoundManager share one object, and
  // one step runs before any test body looks at the channels.
  SoundManagerTest() : audio(installAudio(engine(), soundBank(), Silent())) {
    installTweens(engine());
    GameObject& kept = scene().createObject("Services");
    users = &kept.addComponent<UserManager>();
    sound = &kept.addComponent<SoundManager>();
    engine().step();
  }
  // Static because it is called from the initializer list, before the fixture's own members are
  // set up.
  static AudioConfig Silent() {
    AudioConfig config;
    config.driver = "none";
    return config;
  }
  UserInformation& Profile() { return users->profiles; }

  AudioSystem& audio;
  UserManager* users = nullptr;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, MakesItsTwoChannelsStoppedAndLooping) {
  ASSERT_TRUE(sound->backgroundMusic);
  ASSERT_TRUE(sound->_AudioEvent);
  EXPECT_EQ(sound->backgroundMusic->gameObject().name(), "bgMusic");
  EXPECT_EQ(sound->_AudioEvent->gameObject().name(), "AudioEvent");
  EXPECT_EQ(sound->backgroundMusic->gameObject().parent(), &sound->gameObject());
  EXPECT_FALSE(sound->backgroundMusic->isPlaying());
  EXPECT_FALSE(sound->_AudioEvent->isPlaying());
  EXPECT_TRUE(sound->backgroundMusic->loop());
  ASSERT_TRUE(sound->backgroundMusic->clip());
  // The test accepts any entry of `musics`, so it does not depend on which track was chosen.
  EXPECT_NE(std::find(sound->musics.begin(), sound->musics.end(), sound->backgroundMusic->clip()->name()),
            sound->musics.end());
  EXPECT_FALSE(sound->_AudioEvent->clip()) << "the effects channel holds no clip";
  EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(SoundManagerTest, SoundSwitchIsTheMasterVolumeAndLeavesTheMusicPlaying) {
  Profile().mSound = 0;
  Profile().mBGMusic = 1;
  sound->UpdateBGMusic();
  sound->UpdateSound();
  EXPECT_TRUE(sound->backgroundMusic->isPlaying()) << "the music plays";
  EXPECT_EQ(audio.masterVolume(), 0.0f) << "but nothing is heard";
  // Half a second passes at volume zero, so the last check shows that muted music kept running
  // rather than being stopped and started again.
  engine().stepSeconds(0.5);
  Profile().mSound = 1;
  sound->UpdateSound();
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  EXPECT_TRUE(sound->backgroundMusic->isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchStartsAndStops) {
  Profile().mBGMusic = 1;
  sound->UpdateBGMusic();
  EXPECT_TRUE(sound->backgroundMusic->isPlaying());
  sound->StopBGMusic();
  EXPECT_FALSE(sound->backgroundMusic->isPlaying()) << "a fight has no music";
  Profile().mBGMusic = 0;
  // The channel is already stopped here, so this checks that an update with the switch off does
  // not start it again.
  sound->UpdateBGMusic();
  EXPECT_FALSE(sound->backgroundMusic->isPlaying());

  // With the music off, StopBGMusic leaves the channel alone.
  sound->backgroundMusic->play();
  sound->StopBGMusic();
  EXPECT_TRUE(sound->backgroundMusic->isPlaying());
}

TEST_F(SoundManagerTest, PlayMusicSwitchesTrackAndEndsAtFullVolume) {
  Profile().mBGMusic = 1;
  sound->UpdateBGMusic();
  sound->PlayMusic();
  // The extra 0.1 s carries the clock past the end of the fade, so the volume is read after the
  // tween and not during it.
  engine().stepSeconds(SoundManager::kMusicFadeTime + 0.1);
  EXPECT_FLOAT_EQ(sound->backgroundMusic->volume(), 1.0f);
  EXPECT_TRUE(sound->backgroundMusic->isPlaying()) << "PlayMusic never starts or stops playback";
  // The channel is stopped by hand while mBGMusic stays 1, so a PlayMusic that started playback
  // from the switch would fail the last check.
  sound->backgroundMusic->stop();
  sound->PlayMusic();
  engine().stepSeconds(0.1);
  EXPECT_FALSE(sound->backgroundMusic->isPlaying());
}

TEST_F(SoundManagerTest, TwoClicksInOneFrameBothPlay) {
  sound->OnButtonClick();
  sound->OnButtonClick();
  // No step separates the clicks, so the count of 2 means the second neither replaced the first
  // nor was dropped.
  EXPECT_EQ(sound->_AudioEvent->oneShotsPlaying(), 2);
}

TEST_F(SoundManagerTest, GameStartPlaysTheClipOfItsIndex) {
  // Clips of different lengths tell which one played: the wheel spins for 4 s.
  sound->game_start = {"click", "ready", "wheel_spin"};
  sound->OnGameStart(2);
  EXPECT_EQ(sound->_AudioEvent->oneShotsPlaying(), 1);
  // The index counts from zero, so 2 picks "wheel_spin". At 3.0 s its 4 s are still running; 1.5 s
  // more makes 4.5 s, past its end.
  engine().stepSeconds(3.0);
  EXPECT_EQ(sound->_AudioEvent->oneShotsPlaying(), 1) << "still the third clip";
  engine().stepSeconds(1.5);
  EXPECT_EQ(sound->_AudioEvent->oneShotsPlaying(), 0);

  sound->OnGameStart(3);  // no such clip: nothing, and no failure
  EXPECT_EQ(sound->_AudioEvent->oneShotsPlaying(), 0);
}

TEST_F(SoundManagerTest, RandomPicksStayInTheirList) {
  const SoundManager::Clips clips{"ko", "you_win", "you_lose"};
  std::set<std::string> seen;
  // With equally likely picks, 60 draws miss one of the three clips with a chance of about 3 *
  // (2/3)^60, below one in a billion. A name from outside the list would raise the set's size to
  // 4.
  for (int i = 0; i < 60; ++i) seen.insert(sound->GetClip(clips));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(sound->GetClip({}), "");
  EXPECT_EQ(sound->GetClipFollowIndex(clips, 1), "you_win");
}

TEST_F(SoundManagerTest, FighterClipNamesMapToTheSoundBank) {
  EXPECT_EQ(SoundManager::BankClip("attack1"), "punch");
  EXPECT_EQ(SoundManager::BankClip("attack3"), "kick");
  EXPECT_EQ(SoundManager::BankClip("hit2"), "hit_2");
  EXPECT_EQ(SoundManager::BankClip("land"), "landing");
  EXPECT_EQ(SoundManager::BankClip("charge_loop"), "charge_loop");
  // Names already in the bank must map to themselves, so a translation added for a fighter clip
  // must not reuse a bank name as its key.
  for (const std::string& name : audio.clipNames()) EXPECT_EQ(SoundManager::BankClip(name), name);
}

}  // namespace
}  // namespace tempest::testing
