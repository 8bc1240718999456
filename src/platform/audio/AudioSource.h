// A component that plays clips: one main clip (play/stop, looping or not) and any
// number of overlapping one-shots.
//
// Playback is bookkept in unscaled game time, not by asking the device: a play of a
// clip lasts the clip's length from the frame it started (for ever when looping),
// whether or not a device is open and however fast headless frames run. So
// isPlaying() is the same in a window, headless, silent and in a replay. Sound keeps
// playing while the time scale is 0 (pause).
//
// A clip that is not made yet (music is synthesised in the background) still
// plays logically at once and starts sounding when it is ready, from its start.
//
// The source's volume scales its main clip and its one-shots, live; the master
// volume (AudioSystem) scales everything. volume()/setVolume() are the pair a tween
// drives for fades.
//
// Disabling the component, deactivating or destroying its object stops everything
// it plays. Copying the object copies the settings, not the playback.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Component.h"

namespace tempest {

struct AudioSourceDef {
  ClipHandle clip{};
  bool loop = false;
  float volume = 1.0f;
  bool playOnAwake = false;  // play the clip whenever the component is enabled
};

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioSourceDef def);
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const ClipHandle& clip() const { return clip_; }
  // Changing the clip while the main clip plays goes on playing with the new one,
  // from its start; otherwise it is only stored for the next play().
  void setClip(ClipHandle clip);
  bool loop() const { return loop_; }
  // Takes effect at the next play().
  void setLoop(bool loop) { loop_ = loop; }
  // 0..1 (clamped); applies at once to everything this source plays.
  float volume() const { return volume_; }
  void setVolume(float volume);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start (restarting it if it plays). No clip: nothing.
  void play();
  // Stops the main clip and every one-shot of this source.
  void stop();
  // Plays `clip` once at volume × volumeScale, over whatever else plays.
  void playOneShot(const ClipHandle& clip, float volumeScale = 1.0f);
  // The main clip or a one-shot is playing.
  bool isPlaying() const;
  // One-shots still playing.
  int oneShotsPlaying() const;
  // Mixer channels this source sounds on now (empty when silent): for diagnostics.
  std::vector<int> channels() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The clip's name, whether the main clip plays, loop, volume, one-shots playing.
  void describe(StateWriter& out) const override;

 private:
  friend class AudioSystem;
  struct Playback {
    ClipHandle clip;
    AudioSystem::Voice voice;
    double end = 0;  // unscaled seconds; infinity when looping
    float scale = 1.0f;
    bool loop = false;
    bool waiting = false;  // the clip is not made yet
  };
  Playback begin(const ClipHandle& clip, bool loop, float scale);
  void sound(Playback& playback);
  void end(Playback& playback);
  // Called by the audio system when a clip this source waits for is made.
  void clipReady();
  void prune();

  ClipHandle clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playOnAwake_ = false;
  bool hasMain_ = false;
  Playback main_;
  std::vector<Playback> shots_;
};

}  // namespace tempest
