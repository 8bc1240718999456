/*
 * Measures a clip's PCM and lists, in words, each way it falls outside the given limits. The
 * levels, DC offset and edge or seam steps go into the report first; the checks at the end read
 * those figures, so a new measurement must be taken before them. A clip with no frames returns
 * early, since the averages and edge lookups need at least one.
 */
#include "platform/audio/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tempest {

namespace {

double toDb(double level) { return level > 1e-10 ? 20.0 * std::log10(level) : -200.0; }

// `fmt` must take exactly one double; text beyond 63 characters is cut.
std::string format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

}  // namespace

ClipReport analyseClip(const std::string& name, const synth::Pcm& pcm, bool loop, bool music,
                       const ClipLimits& limits) {
  ClipReport r;
  r.name = name;
  r.loop = loop;
  r.music = music;
  r.lengthSec = pcm.seconds();
  const std::size_t frames = pcm.frames();
  const int ch = pcm.channels;
  if (frames == 0) {
    r.problems.push_back("empty");
    return r;
  }
  // Samples are interleaved: in stereo, frame 3 of channel 1 is sample 7.
  auto at = [&](std::size_t frame, int c) { return static_cast<double>(pcm.samples[frame * ch + c]); };

  double peak = 0, sumSq = 0;
  for (float s : pcm.samples) {
    peak = std::max(peak, static_cast<double>(std::abs(s)));
    sumSq += static_cast<double>(s) * s;
  }
  r.peakDb = toDb(peak);
  r.rmsDb = toDb(std::sqrt(sumSq / static_cast<double>(pcm.samples.size())));

  // Loudest short-term level, over 50 ms windows stepped by 10 ms.
  const std::size_t window = std::min<std::size_t>(frames, static_cast<std::size_t>(0.05 * pcm.sampleRate));
  // At 44 100 Hz the window is 2205 frames and the hop 441. The minimum of 1 keeps the loop below
  // advancing when a tiny clip has a window under 5 frames.
  const std::size_t hop = std::max<std::size_t>(1, window / 5);
  // energy[i] covers the first i frames over all channels, so a window's sum is one subtraction
  // however long it is.
  std::vector<double> energy(frames + 1, 0.0);  // running sum of squares
  for (std::size_t i = 0; i < frames; ++i) {
    double e = 0;
    for (int c = 0; c < ch; ++c) e += at(i, c) * at(i, c);
    energy[i + 1] = energy[i] + e;
  }
  double loudest = 0;
  for (std::size_t start = 0; start + window <= frames; start += hop)
    loudest = std::max(loudest, (energy[start + window] - energy[start]) / static_cast<double>(window * ch));
  r.loudestRmsDb = toDb(std::sqrt(loudest));

  for (int c = 0; c < ch; ++c) {
    double sum = 0;
    for (std::size_t i = 0; i < frames; ++i) sum += at(i, c);
    // The worst channel counts: averaged together, offsets of +0.1 and -0.1 would cancel.
    r.dcOffset = std::max(r.dcOffset, std::abs(sum / static_cast<double>(frames)));
    r.startLevel = std::max(r.startLevel, std::abs(at(0, c)));
  }
  // A whole millisecond (44 frames at 44 100 Hz), because the very last sample may just be
  // crossing zero.
  const std::size_t lastMs = std::min<std::size_t>(frames, static_cast<std::size_t>(pcm.sampleRate / 1000));
  for (std::size_t i = frames - lastMs; i < frames; ++i)
    for (int c = 0; c < ch; ++c) r.endLevel = std::max(r.endLevel, std::abs(at(i, c)));

  // The length condition keeps the two 256-frame stretches inside the clip and apart.
  if (loop && frames > 1024) {
    // The seam step, against the steps of the 256 frames either side of it.
    for (int c = 0; c < ch; ++c) {
      r.seamJump = std::max(r.seamJump, std::abs(at(0, c) - at(frames - 1, c)));
      for (std::size_t i = 1; i < 256; ++i) {
        r.seamLocalStep = std::max(r.seamLocalStep, std::abs(at(i, c) - at(i - 1, c)));
        r.seamLocalStep = std::max(r.seamLocalStep, std::abs(at(frames - i, c) - at(frames - i - 1, c)));
      }
    }
  }

  auto& p = r.problems;
  if (r.peakDb > limits.maxPeakDb) p.push_back("peak " + format("%.2f", r.peakDb) + " dB leaves no headroom");
  if (r.peakDb < limits.minPeakDb) p.push_back("peak " + format("%.1f", r.peakDb) + " dB is nearly silent");
  if (r.dcOffset > limits.maxDcOffset) p.push_back("DC offset " + format("%.4f", r.dcOffset));
  // Music is judged by its overall RMS, an effect by its loudest window, which a long quiet tail
  // doesn't lower.
  if (music) {
    if (r.rmsDb < limits.musicRms[0] || r.rmsDb > limits.musicRms[1])
      p.push_back("RMS " + format("%.1f", r.rmsDb) + " dB outside the music range");
  } else if (r.loudestRmsDb < limits.effectLoudestRms[0] || r.loudestRmsDb > limits.effectLoudestRms[1]) {
    p.push_back("loudest RMS " + format("%.1f", r.loudestRmsDb) + " dB outside the effect range");
  }
  if (!loop) {
    if (r.startLevel > limits.maxEdgeLevel) p.push_back("starts with a click (" + format("%.3f", r.startLevel) + ")");
    if (r.endLevel > limits.maxEdgeLevel) p.push_back("ends with a click (" + format("%.3f", r.endLevel) + ")");
  } else if (r.seamJump > limits.maxSeamRatio * r.seamLocalStep + 1e-4) {
    p.push_back("loop seam jumps " + format("%.4f", r.seamJump) + " against steps of " +
                format("%.4f", r.seamLocalStep) + " nearby");
  }
  return r;
}

}  // namespace tempest
