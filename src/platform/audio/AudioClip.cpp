/*
 * Hands finished sound from the thread that made it to the clip's readers, and frees it.
 */
#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace tempest {

AudioClip::AudioClip(std::string name, double lengthSec, bool loop)
    : name_(std::move(name)), lengthSec_(lengthSec), loop_(loop) {}

AudioClip::~AudioClip() { releaseSound(); }

void AudioClip::publish(Mix_Chunk* chunk, std::vector<std::int16_t> samples) {
  releaseSound();  // a clip is published once; this only guards against a leak
  samples_ = std::move(samples);
  chunk_.store(chunk, std::memory_order_release);
  // Stored last: a thread that sees ready_ as true also sees the samples and chunk written before
  // it.
  ready_.store(true, std::memory_order_release);
}

void AudioClip::publishSong(std::shared_ptr<const synth::SongPlan> song) {
  song_ = std::move(song);
  ready_.store(true, std::memory_order_release);
}

void AudioClip::releaseSound() {
  // The exchange gives the chunk to one caller only, so it can't be freed twice.
  if (Mix_Chunk* old = chunk_.exchange(nullptr, std::memory_order_acq_rel)) Mix_FreeChunk(old);
  samples_ = {};
}

}  // namespace tempest
