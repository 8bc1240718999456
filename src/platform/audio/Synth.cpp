#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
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

// --- songs made a block at a time ---
//
// A song is mixed from its notes block by block, in the order a whole-song mix would
// add them, so every sample is the same float: the events overlapping a block are
// added in event order, the echo runs with its delay line as a ring, and the figures
// that need the whole loop (the echo's state at the loop's start, the repeats that
// wrap onto the right channel's first frames, the mean and the peak) come from
// passes made once, before playback, at the same block granularity.

struct SongPlan {
  struct Note {
    int instrument = 0;
    std::vector<int> midis;
    int steps = 1;
    int variant = 0;
    std::size_t frames = 0;  // after trimming
  };
  struct Event {
    std::size_t start = 0;
    std::uint32_t note = 0;
    float velocity = 1;
    float send = 0;  // gain into the echo's mono feed; 0: none
  };
  SongRecipe song;
  std::size_t frames = 0;
  double step = 0;
  std::uint32_t seed = 0;
  std::vector<Note> notes;
  std::vector<Event> events;  // in mixing order
  // The echo: delay and width in frames, the line's inputs over the `delay` frames
  // before frame 0 and its filter state there, and the repeats of the last `spread`
  // frames (they land on the right channel's first frames).
  bool echo = false;
  std::size_t delay = 0, spread = 0;
  float feedback = 0, keep = 1, gain = 0;
  std::vector<float> line;
  float lineState = 0;
  std::vector<float> tail;
  // The finish: each channel's mean and the scale that sets the peak.
  float meanLeft = 0, meanRight = 0, scale = 0;
};

namespace {

constexpr std::size_t kSongBlock = 4096;

// Renders one distinct note of a song (every unison copy of every layer of every pitch).
Stereo renderSongNote(const SongRecipe& song, const SongPlan::Note& n, double step, std::uint32_t songSeed) {
  const Instrument& inst = song.instruments[static_cast<std::size_t>(n.instrument)];
  const double noteSec = n.steps * step * std::clamp(inst.gate, 0.05f, 1.0f);
  std::size_t frames = 0;
  for (const Layer& l : inst.layers) frames = std::max(frames, noteFrames(l, inst.pitched ? noteSec : l.lengthSec, kMusicTail));
  Stereo note(frames);
  for (int midi : n.midis) {
    const double ratio = inst.pitched ? midiHz(static_cast<float>(midi)) / 440.0 : 1.0;
    for (std::size_t li = 0; li < inst.layers.size(); ++li) {
      const Layer& l = inst.layers[li];
      const double len = inst.pitched ? noteSec : l.lengthSec;
      const auto offset = static_cast<std::ptrdiff_t>(std::llround(l.startSec * kRate));
      const std::uint32_t seed = mix32(mix32(songSeed, static_cast<std::uint32_t>(n.instrument * 131 + static_cast<int>(li))),
                                       static_cast<std::uint32_t>(n.variant * 977 + midi));
      renderLayerInto(note, l, l.hz * ratio, l.endHz * ratio, len, offset, VoiceMode::note,
                      noteFrames(l, len, kMusicTail) - static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset)), seed,
                      false, 1.0f);
    }
  }
  trimTail(note);
  return note;
}

}  // namespace

namespace {

// Mixes blocks of a planned song: the dry sum and the echo feed of any frames, and
// the echo itself for frames taken in order from the loop's start.
class SongMixer {
 public:
  SongMixer(const SongPlan& plan, std::size_t noteBudget)
      : plan_(plan), budget_(noteBudget), cache_(plan.notes.size()) {}

  const Stereo& note(std::uint32_t id) {
    if (cache_[id].frames() == 0 && plan_.notes[id].frames > 0) {
      cache_[id] = renderSongNote(plan_.song, plan_.notes[id], plan_.step, plan_.seed);
      ++made_;
      bytes_ += cache_[id].frames() * 2 * sizeof(float);
      evict(id);
      peak_ = std::max(peak_, bytes_);
    }
    return cache_[id];
  }
  std::size_t notesMade() const { return made_; }
  std::size_t peakBytes() const { return peak_; }

