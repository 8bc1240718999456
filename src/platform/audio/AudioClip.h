// A sound the mixer can play: synthesised PCM held as 16-bit samples in the device's
// format, or, for music, the plan of a song the mixer synthesises as it plays.
//
// Clips are shared (ClipHandle) and immutable once made. Their length and loop flag
// are known from the recipe before the sound itself exists, so playback bookkeeping
// (AudioSource::isPlaying) never depends on when synthesis finishes. Clips are made
// by the AudioSystem: from the sound bank by name, or from any PCM (createClip).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

struct Mix_Chunk;

namespace tempest {

class AudioClip {
 public:
  AudioClip(std::string name, double lengthSec, bool loop);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // Length of one pass, seconds.
  double lengthSec() const { return lengthSec_; }
  // Made to loop without a seam (music, the charge hum).
  bool isLoop() const { return loop_; }
  // Synthesis has finished (the clip may still be silent: no device, or it failed).
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Has sound on the mixer.
  bool audible() const { return ready() && (chunk_.load(std::memory_order_acquire) != nullptr || song_ != nullptr); }
  // Bytes of sound held for the mixer (16-bit samples; a streamed song's plan is small).
  std::size_t soundBytes() const { return ready() ? samples_.size() * sizeof(std::int16_t) : 0; }

 private:
  friend class AudioSystem;
  Mix_Chunk* chunk() const { return chunk_.load(std::memory_order_acquire); }
  // Publishes the sound (any thread); `chunk` may be null for a silent clip. `samples`
  // are the chunk's own buffer when it does not own one.
  void publish(Mix_Chunk* chunk, std::vector<std::int16_t> samples = {});
  // Publishes a song made as it plays.
  void publishSong(std::shared_ptr<const synth::SongPlan> song);
  // The song to stream, once ready; null for a clip held whole.
  const std::shared_ptr<const synth::SongPlan>& song() const { return song_; }
  // Frees the sound, leaving the clip silent (the mixer is about to close).
  void releaseSound();

  std::string name_;
  double lengthSec_;
  bool loop_;
  std::atomic<Mix_Chunk*> chunk_{nullptr};
  std::vector<std::int16_t> samples_;
  std::shared_ptr<const synth::SongPlan> song_;  // set before ready_
  std::atomic<bool> ready_{false};
};

using ClipHandle = std::shared_ptr<AudioClip>;

}  // namespace tempest
