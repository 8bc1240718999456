#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <tuple>

namespace tempest::synth {

namespace {

constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Release tails are rendered down to -60 dB (ln 1000 time constants) in effects; in
// music, where other notes cover them, to -40 dB.
constexpr double kEffectTail = 6.91;
constexpr double kMusicTail = 4.6;
constexpr std::size_t kControlBlock = 32;  // samples between updates of pitch, cutoff, LFOs
constexpr std::size_t kVoiceFadeFrames = 64;

// --- deterministic noise and seeds ---

std::uint32_t hashText(const std::string& text, std::uint32_t h = 2166136261u) {
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

std::uint32_t mix32(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

struct Noise {
  explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x1234567u) {}
  float next() {  // uniform in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<double>(state) * (2.0 / 4294967296.0) - 1.0);
  }
  std::uint32_t state;
};

// --- oscillators ---

// x − floor(x), without the library call std::floor costs on baseline x86-64.
double frac(double x) {
  const double t = static_cast<double>(static_cast<std::int64_t>(x));
  const double f = x - t;
  return f < 0 ? f + 1.0 : f;
}

// Advances an accumulating phase in [0, 1) by a small increment.
double advance(double phase, double inc) {
  phase += inc;
  return phase >= 1.0 ? phase - 1.0 : phase;
}

// sin(2π·phase) for a phase in [0, 1): an odd polynomial after folding to a quarter
// turn (error < 1e-5), branch-free so that block loops stay tight.
inline float sinTurn(double phase) {
  float y = static_cast<float>(phase) - 0.5f;                 // sin(2πp) = -sin(2πy), y in [-0.5, 0.5)
  const float ay = std::abs(y);
  const float folded = ay > 0.25f ? 0.5f - ay : ay;          // mirror to [0, 0.25]
  const float x = 6.28318530718f * std::copysign(folded, y);
  const float x2 = x * x;
  const float s = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
  return -s;
}
inline float fastSin(double phase) { return sinTurn(frac(phase)); }

// Smooths the jump of a naive saw or square one sample either side of it.
double polyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0;
}

constexpr double kMetalRatios[6] = {1.0, 1.4828, 1.8003, 2.5461, 2.6303, 3.8968};

float softClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Topology-preserving state-variable filter: stable under fast cutoff changes.
struct Svf {
  void setup(double cutoffHz, double q) {
    const double fc = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    g = std::tan(std::numbers::pi * fc / kRate);
    k = 1.0 / std::max(0.1, q);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  float process(float v0, FilterType type) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::lowpass: return static_cast<float>(v2);
      case FilterType::highpass: return static_cast<float>(v0 - k * v1 - v2);
      case FilterType::bandpass: return static_cast<float>(v1);
      case FilterType::none: break;
    }
    return v0;
  }
  double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
};

double glideLog(double from, double to, double tau, double t) {
  if (to <= 0 || from <= 0) return from;
  const double w = tau > 0 ? std::exp(-t / tau) : 0.0;
  return std::exp(std::log(to) + (std::log(from) - std::log(to)) * w);
}

float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// --- one voice ---

enum class VoiceMode {
  note,     // envelope from the onset; rendered `frames` long
  steady,   // covers a whole loop of `period` frames: snapped to whole cycles, no envelope
  shepard,  // a loop's rising glissando partial, `shepardOctaves` periods long
};

struct VoiceSpec {
  VoiceMode mode = VoiceMode::note;
  double hz = 440;
  double endHz = 0;
  double lengthSec = 0.1;
  std::size_t frames = 0;
  std::size_t period = 0;  // loop frames (steady, shepard)
  std::uint32_t seed = 1;
};

// Whole cycles per loop nearest to `hz` (at least one).
std::int64_t cyclesPerLoop(double hz, std::size_t period) {
  return std::max<std::int64_t>(1, std::llround(hz * static_cast<double>(period) / kRate));
}

// The envelope's level sample by sample (attack, hold, decay toward sustain, release).
struct EnvelopeState {
  EnvelopeState(const Envelope& env, double lengthSec) {
    attackN = std::max(0.0003, static_cast<double>(env.attackSec)) * kRate;
    holdEnd = attackN + std::max(0.0, static_cast<double>(env.holdSec)) * kRate;
    kd = std::exp(-1.0 / (std::max(1e-4, static_cast<double>(env.decaySec)) * kRate));
    kr = std::exp(-1.0 / (std::max(1e-4, static_cast<double>(env.releaseSec)) * kRate));
    offN = lengthSec * kRate;
    sustain = std::clamp(static_cast<double>(env.sustain), 0.0, 1.0);
  }
  // Levels of samples n0 .. n0+count-1, in order.
  void fill(std::size_t n0, std::size_t count, float* lv) {
    const auto first = static_cast<double>(n0), last = static_cast<double>(n0 + count);
    if (!released && first >= holdEnd && last < offN) {  // the whole block decays
      for (std::size_t i = 0; i < count; ++i) {
        decayPart *= kd;
        lv[i] = static_cast<float>(sustain + (1.0 - sustain) * decayPart);
      }
      level = sustain + (1.0 - sustain) * decayPart;
      return;
    }
    if (released) {
      for (std::size_t i = 0; i < count; ++i) lv[i] = static_cast<float>(level *= kr);
      return;
    }
    for (std::size_t i = 0; i < count; ++i) lv[i] = static_cast<float>(next(static_cast<double>(n0 + i)));
  }
  double next(double n) {
    if (!released && n >= offN) released = true;
    if (released) level *= kr;
    else if (n < attackN) level = n / attackN;
    else if (n < holdEnd) level = 1.0;
    else {
      decayPart *= kd;
      level = sustain + (1.0 - sustain) * decayPart;
    }
    return level;
  }
  double attackN, holdEnd, kd, kr, offN, sustain;
  double level = 0, decayPart = 1;
  bool released = false;
};

std::vector<float> renderVoice(const Layer& layer, const VoiceSpec& v) {
  const std::size_t period = v.period;
  const bool steady = v.mode == VoiceMode::steady;
  const bool shepard = v.mode == VoiceMode::shepard;
  // A steady voice keeps the second of two loops, rendered from a quarter second
  // before it so that its filter has settled into the loop.
  const std::size_t total = steady ? 2 * period : v.frames;
  const std::size_t first = steady ? period - std::min(period, static_cast<std::size_t>(0.25 * kRate)) : 0;
  std::vector<float> out(total, 0.0f);
  if (total == 0) return out;

  Noise noise(v.seed);
  Noise phaseRng(mix32(v.seed, 77));
  const double startPhase = shepard || steady ? 0.0 : static_cast<double>(phaseRng.next()) * 0.5 + 0.5;
  EnvelopeState env(layer.env, v.lengthSec);

  // Steady voices count whole cycles per loop and take their phases from the sample
  // index, so the loop closes exactly.
  const auto per = static_cast<std::int64_t>(period);
  const std::int64_t kc = steady ? cyclesPerLoop(v.hz, period) : 0;
  const std::int64_t km = steady && layer.fmRatio > 0 ? cyclesPerLoop(v.hz * layer.fmRatio, period) : 0;
  std::int64_t kMetal[6] = {};
  for (int j = 0; j < 6; ++j) kMetal[j] = steady ? cyclesPerLoop(v.hz * kMetalRatios[j], period) : 0;
  auto loopPhase = [per](std::int64_t k, std::size_t n) {
    return static_cast<double>((k * static_cast<std::int64_t>(n % static_cast<std::size_t>(per))) % per) /
           static_cast<double>(per);
  };
  const double loopSec = static_cast<double>(period) / kRate;
  auto snapRate = [&](double hz) {
    if (hz <= 0 || (!steady && !shepard)) return hz;
    return static_cast<double>(cyclesPerLoop(hz, period)) / loopSec;
  };
  const double vibHz = snapRate(layer.vibratoHz);
  const double tremHz = snapRate(layer.tremoloHz);
  const double vibDepth = std::exp2(layer.vibratoCents / 1200.0) - 1.0;  // fraction of pitch
  const bool hasFm = layer.fmIndex > 0 && layer.fmRatio > 0;
  const double pw = std::clamp(static_cast<double>(layer.pulseWidth), 0.05, 0.95);

  Svf filter;
  const FilterType ftype = layer.filter.type;
  const auto drive = static_cast<float>(std::max(0.0f, layer.drive));
  const float driveNorm = drive > 0 ? 1.0f / softClip(1.0f + drive) : 1.0f;

  double phase = startPhase, modPhase = 0;
  double metalPhase[6] = {};
  double prevGain = -1;
  double ph[kControlBlock];  // carrier phases of the block
  float buf[kControlBlock];

  for (std::size_t k = 0; k < first && layer.wave == Wave::noise; ++k) noise.next();
  for (std::size_t n0 = first; n0 < total; n0 += kControlBlock) {
    const std::size_t count = std::min(kControlBlock, total - n0);
    const double t = static_cast<double>(n0) / kRate;

    // Control values, once per block.
    double hz = v.hz;
    if (v.mode == VoiceMode::note) hz = glideLog(v.hz, v.endHz, layer.glideSec, t);
    if (shepard) hz = v.hz * std::exp2(t / loopSec);
    double vib = 0;
    if (layer.vibratoCents > 0 && vibHz > 0) vib = vibDepth * std::sin(kTwoPi * vibHz * t);
    const double inc = hz * (1.0 + vib) / kRate;
    const double modInc = hz * layer.fmRatio / kRate;
    double fmIndex = layer.fmIndex;
    if (layer.fmDecaySec > 0 && !steady) fmIndex *= std::exp(-t / layer.fmDecaySec);
    double gain = 1.0;
    if (layer.tremoloDepth > 0 && tremHz > 0)
      gain *= 1.0 - layer.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * tremHz * t));
    if (shepard) gain *= 0.5 - 0.5 * std::cos(kTwoPi * t / (loopSec * layer.shepardOctaves));
    if (ftype != FilterType::none) {
      const double fc = steady ? layer.filter.cutoffHz
                               : glideLog(layer.filter.cutoffHz, layer.filter.endCutoffHz, layer.filter.glideSec, t);
      filter.setup(fc, layer.filter.resonance);
    }

