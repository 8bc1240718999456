// Audio sources against the real mixer (SDL's dummy driver) and with no device.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {
namespace {

synth::Pcm tone(double seconds) {
  synth::Pcm pcm;
  const auto frames = static_cast<std::size_t>(seconds * synth::kSampleRate);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto s = static_cast<float>(0.3 * std::sin(2 * 3.14159265358979 * 441.0 * static_cast<double>(i) / 44100.0));
    pcm.samples.push_back(s);
    pcm.samples.push_back(s);
  }
  return pcm;
}

// The clips of these tests: a click (0.08 s), a punch (0.22 s), a looping hum and a
// two-second song.
synth::Recipes testSounds() {
  using namespace synth;
  const Envelope blip{.attackSec = 0.001f, .decaySec = 0.02f, .releaseSec = 0.01f};
  return {
      .effects = {{.name = "click", .lengthSec = 0.08f, .layers = {{.lengthSec = 0.01f, .hz = 2000, .env = blip}}},
                  {.name = "punch", .lengthSec = 0.22f,
                   .layers = {{.wave = Wave::noise, .lengthSec = 0.03f, .env = blip, .seed = 1}}},
                  {.name = "hum", .lengthSec = 0.5f, .loop = true,
                   .layers = {{.lengthSec = 0.5f, .hz = 110, .env = {.sustain = 1.0f}}}}},
      .music = {{.name = "song", .bpm = 120,
                 .instruments = {{.name = "bass", .layers = {{.lengthSec = 0.1f, .hz = 440, .env = {.sustain = 1.0f}}}}},
                 .sections = {{.bars = 1, .chords = {"C"}, .tracks = {{"bass", "1---5---1---5---", 36}}}}}},
  };
}

// A headless engine with the dummy audio driver; effects made in the background (a
// test that plays one waits for them), music only when asked for.
class AudioTest : public testing::EngineTest {
 protected:
  AudioTest() : audio_(installAudio(engine(), testSounds(), {.driver = "dummy", .musicInBackground = false})) {}
  AudioSystem& audio() { return audio_; }
  AudioSource& source(AudioSourceDef def = {}) {
    return scene().createObject("speaker").addComponent<AudioSource>(std::move(def));
  }

 private:
  AudioSystem& audio_;
};

TEST_F(AudioTest, PlayStopAndIsPlaying) {
  ASSERT_TRUE(audio().hasDevice());
  AudioSource& s = source({.clip = audio().createClip("tone", tone(0.5), false)});
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio().channelsPlaying(), 1);
  ASSERT_EQ(s.channels().size(), 1u);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().channelsPlaying(), 0);
  EXPECT_TRUE(s.channels().empty());
}

TEST_F(AudioTest, APlayLastsTheClipsLengthInUnscaledTimeAndALoopLastsUntilStopped) {
  AudioSource& once = source({.clip = audio().createClip("half", tone(0.5), false)});
  AudioSource& looped = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true});
  engine().step();
  once.play();
  looped.play();
  engine().time().setTimeScale(0);  // a paused game still hears its sounds end
  engine().stepSeconds(0.45);
  EXPECT_TRUE(once.isPlaying());
  engine().stepSeconds(0.1);
  EXPECT_FALSE(once.isPlaying());
  engine().stepSeconds(3.0);
  EXPECT_TRUE(looped.isPlaying());
  looped.stop();
  EXPECT_FALSE(looped.isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheMainClip) {
  audio().waitForClips(false);
  const ClipHandle click = audio().clip("click");
  ASSERT_TRUE(click && click->audible());
  AudioSource& s = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true});
  s.play();
  s.playOneShot(click);
  s.playOneShot(click);  // two presses in one frame: both sound
  EXPECT_EQ(s.oneShotsPlaying(), 2);
  EXPECT_EQ(audio().channelsPlaying(), 3);
  engine().stepSeconds(0.2);  // the clicks (0.08 s) are over, the loop goes on
  EXPECT_EQ(s.oneShotsPlaying(), 0);
  EXPECT_TRUE(s.isPlaying());
  s.playOneShot(click);
  const std::vector<int> sounding = s.channels();
  ASSERT_EQ(sounding.size(), 2u);
  s.stop();  // stops the one-shots too
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(s.channels().empty());
  // (The first two clicks may still sound out on the device: headless frames run
  // ahead of real time. The channels this source held are silent.)
  for (int ch : sounding) EXPECT_EQ(Mix_Playing(ch), 0) << ch;
}

TEST_F(AudioTest, MasterAndSourceVolumesScaleWhatPlaysWithoutRestartingIt) {
  AudioSource& s = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true, .volume = 0.5f});
  s.play();
  const int ch = s.channels().at(0);
  EXPECT_EQ(audio().channelVolume(ch), 64);
  audio().setMasterVolume(0.0f);  // sound off: the music plays on, unheard
  EXPECT_EQ(audio().channelVolume(ch), 0);
  EXPECT_TRUE(s.isPlaying());
  audio().setMasterVolume(1.0f);
  EXPECT_EQ(audio().channelVolume(ch), 64);
  s.setVolume(0.25f);  // as a fade does, frame by frame
  EXPECT_EQ(audio().channelVolume(ch), 32);
  EXPECT_EQ(s.channels().at(0), ch);
  EXPECT_EQ(audio().channelsPlaying(), 1);
  // A sound started while the master is down starts down.
  audio().waitForClips(false);
  audio().setMasterVolume(0.5f);
  s.playOneShot(audio().clip("click"), 1.0f);
  EXPECT_EQ(audio().channelVolume(s.channels().at(1)), 16);
  s.setVolume(2.0f);
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
}