  // dry (left, right) and send over frames [a, a + count) of the loop; a + count ≤ frames.
  void mix(std::size_t a, std::size_t count, float* left, float* right, float* send, bool dry) {
    if (dry) {
      std::fill(left, left + count, 0.0f);
      std::fill(right, right + count, 0.0f);
    }
    if (send) std::fill(send, send + count, 0.0f);
    const std::size_t n = plan_.frames, b = a + count;
    block_ = a;
    blockLength_ = count;
    for (const SongPlan::Event& e : plan_.events) {
      if (!dry && e.send <= 0) continue;
      const std::size_t length = plan_.notes[e.note].frames;
      // The note's runs on the circle (as forEachSpan places them), clipped to the block.
      std::size_t src = 0, dst = e.start % n;
      while (src < length) {
        const std::size_t run = std::min(length - src, n - dst);
        const std::size_t from = std::max(dst, a), to = std::min(dst + run, b);
        if (from < to) {
          const Stereo& s = note(e.note);
          const float* nl = s.left.data() + src + (from - dst);
          const float* nr = s.right.data() + src + (from - dst);
          const std::size_t k = to - from, o = from - a;
          if (dry)
            for (std::size_t i = 0; i < k; ++i) {
              left[o + i] += nl[i] * e.velocity;
              right[o + i] += nr[i] * e.velocity;
            }
          if (send && e.send > 0)
            for (std::size_t i = 0; i < k; ++i) send[o + i] += (nl[i] + nr[i]) * e.send;
        }
        src += run;
        dst = 0;
      }
    }
  }

  // Echo state at the loop's start.
  void restartEcho() {
    ring_ = plan_.line;
    at_ = 0;
    state_ = plan_.lineState;
    history_.assign(plan_.spread, 0.0f);
  }
  // The line's last `delay` inputs, oldest first, and the filter state.
  void saveEcho(std::vector<float>& line, float& state) const {
    const std::size_t d = ring_.size();
    line.resize(d);
    for (std::size_t j = 0; j < d; ++j) line[j] = ring_[(at_ + j) % d];
    state = state_;
  }
  // Runs the echo over the next `count` frames from frame `a` (in order): `send` in,
  // the repeats added to left/right when given; `repeats` receives each frame's repeat.
  void echo(std::size_t a, std::size_t count, const float* send, float* left, float* right, float* repeats) {
    const std::size_t d = plan_.delay, w = plan_.spread;
    for (std::size_t i = 0; i < count; ++i) {
      state_ += plan_.keep * (ring_[at_] - state_);
      const float repeat = state_;
      ring_[at_] = send[i] + plan_.feedback * repeat;
      if (++at_ == d) at_ = 0;
      if (repeats) repeats[i] = repeat;
      if (!left) continue;
      left[i] += plan_.gain * repeat;
      const std::size_t f = a + i;
      if (w == 0) {
        right[i] += plan_.gain * repeat;
      } else {
        float& h = history_[f % w];
        right[i] += plan_.gain * (f < w ? plan_.tail[f] : h);
        h = repeat;
      }
    }
  }

 private:
  // Frames from the block at `at_` until note `id` is next needed (0: it sounds in the block).
  std::size_t nextUse(std::uint32_t id) const {
    const std::size_t n = plan_.frames;
    std::size_t best = n;
    for (const SongPlan::Event& e : plan_.events) {
      if (e.note != id) continue;
      const std::size_t start = e.start % n;
      const std::size_t since = (block_ + n - start) % n;  // frames since the event's start, round the loop
      if (since < plan_.notes[id].frames + blockLength_) return 0;
      best = std::min(best, n - since);
    }
    return best;
  }
  // Frees the notes needed furthest ahead until the cache fits its budget (`keep`
  // was just made and stays).
  void evict(std::uint32_t keep) {
    while (bytes_ > budget_) {
      std::uint32_t victim = keep;
      std::size_t furthest = 0;
      for (std::uint32_t i = 0; i < cache_.size(); ++i) {
        if (i == keep || cache_[i].frames() == 0) continue;
        const std::size_t next = nextUse(i);
        if (victim == keep || next > furthest) victim = i, furthest = next;
      }
      if (victim == keep) return;
      bytes_ -= cache_[victim].frames() * 2 * sizeof(float);
      cache_[victim] = Stereo();
    }
  }

  const SongPlan& plan_;
  std::size_t budget_;
  std::vector<Stereo> cache_;
  std::size_t block_ = 0, blockLength_ = 0;
  std::size_t bytes_ = 0, made_ = 0, peak_ = 0;
  std::vector<float> ring_, history_;
  std::size_t at_ = 0;
  float state_ = 0;
};

}  // namespace