    // Phases.
    if (layer.wave != Wave::noise && layer.wave != Wave::metal && !steady && !hasFm) {
      for (std::size_t i = 0; i < count; ++i) {
        ph[i] = phase;
        phase = advance(phase, inc);
      }
    } else if (layer.wave != Wave::noise && layer.wave != Wave::metal) {
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = n0 + i;
        double p, pm;
        if (steady) {
          p = loopPhase(kc, n);
          pm = loopPhase(km, n);
          if (vibDepth > 0 && vibHz > 0) {  // vibrato as phase modulation, periodic in the loop
            const double tn = static_cast<double>(n) / kRate;
            p += static_cast<double>(kc) / loopSec * vibDepth / (kTwoPi * vibHz) * (1.0 - std::cos(kTwoPi * vibHz * tn));
          }
        } else {
          p = phase;
          pm = modPhase;
          phase = advance(phase, inc);
          modPhase = advance(modPhase, modInc);
        }
        if (hasFm) p += fmIndex * static_cast<double>(fastSin(pm)) / kTwoPi;
        ph[i] = frac(p);
      }
    }

    // Oscillator.
    switch (layer.wave) {
      case Wave::sine:
        for (std::size_t i = 0; i < count; ++i) buf[i] = sinTurn(ph[i]);
        break;
      case Wave::triangle:
        for (std::size_t i = 0; i < count; ++i) {
          double q = ph[i] + 0.25;
          if (q >= 1.0) q -= 1.0;
          buf[i] = static_cast<float>(1.0 - 4.0 * std::abs(q - 0.5));
        }
        break;
      case Wave::saw:
        for (std::size_t i = 0; i < count; ++i) buf[i] = static_cast<float>(2.0 * ph[i] - 1.0 - polyBlep(ph[i], inc));
        break;
      case Wave::square:
        for (std::size_t i = 0; i < count; ++i) {
          double q = ph[i] - pw;
          if (q < 0) q += 1.0;
          buf[i] = static_cast<float>((ph[i] < pw ? 1.0 : -1.0) + polyBlep(ph[i], inc) - polyBlep(q, inc));
        }
        break;
      case Wave::noise:
        for (std::size_t i = 0; i < count; ++i) {
          if (steady && (n0 + i) % period == 0) noise = Noise(v.seed);  // periodic noise for a seamless loop
          buf[i] = noise.next();
        }
        break;
      case Wave::metal:
        for (std::size_t i = 0; i < count; ++i) {
          double sum = 0;
          for (int j = 0; j < 6; ++j) {
            double mp;
            if (steady) {
              mp = loopPhase(kMetal[j], n0 + i);
            } else {
              mp = metalPhase[j];
              metalPhase[j] = frac(metalPhase[j] + inc * kMetalRatios[j]);
            }
            sum += mp < 0.5 ? 1.0 : -1.0;
          }
          buf[i] = static_cast<float>(sum / 6.0);
        }
        break;
    }

    if (ftype != FilterType::none)
      for (std::size_t i = 0; i < count; ++i) buf[i] = filter.process(buf[i], ftype);
    if (drive > 0)
      for (std::size_t i = 0; i < count; ++i) buf[i] = softClip(buf[i] * (1.0f + drive)) * driveNorm;

    // Level: the block's gain ramps from the last block's so LFOs do not step.
    const double g0 = prevGain < 0 ? gain : prevGain;
    const double gStep = (gain - g0) / static_cast<double>(count);
    prevGain = gain;
    float* o = out.data() + n0;
    if (v.mode == VoiceMode::note) {
      float lv[kControlBlock];
      env.fill(n0, count, lv);
      for (std::size_t i = 0; i < count; ++i)
        o[i] = buf[i] * lv[i] * static_cast<float>(g0 + gStep * static_cast<double>(i));
    } else {
      for (std::size_t i = 0; i < count; ++i) o[i] = static_cast<float>(buf[i] * (g0 + gStep * static_cast<double>(i)));
    }
  }

  if (steady) return std::vector<float>(out.begin() + static_cast<std::ptrdiff_t>(period), out.end());
  if (v.mode == VoiceMode::note) {
    const std::size_t fade = std::min(kVoiceFadeFrames, total);
    for (std::size_t i = 0; i < fade; ++i) out[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return out;
}

std::size_t noteFrames(const Layer& layer, double lengthSec, double tail = kEffectTail) {
  const double sec = layer.startSec + lengthSec + tail * std::max(1e-4f, layer.env.releaseSec) + 0.002;
  return static_cast<std::size_t>(std::ceil(std::max(0.0, sec) * kRate));
}

// --- mixing ---

struct Stereo {
  explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
  std::size_t frames() const { return left.size(); }
  std::vector<float> left, right;
};

void panGains(float pan, float& gl, float& gr) {
  const double a = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
  gl = static_cast<float>(std::cos(a));
  gr = static_cast<float>(std::sin(a));
}

// Calls fn(busIndex, sourceIndex, count) for the contiguous runs of a source of
// `length` frames placed at `offset` on a bus of `frames`: wrapped round a loop, or
// cut at the bus's ends.
template <class Fn>
void forEachSpan(std::size_t frames, std::size_t length, std::ptrdiff_t offset, bool wrap, Fn&& fn) {
  if (frames == 0) return;
  const auto n = static_cast<std::ptrdiff_t>(frames);
  std::size_t src = 0;
  if (!wrap) {
    if (offset < 0) {
      src = static_cast<std::size_t>(-offset);
      offset = 0;
    }
    if (src >= length || offset >= n) return;
    fn(static_cast<std::size_t>(offset), src, std::min(length - src, frames - static_cast<std::size_t>(offset)));
    return;
  }
  auto dst = static_cast<std::size_t>(((offset % n) + n) % n);
  while (src < length) {
    const std::size_t count = std::min(length - src, frames - dst);
    fn(dst, src, count);
    src += count;
    dst = 0;
  }
}

// Adds `mono` at `offset`: wrapping round a loop, or cut at the end of a one-shot.
void addMono(Stereo& bus, const std::vector<float>& mono, std::ptrdiff_t offset, float gain, float pan, bool wrap) {
  float gl, gr;
  panGains(pan, gl, gr);
  gl *= gain;
  gr *= gain;
  forEachSpan(bus.frames(), mono.size(), offset, wrap, [&](std::size_t dst, std::size_t src, std::size_t count) {
    float* l = bus.left.data() + dst;
    float* r = bus.right.data() + dst;
    const float* m = mono.data() + src;
    for (std::size_t i = 0; i < count; ++i) {
      l[i] += m[i] * gl;
      r[i] += m[i] * gr;
    }
  });
}

void addStereo(Stereo& bus, const Stereo& note, std::ptrdiff_t offset, float gain) {
  forEachSpan(bus.frames(), note.frames(), offset, true, [&](std::size_t dst, std::size_t src, std::size_t count) {
    float* l = bus.left.data() + dst;
    float* r = bus.right.data() + dst;
    const float* nl = note.left.data() + src;
    const float* nr = note.right.data() + src;
    for (std::size_t i = 0; i < count; ++i) {
      l[i] += nl[i] * gain;
      r[i] += nr[i] * gain;
    }
  });
}

// Cuts a note where it has faded below -46 dB of its peak, with a short fade, so
// mixing it does not walk through silence.
void trimTail(Stereo& note) {
  float peak = 0;
  for (std::size_t i = 0; i < note.frames(); ++i) peak = std::max({peak, std::abs(note.left[i]), std::abs(note.right[i])});
  const float floor = peak * 0.005f;  // -46 dB
  std::size_t end = note.frames();
  while (end > 0 && std::abs(note.left[end - 1]) <= floor && std::abs(note.right[end - 1]) <= floor) --end;
  end = std::min(note.frames(), end + kVoiceFadeFrames);
  note.left.resize(end);
  note.right.resize(end);
  const std::size_t fade = std::min(kVoiceFadeFrames, end);
  for (std::size_t i = 0; i < fade; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(fade);
    note.left[end - 1 - i] *= g;
    note.right[end - 1 - i] *= g;
  }
}

void addToMono(std::vector<float>& bus, const Stereo& note, std::ptrdiff_t offset, float gain) {
  forEachSpan(bus.size(), note.frames(), offset, true, [&](std::size_t dst, std::size_t src, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) bus[dst + i] += (note.left[src + i] + note.right[src + i]) * gain;
  });
}