TEST_F(AudioTest, ATweenFadesTheVolumeOfWhatPlays) {
  installTweens(engine());
  AudioSource& music = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true});
  music.play();
  const int ch = music.channels().at(0);
  tweenMember(music, &AudioSource::volume, &AudioSource::setVolume, 0.0f, 1.0).setEase(Ease::linear);
  engine().stepSeconds(0.5);
  EXPECT_NEAR(audio().channelVolume(ch), 64, 3);
  engine().stepSeconds(0.5);
  EXPECT_EQ(audio().channelVolume(ch), 0);
  EXPECT_TRUE(music.isPlaying());  // faded out, not stopped
}

TEST_F(AudioTest, ChangingTheClipWhilePlayingGoesOnWithTheNewOne) {
  const ClipHandle a = audio().createClip("a", tone(0.5), true);
  const ClipHandle b = audio().createClip("b", tone(0.5), true);
  AudioSource& s = source({.clip = a, .loop = true});
  s.setClip(b);  // not playing: only stored
  EXPECT_FALSE(s.isPlaying());
  s.play();
  s.setClip(a);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(audio().channelsPlaying(), 1);
  EXPECT_EQ(s.clip(), a);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsIt) {
  AudioSource& s = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true});
  s.play();
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().channelsPlaying(), 0);
  s.gameObject().setActive(true);
  s.play();
  destroy(s.gameObject());
  engine().step();
  EXPECT_EQ(audio().channelsPlaying(), 0);
}

TEST_F(AudioTest, MusicNotMadeYetPlaysLogicallyAndSoundsOnceMade) {
  audio().waitForClips(false);
  const ClipHandle music = audio().clip("song");
  ASSERT_TRUE(music);
  EXPECT_FALSE(music->ready());
  EXPECT_DOUBLE_EQ(music->lengthSec(), 2.0);  // one bar of 4/4 at 120 BPM, known before it is made
  AudioSource& s = source({.clip = music, .loop = true});
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(s.channels().empty());
  audio().waitUntilMade(music);
  engine().step();
  EXPECT_TRUE(music->audible());
  EXPECT_EQ(s.channels().size(), 1u);
}

TEST_F(AudioTest, TheLibraryKnowsEveryClipOfItsRecipesAndWarnsOfOthers) {
  EXPECT_EQ(audio().clipNames(), (std::vector<std::string>{"click", "punch", "hum", "song"}));
  for (const std::string& name : audio().clipNames()) EXPECT_TRUE(audio().clip(name)) << name;
  audio().waitForClips(false);
  EXPECT_TRUE(audio().clipsReady(false));
  EXPECT_FALSE(audio().clipsReady(true));  // music waits until it is asked for
  EXPECT_TRUE(audio().clip("hum")->isLoop());
  EXPECT_FALSE(audio().clip("punch")->isLoop());
  testing::LogCapture log;
  EXPECT_EQ(audio().clip("no-such-sound"), nullptr);
  EXPECT_TRUE(log.contains("no clip named 'no-such-sound'"));
}

TEST_F(AudioTest, ACopiedSourceKeepsItsSettingsButNotThePlayback) {
  AudioSource& s = source({.clip = audio().createClip("loop", tone(0.5), true), .loop = true, .volume = 0.3f});
  s.play();
  GameObject& copy = instantiate(s.gameObject());
  AudioSource* c = copy.getComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip(), s.clip());
  EXPECT_TRUE(c->loop());
  EXPECT_FLOAT_EQ(c->volume(), 0.3f);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_TRUE(s.isPlaying());
}

// No device at all: one line says so, and every source behaves the same, silently.
class SilentAudioTest : public testing::EngineTest {
 protected:
  testing::LogCapture log_;
  AudioSystem& audio_ = installAudio(engine(), testSounds(), {.driver = "no-such-driver"});
};

TEST_F(SilentAudioTest, RunsSilentlyAndSaysSoOnce) {
  EXPECT_FALSE(audio_.hasDevice());
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("no audio device"), std::string::npos) << log_.lines()[0];
  EXPECT_TRUE(audio_.clipsReady(true));  // nothing to make
  const ClipHandle punch = audio_.clip("punch");
  ASSERT_TRUE(punch);
  EXPECT_FALSE(punch->audible());

  AudioSource& s = scene().createObject("speaker").addComponent<AudioSource>(AudioSourceDef{.clip = punch});
  s.play();
  s.playOneShot(audio_.clip("click"));
  EXPECT_TRUE(s.isPlaying());
  EXPECT_TRUE(s.channels().empty());
  engine().stepSeconds(0.3);
  EXPECT_FALSE(s.isPlaying());  // punch lasts 0.22 s, silent or not
  s.play();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  audio_.setMasterVolume(0.0f);
  EXPECT_FLOAT_EQ(audio_.masterVolume(), 0.0f);
  audio_.waitForClips(true);  // returns at once
  EXPECT_EQ(log_.lines().size(), 1u);
}

TEST(AudioWithoutSystem, SourcesStillKeepTime) {
  Engine engine;
  AudioSource& s = engine.scenes().activeScene().createObject("speaker").addComponent<AudioSource>();
  s.play();  // no clip: nothing
  EXPECT_FALSE(s.isPlaying());
  auto clip = std::make_shared<AudioClip>("silent", 0.1, false);
  s.setClip(clip);
  s.play();
  EXPECT_TRUE(s.isPlaying());
  engine.stepSeconds(0.2);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace tempest