std::shared_ptr<const SongPlan> planSong(const SongRecipe& song, const std::atomic<bool>* cancel, std::size_t noteBudget) {
  auto plan = std::make_shared<SongPlan>();
  plan->song = song;
  plan->frames = songFrames(song);
  plan->step = stepSec(song);
  plan->seed = hashText(song.name);
  const std::size_t n = plan->frames;
  if (n == 0) return plan;
  // Events and their distinct notes; a note sounds as its first event asks.
  std::map<std::tuple<int, std::vector<int>, int, int>, std::uint32_t> ids;
  for (const NoteEvent& e : compile(song, nullptr)) {
    const Instrument& inst = song.instruments[static_cast<std::size_t>(e.instrument)];
    const auto key = std::make_tuple(e.instrument, inst.pitched ? e.midis : std::vector<int>{}, inst.pitched ? e.steps : 0,
                                     e.variant);
    auto [it, added] = ids.emplace(key, static_cast<std::uint32_t>(plan->notes.size()));
    if (added) plan->notes.push_back({e.instrument, e.midis, e.steps, e.variant, 0});
    plan->events.push_back({e.startFrame, it->second, e.velocity,
                            inst.echoSend > 0 ? 0.5f * e.velocity * inst.echoSend : 0.0f});
  }
  for (SongPlan::Note& note : plan->notes) {
    if (cancelled(cancel)) return nullptr;
    note.frames = renderSongNote(song, note, plan->step, plan->seed).frames();
  }
  SongMixer mixer(*plan, noteBudget);
  std::vector<float> left(kSongBlock), right(kSongBlock), send(kSongBlock), repeats(kSongBlock);
  const auto d = static_cast<std::size_t>(std::llround(song.echo.delaySec * kRate));
  plan->echo = song.echo.delaySec > 0 && d > 0 && d < n;
  if (plan->echo) {
    plan->delay = d;
    plan->spread = std::min(n - 1, static_cast<std::size_t>(0.011 * kRate));
    plan->feedback = std::clamp(song.echo.feedback, 0.0f, 0.95f);
    plan->keep = 1.0f - std::clamp(song.echo.damping, 0.0f, 0.99f);
    plan->gain = song.echo.mix;
    // Prime the line with the loop's last `pre` frames, as if it had run round before.
    const std::size_t pre = std::min(n, d * 41);
    plan->line.assign(d, 0.0f);
    plan->tail.assign(plan->spread, 0.0f);
    mixer.restartEcho();
    for (std::size_t a = n - pre; a < n; a += kSongBlock) {
      if (cancelled(cancel)) return nullptr;
      const std::size_t count = std::min(kSongBlock, n - a);
      mixer.mix(a, count, nullptr, nullptr, send.data(), false);
      mixer.echo(a, count, send.data(), nullptr, nullptr, nullptr);
    }
    // The ring now holds the line's last `d` inputs, the oldest at (pre % d).
    mixer.saveEcho(plan->line, plan->lineState);
    // Run the loop once for the repeats of its last frames.
    mixer.restartEcho();
    for (std::size_t a = 0; a < n; a += kSongBlock) {
      if (cancelled(cancel)) return nullptr;
      const std::size_t count = std::min(kSongBlock, n - a);
      mixer.mix(a, count, nullptr, nullptr, send.data(), false);
      mixer.echo(a, count, send.data(), nullptr, nullptr, repeats.data());
      for (std::size_t i = 0; i < count; ++i)
        if (a + i >= n - plan->spread) plan->tail[a + i - (n - plan->spread)] = repeats[i];
    }
  }
  // One pass for the mean and the extremes of each channel.
  double sumL = 0, sumR = 0;
  float loL = 0, hiL = 0, loR = 0, hiR = 0;
  if (plan->echo) mixer.restartEcho();
  for (std::size_t a = 0; a < n; a += kSongBlock) {
    if (cancelled(cancel)) return nullptr;
    const std::size_t count = std::min(kSongBlock, n - a);
    mixer.mix(a, count, left.data(), right.data(), send.data(), true);
    if (plan->echo) mixer.echo(a, count, send.data(), left.data(), right.data(), nullptr);
    for (std::size_t i = 0; i < count; ++i) {
      sumL += left[i];
      sumR += right[i];
      if (a + i == 0) loL = hiL = left[i], loR = hiR = right[i];
      loL = std::min(loL, left[i]);
      hiL = std::max(hiL, left[i]);
      loR = std::min(loR, right[i]);
      hiR = std::max(hiR, right[i]);
    }
  }
  plan->meanLeft = static_cast<float>(sumL / static_cast<double>(n));
  plan->meanRight = static_cast<float>(sumR / static_cast<double>(n));
  // Subtraction rounds monotonically, so the extremes give the peak of the centred channels.
  const float peak = std::max({0.0f, std::abs(hiL - plan->meanLeft), std::abs(loL - plan->meanLeft),
                               std::abs(hiR - plan->meanRight), std::abs(loR - plan->meanRight)});
  plan->scale = peak > 1e-9f ? dbToGain(song.peakDb) / peak : 0.0f;
  return plan;
}