// Renders every unison copy of `layer` and mixes it into `bus`.
void renderLayerInto(Stereo& bus, const Layer& layer, double hz, double endHz, double lengthSec,
                     std::ptrdiff_t offset, VoiceMode mode, std::size_t frames, std::uint32_t seed, bool wrap,
                     float gain) {
  const int unison = std::max(1, layer.unison);
  const float level = dbToGain(layer.db) * gain / std::sqrt(static_cast<float>(unison));
  for (int u = 0; u < unison; ++u) {
    const double spreadPos = unison > 1 ? 2.0 * u / (unison - 1) - 1.0 : 0.0;
    const double detune = std::exp2(layer.detuneCents * spreadPos / 1200.0);
    VoiceSpec spec;
    spec.mode = mode;
    spec.hz = hz * detune;
    spec.endHz = endHz > 0 ? endHz * detune : 0;
    spec.lengthSec = lengthSec;
    spec.frames = frames;
    spec.period = bus.frames();
    spec.seed = mix32(seed, static_cast<std::uint32_t>(u) * 7919u + layer.seed);
    const std::vector<float> mono = renderVoice(layer, spec);
    addMono(bus, mono, offset, level, layer.pan + layer.spread * static_cast<float>(spreadPos), wrap);
  }
}

// A feedback delay with a darkening repeat. `send` is what feeds it (overwritten:
// it becomes the delay line's input); the repeats, times `gain`, are added to
// `left` and, `spreadFrames` later for width, to `right`.
//
// On a loop the delay runs round the circle: before the first sample it is primed
// with the end of the loop, so the repeats of the end ring on into the start. Each
// repeat is quieter by the feedback, so 40 repeats back is far below float
// precision and the priming need go no further.
void echoInto(std::vector<float>& send, std::vector<float>& left, std::vector<float>& right, std::size_t delay,
              std::size_t spreadFrames, const Echo& echo, bool circular, float gain) {
  const std::size_t n = send.size();
  if (delay == 0 || delay >= n || n == 0) return;
  const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
  const float keep = 1.0f - std::clamp(echo.damping, 0.0f, 0.99f);
  // Filter state; on a loop, the state the loop's end leaves it in.
  float lpState = 0;
  std::vector<float> primed;  // on a loop: the line input over its last `pre` frames
  std::size_t pre = 0;
  if (circular) {
    pre = std::min(n, delay * 41);
    primed.assign(send.end() - static_cast<std::ptrdiff_t>(pre), send.end());
    for (std::size_t k = 0; k < pre; ++k) {
      lpState += keep * ((k >= delay ? primed[k - delay] : 0.0f) - lpState);
      primed[k] += fb * lpState;
    }
  }
  // The line input `delay` frames before frame i.
  auto past = [&](std::size_t i) -> float {
    if (i >= delay) return send[i - delay];
    return circular ? primed[pre - delay + i] : 0.0f;
  };
  for (std::size_t i = 0; i < n; ++i) {
    lpState += keep * (past(i) - lpState);
    const float repeat = lpState;
    send[i] += fb * repeat;
    left[i] += gain * repeat;
    std::size_t j = i + spreadFrames;
    if (j >= n) {
      if (!circular) continue;
      j -= n;
    }
    right[j] += gain * repeat;
  }
}

