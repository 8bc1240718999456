// Measurements of a synthesised clip and the checks they must pass: how a sound
// change is checked without ears (the `dump-sounds` command prints them).
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace tempest {

struct ClipReport {
  std::string name;
  bool loop = false;
  bool music = false;
  double lengthSec = 0;
  double peakDb = -200;         // loudest sample, dB full scale
  double rmsDb = -200;          // whole clip
  double loudestRmsDb = -200;   // loudest 50 ms window
  double dcOffset = 0;          // largest channel mean, full scale = 1
  double startLevel = 0;        // |first sample|
  double endLevel = 0;          // loudest sample of the last millisecond (one-shots)
  double seamJump = 0;          // loops: step from the last sample to the first...
  double seamLocalStep = 0;     // ...and the largest step near the seam, for comparison
  // What falls outside the ranges below; empty when the clip is fine.
  std::vector<std::string> problems;
};

// Limits the checks use.
struct ClipLimits {
  double maxPeakDb = -0.3;         // headroom: nothing may clip after conversion
  double minPeakDb = -20;          // not silent
  double maxDcOffset = 0.002;      // -54 dB
  double effectLoudestRms[2] = {-24, -3};
  double musicRms[2] = {-30, -12};
  double maxEdgeLevel = 0.01;      // a one-shot starts and ends at silence
  double maxSeamRatio = 1.5;       // a loop's seam is no bigger a step than its neighbours
};

ClipReport analyseClip(const std::string& name, const synth::Pcm& pcm, bool loop, bool music,
                       const ClipLimits& limits = {});

}  // namespace tempest
