#include "platform/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace tempest {

AudioClip::AudioClip(std::string name, double lengthSec, bool loop)
    : name_(std::move(name)), lengthSec_(lengthSec), loop_(loop) {}

AudioClip::~AudioClip() { releaseSound(); }

void AudioClip::publish(Mix_Chunk* chunk) {
  Mix_Chunk* old = chunk_.exchange(chunk, std::memory_order_acq_rel);
  if (old) Mix_FreeChunk(old);
  ready_.store(true, std::memory_order_release);
}

void AudioClip::releaseSound() {
  if (Mix_Chunk* old = chunk_.exchange(nullptr, std::memory_order_acq_rel)) Mix_FreeChunk(old);
}

}  // namespace tempest