void echoBus(Stereo& bus, const Echo& echo, bool circular, float returnGain) {
  if (echo.delaySec <= 0) return;
  const auto d = static_cast<std::size_t>(std::llround(echo.delaySec * kRate));
  // The send is the mono sum of the clip.
  std::vector<float> send(bus.frames());
  for (std::size_t i = 0; i < send.size(); ++i) send[i] = 0.5f * (bus.left[i] + bus.right[i]);
  echoInto(send, bus.left, bus.right, d, static_cast<std::size_t>(0.011 * kRate), echo, circular, returnGain);
}

// Removes DC, fades the very end of a one-shot, and scales the peak to `peakDb`.
Pcm finish(Stereo& bus, bool loop, float peakDb) {
  const std::size_t n = bus.frames();
  for (auto* ch : {&bus.left, &bus.right}) {
    if (n == 0) break;
    if (loop) {
      double sum = 0;
      for (float s : *ch) sum += s;
      const auto mean = static_cast<float>(sum / static_cast<double>(n));
      for (float& s : *ch) s -= mean;
    } else {
      // One-pole DC blocker at ~15 Hz, then a 5 ms fade so the clip ends at silence.
      const double r = 1.0 - kTwoPi * 15.0 / kRate;
      double x1 = 0, y1 = 0;
      for (float& s : *ch) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
      }
      const std::size_t fade = std::min<std::size_t>(n, static_cast<std::size_t>(0.005 * kRate));
      for (std::size_t i = 0; i < fade; ++i) (*ch)[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
  }
  float peak = 0;
  for (std::size_t i = 0; i < n; ++i) peak = std::max({peak, std::abs(bus.left[i]), std::abs(bus.right[i])});
  const float scale = peak > 1e-9f ? dbToGain(peakDb) / peak : 0.0f;
  Pcm pcm;
  pcm.samples.resize(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    pcm.samples[2 * i] = bus.left[i] * scale;
    pcm.samples[2 * i + 1] = bus.right[i] * scale;
  }
  return pcm;
}

bool cancelled(const std::atomic<bool>* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

// --- songs: chords and patterns ---

int pitchClass(char letter) {
  switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default: return -1;
  }
}

// MIDI number of "C#5", "Eb3", "A4"; -1 when it is not a note name.
int parseNote(const std::string& name) {
  if (name.size() < 2) return -1;
  int pc = pitchClass(name[0]);
  if (pc < 0) return -1;
  std::size_t i = 1;
  if (name[i] == '#') pc += 1, ++i;
  else if (name[i] == 'b') pc -= 1, ++i;
  if (i >= name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') negative = true, ++i;
  if (i >= name.size() || i + 1 < name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = (name[i] - '0') * (negative ? -1 : 1);
  return 12 * (octave + 1) + pc;
}

struct Chord {
  int root = 0;               // pitch class
  std::vector<int> tones;     // semitones above the root: root, third, fifth[, seventh]
};

bool parseChord(const std::string& text, Chord& chord) {
  if (text.empty()) return false;
  int pc = pitchClass(text[0]);
  if (pc < 0) return false;
  std::size_t i = 1;
  if (i < text.size() && text[i] == '#') pc += 1, ++i;
  else if (i < text.size() && text[i] == 'b') pc -= 1, ++i;
  const std::string q = text.substr(i);
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},  {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},      {"sus4", {0, 5, 7}},   {"dim", {0, 3, 6}},
      {"add9", {0, 4, 7, 14}},  {"madd9", {0, 3, 7, 14}},
  };
  auto it = kQualities.find(q);
  if (it == kQualities.end()) return false;
  chord.root = (pc + 12) % 12;
  chord.tones = it->second;
  return true;
}

// The first MIDI note at or above `low` with the pitch class of `midi`.
int placeAbove(int midi, int low) {
  int pc = ((midi % 12) + 12) % 12;
  int n = low + ((pc - low % 12) + 12) % 12;
  return n;
}

// Splits a pattern into step tokens (see Track).
std::vector<std::string> tokenize(const std::string& pattern) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < pattern.size()) {
    while (i < pattern.size() && std::isspace(static_cast<unsigned char>(pattern[i]))) ++i;
    std::size_t j = i;
    while (j < pattern.size() && !std::isspace(static_cast<unsigned char>(pattern[j]))) ++j;
    if (j > i) {
      std::string word = pattern.substr(i, j - i);
      if (word.size() > 1 && parseNote(word) >= 0) tokens.push_back(word);
      else
        for (char c : word) tokens.emplace_back(1, c);
    }
    i = j;
  }
  return tokens;
}

