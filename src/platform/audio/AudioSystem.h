// The audio device, the mixer's channels, the master volume and the clip library.
//
// installAudio(engine, recipes) opens the device through SDL2_mixer (44 100 Hz stereo)
// and starts synthesising the clips of `recipes` (the game passes its sound bank) on
// worker threads: effects first, then the music. A clip asked for before it is ready
// is still returned and can be played; it starts sounding once made (see AudioSource).
//
// Effects are held as 16-bit samples. Music is never held whole: a song is planned in
// the background (its notes measured, the loop run through once for its levels) and
// synthesised a block at a time while it plays, by a stream thread that keeps a
// short buffer ahead of the mixer; each playing song holds a few MB of rendered notes.
// (On a device whose format is not 16-bit stereo at 44 100 Hz, songs are made whole
// and converted by the mixer instead.)
//
// With no audio device (no sound card, or the driver "none") everything still works
// silently: clips exist with their lengths, sources play, stop and report
// isPlaying as usual; one log line says so and nothing is synthesised.
//
// How the game uses it (a sound manager, a fighter's sounds):
//   AudioSystem* audio = AudioSystem::current();            // nullptr if not installed
//   auto& music = object.addComponent<AudioSource>(AudioSourceDef{.clip = audio->clip(clips::music1), .loop = true});
//   music.play();                                           // background music on
//   music.setClip(audio->clip(clips::music2));              // switch track, keeps playing
//   tween the pair music.volume() / music.setVolume(v)      // fades
//   effects.playOneShot(audio->clip(clips::click));         // overlapping one-shots
//   audio->setMasterVolume(soundOn ? 1.0f : 0.0f);          // the sound switch, music included
//
// Threads: everything here is main-thread API. The worker threads only make clips
// and are joined at shutdown, which cancels unfinished synthesis.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineContext.h"

struct Mix_Chunk;
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/core/Object.h"

namespace tempest {

class AudioSource;

struct AudioConfig {
  // SDL audio driver: "" lets SDL choose (honouring SDL_AUDIODRIVER); "dummy"
  // consumes sound in real time without a sound card; "none" opens no device.
  std::string driver{};
  int mixingChannels = 32;  // grows when needed, up to 128
  // Effects are made on worker threads after installAudio returns (true), or
  // before it returns (false: tools and tests that want them at once).
  bool effectsInBackground = true;
  // Music is made in the background after the effects (true), or only once a
  // track is first played (false).
  bool musicInBackground = true;
  int workerThreads = 0;  // 0: the cores less one, between 1 and 3
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(synth::Recipes recipes, AudioConfig config = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio system; nullptr when none was installed.
  static AudioSystem* current();

  // True when a device is open (a real one, or SDL's dummy driver).
  bool hasDevice() const { return device_; }

  // Scales everything, music included: 0 silent .. 1 full. Playing sounds follow at once.
  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);

  // A clip of the recipes by name; nullptr and a warning for an unknown name.
  ClipHandle clip(std::string_view name) const;
  std::vector<std::string> clipNames() const;
  // A clip from any PCM, ready at once (silent without a device).
  ClipHandle createClip(std::string name, const synth::Pcm& pcm, bool loop);
  // Whether every clip of the recipes (effects; music too when asked) has been made.
  bool clipsReady(bool includeMusic) const;
  // Blocks until those clips are made (music tracks not yet asked for are asked
  // for). For tools and tests; the game never waits.
  void waitForClips(bool includeMusic);
  // Blocks until `clip` is made (asking for it if it is a song not yet asked for).
  void waitUntilMade(const ClipHandle& clip);

  // Mixer channels sounding now, and a channel's volume (0..128): for diagnostics.
  int channelsPlaying() const;
  int channelVolume(int channel) const;

  // --- used by AudioSource ---
  struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
  };
  // Starts `clip` on a free channel at `localVolume` (before the master volume);
  // `logicalEnd` (unscaled seconds, infinity when looping) is when the channel may
  // be reused. An empty voice when silent or when the clip is not made yet.
  Voice startVoice(const AudioClip& clip, bool loop, float localVolume, double logicalEnd);
  void stopVoice(const Voice& voice);
  void setVoiceVolume(const Voice& voice, float localVolume);
  // `source` has playback waiting for `clip` to be made; it is resumed from update().
  void resumeWhenReady(AudioSource& source, const ClipHandle& clip);

  // A song playing on a channel (the mixer's effect reads it on the audio thread).
  struct Stream;

  // --- EngineSystem ---
  void update(double dtSec) override;
  void shutdown() override;

 private:
  struct Job {
    ClipHandle clip;
    const synth::ClipRecipe* effect = nullptr;
    const synth::SongRecipe* song = nullptr;
  };
  struct Slot {
    std::uint64_t serial = 0;  // 0: free
    double logicalEnd = 0;
    float localVolume = 1;
  };

  void openDevice();
  void buildLibrary();
  void make(const Job& job);
  void makeSound(const Job& job);
  void workerLoop();
  void streamLoop();
  Voice startStream(const AudioClip& clip, bool loop, int channel, double logicalEnd);
  Mix_Chunk* chunkOf(const synth::Pcm& pcm, std::vector<std::int16_t>& samples, const std::string& name);
  void enqueue(Job job);
  void requestSong(const ClipHandle& clip);
  int findChannel(double now);
  void applyVolume(int channel);

  const synth::Recipes recipes_;  // jobs point into it: never changed
  AudioConfig config_;
  bool device_ = false;
  bool native_ = false;  // the device plays 16-bit stereo at kSampleRate: samples go to it as made
  Mix_Chunk* silence_ = nullptr;  // what a streaming channel plays; its effect writes the song over it
  std::vector<std::int16_t> silenceSamples_;
  bool shutDown_ = false;
  float master_ = 1.0f;
  std::unordered_map<std::string, ClipHandle> library_;
  std::vector<ClipHandle> music_;
  std::unordered_map<const AudioClip*, const synth::SongRecipe*> songs_;  // music not asked for yet
  std::vector<std::weak_ptr<AudioClip>> made_;  // every clip with sound, freed before the mixer closes
  std::vector<Slot> slots_;
  std::uint64_t nextSerial_ = 1;
  bool warnedNoChannel_ = false;
  std::vector<std::pair<Ref<AudioSource>, ClipHandle>> waiting_;

  // Synthesis workers.
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Job> jobs_;
  int busy_ = 0;
  bool songBusy_ = false;
  std::vector<std::string> failures_;  // from the workers, logged on the main thread
  std::atomic<bool> cancel_{false};
  std::mutex convertMutex_;  // serialises the mixer's WAV conversion

  // Songs playing now, kept filled by the stream thread.
  std::thread streamThread_;
  std::mutex streamMutex_;
  std::condition_variable streamWake_;
  std::vector<std::shared_ptr<Stream>> streams_;
};

// Adds the audio system making `recipes` to `engine` (once: a second call returns the
// first system). A headless engine uses the dummy driver unless `config.driver` names
// another.
AudioSystem& installAudio(EngineContext& engine, synth::Recipes recipes, AudioConfig config = {});

}  // namespace tempest