struct SongRenderer::Impl {
  Impl(std::shared_ptr<const SongPlan> p, std::size_t budget)
      : plan(std::move(p)), mixer(*plan, budget), left(kSongBlock), right(kSongBlock), send(kSongBlock) {
    if (plan->echo) mixer.restartEcho();
  }
  std::shared_ptr<const SongPlan> plan;
  SongMixer mixer;
  std::vector<float> left, right, send;
  std::size_t position = 0;
};

SongRenderer::SongRenderer(std::shared_ptr<const SongPlan> plan, std::size_t noteBudget)
    : impl_(std::make_unique<Impl>(std::move(plan), noteBudget)) {}
SongRenderer::~SongRenderer() = default;
SongRenderer::SongRenderer(SongRenderer&&) noexcept = default;
SongRenderer& SongRenderer::operator=(SongRenderer&&) noexcept = default;

std::size_t SongRenderer::frames() const { return impl_->plan->frames; }
std::size_t SongRenderer::position() const { return impl_->position; }
std::size_t SongRenderer::notesMade() const { return impl_->mixer.notesMade(); }
std::size_t SongRenderer::peakNoteBytes() const { return impl_->mixer.peakBytes(); }

void SongRenderer::read(float* out, std::size_t count) {
  Impl& m = *impl_;
  const SongPlan& plan = *m.plan;
  const std::size_t n = plan.frames;
  if (n == 0) {
    std::fill(out, out + 2 * count, 0.0f);
    return;
  }
  while (count > 0) {
    if (m.position == n) {  // round the loop: the echo is where it was at the start
      m.position = 0;
      if (plan.echo) m.mixer.restartEcho();
    }
    const std::size_t k = std::min({count, kSongBlock, n - m.position});
    m.mixer.mix(m.position, k, m.left.data(), m.right.data(), plan.echo ? m.send.data() : nullptr, true);
    if (plan.echo) m.mixer.echo(m.position, k, m.send.data(), m.left.data(), m.right.data(), nullptr);
    for (std::size_t i = 0; i < k; ++i) {
      float l = m.left[i], r = m.right[i];
      l -= plan.meanLeft;
      r -= plan.meanRight;
      out[2 * i] = l * plan.scale;
      out[2 * i + 1] = r * plan.scale;
    }
    out += 2 * k;
    count -= k;
    m.position += k;
  }
}

void SongRenderer::read16(std::int16_t* out, std::size_t count) {
  float block[2 * 512];
  while (count > 0) {
    const std::size_t k = std::min<std::size_t>(count, 512);
    read(block, k);
    for (std::size_t i = 0; i < 2 * k; ++i) out[i] = toPcm16(block[i]);
    out += 2 * k;
    count -= k;
  }
}

Pcm render(const SongRecipe& song, const std::atomic<bool>* cancel) {
  // The whole song is wanted: every note may stay made.
  constexpr std::size_t kEveryNote = std::numeric_limits<std::size_t>::max();
  std::shared_ptr<const SongPlan> plan = planSong(song, cancel, kEveryNote);
  if (!plan) return {};
  SongRenderer renderer(plan, kEveryNote);
  Pcm pcm;
  pcm.samples.resize(renderer.frames() * 2);
  for (std::size_t a = 0; a < renderer.frames(); a += kSongBlock) {
    if (cancelled(cancel)) return {};
    const std::size_t k = std::min(kSongBlock, renderer.frames() - a);
    renderer.read(pcm.samples.data() + 2 * a, k);
  }
  return pcm;
}

}  // namespace tempest::synth