struct NoteEvent {
  int instrument = 0;
  std::size_t startFrame = 0;
  std::vector<int> midis;  // pitched instruments: one note, or a chord played as one
  int steps = 1;        // length in steps
  float velocity = 1.0f;
  int variant = 0;      // drums: which of the hit's noise variants
};

double stepSec(const SongRecipe& song) { return 60.0 / std::max(1.0f, song.bpm) / 4.0; }

std::size_t totalSteps(const SongRecipe& song) {
  std::size_t steps = 0;
  for (const Section& s : song.sections) steps += static_cast<std::size_t>(std::max(0, s.bars)) * 16;
  return steps;
}

int instrumentIndex(const SongRecipe& song, const std::string& name) {
  for (std::size_t i = 0; i < song.instruments.size(); ++i)
    if (song.instruments[i].name == name) return static_cast<int>(i);
  return -1;
}

// Turns the sections into notes; problems are collected rather than fatal.
std::vector<NoteEvent> compile(const SongRecipe& song, std::vector<std::string>* problems) {
  std::vector<NoteEvent> events;
  auto problem = [&](const std::string& what) {
    if (problems) problems->push_back(song.name + ": " + what);
  };
  const double step = stepSec(song);
  std::size_t sectionStart = 0;
  std::vector<int> hits(song.instruments.size(), 0);
  for (std::size_t si = 0; si < song.sections.size(); ++si) {
    const Section& section = song.sections[si];
    const std::string where = "section " + std::to_string(si + 1);
    const std::size_t steps = static_cast<std::size_t>(std::max(0, section.bars)) * 16;
    if (section.bars <= 0) problem(where + " has no bars");
    std::vector<Chord> chords;
    for (const std::string& c : section.chords) {
      Chord chord;
      if (parseChord(c, chord)) chords.push_back(chord);
      else problem("unknown chord '" + c + "' in " + where);
    }
    for (const Track& track : section.tracks) {
      const int inst = instrumentIndex(song, track.instrument);
      if (inst < 0) {
        problem("unknown instrument '" + track.instrument + "' in " + where);
        continue;
      }
      const std::vector<std::string> tokens = tokenize(track.pattern);
      if (tokens.empty()) {
        problem("empty pattern for '" + track.instrument + "' in " + where);
        continue;
      }
      for (std::size_t s = 0; s < steps; ++s) {
        const std::string& tok = tokens[s % tokens.size()];
        if (tok == "-" || tok == ".") continue;
        int length = 1;
        while (s + static_cast<std::size_t>(length) < steps &&
               tokens[(s + static_cast<std::size_t>(length)) % tokens.size()] == "-")
          ++length;
        NoteEvent e;
        e.instrument = inst;
        e.startFrame = static_cast<std::size_t>(std::llround(static_cast<double>(sectionStart + s) * step * kRate));
        e.steps = length;
        std::vector<int> midis;
        if (tok == "x" || tok == "X" || tok == "o") {
          e.velocity = tok == "X" ? 1.0f : tok == "x" ? 0.75f : 0.4f;
          e.variant = hits[static_cast<std::size_t>(inst)]++ % 2;
          midis.push_back(69);
        } else if (tok.size() > 1) {
          midis.push_back(parseNote(tok));
        } else if (std::string("13578c").find(tok[0]) != std::string::npos) {
          if (chords.empty()) {
            problem("chord tones without chords in " + where);
            continue;
          }
          const Chord& chord = chords[(s / 16) % chords.size()];
          const int rootMidi = placeAbove(chord.root, track.lowMidi);
          auto tone = [&](std::size_t idx) { return placeAbove(chord.root + chord.tones[idx], track.lowMidi); };
          switch (tok[0]) {
            case '1': midis.push_back(rootMidi); break;
            case '3': midis.push_back(tone(1)); break;
            case '5': midis.push_back(tone(2)); break;
            case '7': midis.push_back(chord.tones.size() > 3 ? tone(3) : rootMidi + 12); break;
            case '8': midis.push_back(rootMidi + 12); break;
            default:
              for (std::size_t k = 0; k < chord.tones.size(); ++k) midis.push_back(tone(k));
          }
        } else {
          problem("unknown step '" + tok + "' for '" + track.instrument + "' in " + where);
          continue;
        }
        e.midis = std::move(midis);
        events.push_back(std::move(e));
      }
    }
    sectionStart += steps;
  }
  return events;
}

}  // namespace

float midiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

float noteHz(const std::string& name) {
  const int m = parseNote(name);
  return m < 0 ? 0.0f : midiHz(static_cast<float>(m));
}

std::size_t clipFrames(const ClipRecipe& clip) {
  return static_cast<std::size_t>(std::llround(std::max(0.0f, clip.lengthSec) * kRate));
}

double songLengthSec(const SongRecipe& song) { return static_cast<double>(songFrames(song)) / kRate; }

std::size_t songFrames(const SongRecipe& song) {
  return static_cast<std::size_t>(std::llround(static_cast<double>(totalSteps(song)) * stepSec(song) * kRate));
}

std::vector<std::string> validate(const SongRecipe& song) {
  std::vector<std::string> problems;
  if (song.sections.empty()) problems.push_back(song.name + ": no sections");
  compile(song, &problems);
  return problems;
}

Pcm render(const ClipRecipe& clip, const std::atomic<bool>* cancel) {
  const std::size_t n = clipFrames(clip);
  Stereo bus(n);
  const std::uint32_t clipSeed = hashText(clip.name);
  for (std::size_t li = 0; li < clip.layers.size(); ++li) {
    if (cancelled(cancel)) return {};
    const Layer& layer = clip.layers[li];
    const std::uint32_t seed = mix32(clipSeed, static_cast<std::uint32_t>(li));
    const auto offset = static_cast<std::ptrdiff_t>(std::llround(layer.startSec * kRate));
    if (clip.loop && layer.shepardOctaves > 0) {
      renderLayerInto(bus, layer, layer.hz, 0, 0, offset, VoiceMode::shepard,
                      n * static_cast<std::size_t>(layer.shepardOctaves), seed, true, 1.0f);
    } else if (clip.loop && layer.startSec <= 0 && layer.lengthSec >= clip.lengthSec) {
      renderLayerInto(bus, layer, layer.hz, 0, 0, 0, VoiceMode::steady, n, seed, true, 1.0f);
    } else {
      std::size_t frames = noteFrames(layer, layer.lengthSec) - static_cast<std::size_t>(std::llround(layer.startSec * kRate));
      if (!clip.loop) frames = std::min(frames, n > static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset))
                                                    ? n - static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset))
                                                    : 0);
      renderLayerInto(bus, layer, layer.hz, layer.endHz, layer.lengthSec, offset, VoiceMode::note, frames, seed,
                      clip.loop, 1.0f);
    }
  }
  echoBus(bus, clip.echo, clip.loop, clip.echo.mix);
  return finish(bus, clip.loop, clip.peakDb);
}

