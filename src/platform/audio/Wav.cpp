/*
 * Builds a 44-byte header followed by the samples, in a buffer allocated once at its final size,
 * with a small cursor laying the fields down in file order.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>

namespace tempest {

namespace {
// Writes little-endian fields into a buffer sized up front.
struct Writer {
  // Writes advance `at` without growing the buffer, so its size must already cover the fields to
  // come.
  std::vector<std::uint8_t>& out;
  std::size_t at = 0;
  void u16(std::uint32_t v) {
    out[at++] = static_cast<std::uint8_t>(v & 0xff);
    out[at++] = static_cast<std::uint8_t>((v >> 8) & 0xff);
  }
  void u32(std::uint32_t v) {
    u16(v & 0xffff);
    u16(v >> 16);
  }
  void tag(const char* t) {
    for (int i = 0; i < 4; ++i) out[at++] = static_cast<std::uint8_t>(t[i]);
  }
};
}  // namespace

std::vector<std::uint8_t> encodeWav(const synth::Pcm& pcm) {
  const auto channels = static_cast<std::uint32_t>(std::max(1, pcm.channels));
  const auto rate = static_cast<std::uint32_t>(pcm.sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  Writer w{out};
  w.tag("RIFF");
  // The RIFF size leaves out the tag and itself: 44 - 8 = 36 header bytes, plus the data.
  w.u32(36 + dataBytes);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // PCM
  w.u16(channels);
  w.u32(rate);
  // Bytes per second: 44100 Hz stereo gives 44100 × 2 × 2 = 176400.
  w.u32(rate * channels * 2);
  w.u16(channels * 2);
  w.u16(16);
  w.tag("data");
  w.u32(dataBytes);
  for (float s : pcm.samples) w.u16(static_cast<std::uint16_t>(synth::toPcm16(s)));
  return out;
}

}  // namespace tempest
