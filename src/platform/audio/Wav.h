// PCM as 16-bit WAV bytes: how synthesised sound reaches the mixer (which reads WAV
// from memory and converts it to the device's format) and the developer's ears.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Synth.h"

namespace tempest {

// A complete RIFF/WAVE file: 16-bit signed PCM, the Pcm's rate and channels.
// Samples are clamped to [-1, 1] and rounded.
std::vector<std::uint8_t> encodeWav(const synth::Pcm& pcm);

}  // namespace tempest