Pcm render(const SongRecipe& song, const std::atomic<bool>* cancel) {
  const std::size_t n = songFrames(song);
  Stereo dry(n);
  std::vector<float> send(n, 0.0f);  // mono feed of the echo
  if (n == 0) return finish(dry, true, song.peakDb);
  const std::vector<NoteEvent> events = compile(song, nullptr);
  const double step = stepSec(song);
  const std::uint32_t songSeed = hashText(song.name);

  // Equal notes sound equal: each (instrument, pitch, length, variant) is rendered
  // once and mixed in wherever it is played.
  std::map<std::tuple<int, std::vector<int>, int, int>, Stereo> cache;
  for (const NoteEvent& e : events) {
    if (cancelled(cancel)) return {};
    const Instrument& inst = song.instruments[static_cast<std::size_t>(e.instrument)];
    const auto key = std::make_tuple(e.instrument, inst.pitched ? e.midis : std::vector<int>{}, inst.pitched ? e.steps : 0,
                                     e.variant);
    auto it = cache.find(key);
    if (it == cache.end()) {
      const double noteSec = e.steps * step * std::clamp(inst.gate, 0.05f, 1.0f);
      std::size_t frames = 0;
      for (const Layer& l : inst.layers)
        frames = std::max(frames, noteFrames(l, inst.pitched ? noteSec : l.lengthSec, kMusicTail));
      Stereo note(frames);
      for (int midi : e.midis) {
        const double ratio = inst.pitched ? midiHz(static_cast<float>(midi)) / 440.0 : 1.0;
        for (std::size_t li = 0; li < inst.layers.size(); ++li) {
          const Layer& l = inst.layers[li];
          const double len = inst.pitched ? noteSec : l.lengthSec;
          const auto offset = static_cast<std::ptrdiff_t>(std::llround(l.startSec * kRate));
          const std::uint32_t seed =
              mix32(mix32(songSeed, static_cast<std::uint32_t>(e.instrument * 131 + static_cast<int>(li))),
                    static_cast<std::uint32_t>(e.variant * 977 + midi));
          renderLayerInto(note, l, l.hz * ratio, l.endHz * ratio, len, offset, VoiceMode::note,
                          noteFrames(l, len, kMusicTail) - static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)),
                          seed, false, 1.0f);
        }
      }
      trimTail(note);
      it = cache.emplace(key, std::move(note)).first;
    }
    const auto offset = static_cast<std::ptrdiff_t>(e.startFrame);
    addStereo(dry, it->second, offset, e.velocity);
    if (inst.echoSend > 0) addToMono(send, it->second, offset, 0.5f * e.velocity * inst.echoSend);
  }
  if (song.echo.delaySec > 0) {
    const auto d = static_cast<std::size_t>(std::llround(song.echo.delaySec * kRate));
    echoInto(send, dry.left, dry.right, d, static_cast<std::size_t>(0.011 * kRate), song.echo, true, song.echo.mix);
  }
  send = {};
  return finish(dry, true, song.peakDb);
}

}  // namespace tempest::synth
