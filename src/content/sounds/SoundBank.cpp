// The sound recipes: the one place where the game's sounds are designed.
//
// Each clip lists its layers: an oscillator (`wave`, `hz` gliding to `endHz`), an
// envelope (`env`: attack, hold, decay, sustain, release), an optional filter and a
// level in dB; the clip is then scaled so its loudest sample sits at `peakDb`.
// Effects peak near -1 dB; music peaks lower so it sits under the effects.
#include "content/sounds/SoundBank.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace tempest {

namespace {

using namespace synth;

// Builds the recipe lists a synthesiser turns into sound: one list of clips for the effects and
// one of songs for the music. Small helpers turn a few numbers into filters, envelopes and note
// layers, and the two builders nest these into larger recipes, leaving unmentioned fields at their
// struct defaults. Stingers begin as a named local clip to which loops append layers. Songs tie
// tracks to instruments through name strings, so the two spellings have to agree. The accessors at
// the end run each builder on first request and keep the result in a function-local static, so
// callers share constant data.
constexpr Filter lowpass(float hz, float endHz = 0, float glideSec = 0.1f, float q = 0.707f) {
  return {.type = FilterType::lowpass, .cutoffHz = hz, .endCutoffHz = endHz, .glideSec = glideSec, .resonance = q};
}
// Takes no end cutoff or glide, unlike the other two helpers, so its second argument is the
// resonance: highpass(3000, 2) sets q to 2, while lowpass(3000, 2) would set an end cutoff of 2
// Hz.
constexpr Filter highpass(float hz, float q = 0.707f) {
  return {.type = FilterType::highpass, .cutoffHz = hz, .resonance = q};
}
// Resonance comes last, so a fixed band with its own q has to spell out the glide defaults first,
// as in bandpass(3200, 0, 0.1f, 3.0f). The default q is 1.0 here, against 0.707 in the other two
// helpers.
constexpr Filter bandpass(float hz, float endHz = 0, float glideSec = 0.1f, float q = 1.0f) {
  return {.type = FilterType::bandpass, .cutoffHz = hz, .endCutoffHz = endHz, .glideSec = glideSec, .resonance = q};
}
// Percussive envelope: release equals decay, so a layer whose length ends in mid-decay still fades
// over a similar time. hit(0.03f) gives a 1 ms attack, 30 ms decay and 30 ms release; used with a
// 5 ms layer, the release forms nearly the whole tail. Sustain stays at the struct default.
constexpr Envelope hit(float decaySec, float attackSec = 0.001f) {
  return {.attackSec = attackSec, .decaySec = decaySec, .releaseSec = decaySec};
}

// A note of a stinger: its name, onset and length in seconds.
struct StingerNote {
  // The loops below unpack these fields by position as [note, start, len]. The two times are both
  // floats, so swapping their order here would still compile and would exchange onsets and
  // lengths.
  const char* note;
  float startSec;
  float lengthSec;
};

// A pitched note of a stinger: `wave` at `note` from `startSec` for `lengthSec`.
Layer tone(Wave wave, const char* note, float startSec, float lengthSec, Envelope env, Filter filter, float db) {
  // The designators must follow the order in which Layer declares its fields, as C++ requires. End
  // pitch, unison, vibrato and FM are not parameters; callers set them on the returned copy before
  // appending it.
  return {.wave = wave, .startSec = startSec, .lengthSec = lengthSec, .hz = noteHz(note), .env = env,
          .filter = filter, .db = db};
}

// The ticks of the lucky wheel: one per sector passing the pointer, while the wheel
// turns `turns` times in `seconds` with a smooth start and stop.
std::vector<Layer> wheelTicks(float seconds, float turns, int sectors) {
  // Appends two layers per tick, in time order, both starting at the same moment: a noise click
  // and a quieter sine at 2300 Hz.
  std::vector<Layer> ticks;
  // Maps elapsed time 0..1 to travelled distance 0..1: slow at both ends, fastest in the middle.
  // At x = 0.25 it gives 4 * 0.0156 = 0.0625, and at x = 0.75 it gives 0.9375, so the middle half
  // of the time covers 87.5 % of the way.
  auto easeInOutCubic = [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; };
  // The cast drops a partial sector: 10.5 turns of 8 sectors give 84 ticks. If the product is
  // below 1 the count is 0, the loop does not run and the list comes back empty.
  const int count = static_cast<int>(turns * static_cast<float>(sectors));
  // Number of the tick still to be placed. It starts at 1 because a tick marks a sector completed,
  // so nothing sounds at time 0.
  int next = 1;
  // Sets the time resolution: a 4 s spin is scanned in 1 ms steps. It must stay well above the
  // tick count, because the loop places at most one tick per step.
  const int steps = 4000;
  // The scan starts at step 1 and includes the last step, where x is exactly 1 and the eased
  // distance reaches the full count. Stopping one step earlier would lose the final tick.
  for (int i = 1; i <= steps && next <= count; ++i) {
    const double x = static_cast<double>(i) / steps;
    // Waits until the eased distance reaches the next whole sector. With 84 ticks the first passes
    // near x = 0.144, since 4 * 0.144^3 * 84 is about 1. At the steepest point one step advances 3
    // * 84 / 4000 = 0.063 sectors, so two ticks cannot fall due in the same step.
    if (easeInOutCubic(x) * count < next) continue;
    const auto t = static_cast<float>(x * seconds);
    // The tick number doubles as the noise seed, so the clicks of one spin do not share a seed.
    const auto n = static_cast<std::uint32_t>(next);
    ticks.push_back({.wave = Wave::noise, .startSec = t, .lengthSec = 0.002f, .env = hit(0.006f, 0.0003f),
                     .filter = bandpass(3200, 0, 0.1f, 3.0f), .db = 0, .pan = 0.15f, .seed = n});
    ticks.push_back({.wave = Wave::sine, .startSec = t, .lengthSec = 0.002f, .hz = 2300, .env = hit(0.01f, 0.0003f),
                     .db = -8, .pan = 0.15f});
    // Advances only after both layers are placed, so `next` stays one more than the number of
    // ticks already in the list.
    ++next;
  }
  return ticks;
}

// Recipes are appended one by one, so their order in the source is the order in the returned list;
// insert a new clip at its proper place rather than at the end. Layer levels matter relative to
// each other, since the finished clip is scaled to its peak: raising every layer of a clip by 3 dB
// mostly changes how hard nothing but the balance-free total is scaled.
std::vector<ClipRecipe> makeEffects() {
  std::vector<ClipRecipe> e;

  // --- attacks: swings through the air, with a little body ---
  e.push_back({.name = "punch", .lengthSec = 0.22f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.03f, .env = {.attackSec = 0.012f, .decaySec = 0.04f, .releaseSec = 0.04f},
       .filter = bandpass(900, 2600, 0.05f, 1.2f), .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.02f, .hz = 130, .endHz = 80, .glideSec = 0.04f, .env = hit(0.04f, 0.008f),
       .db = -12},
  }});
  // Longer and lower than the plain punch: the noise takes 30 ms instead of 12 ms to swell and the
  // body starts at 95 Hz instead of 130 Hz. The second noise layer has its own seed so that it is
  // not the same noise as the first under another filter.
  e.push_back({.name = "strong_punch", .lengthSec = 0.34f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.05f, .env = {.attackSec = 0.03f, .decaySec = 0.07f, .releaseSec = 0.07f},
       .filter = bandpass(600, 2000, 0.07f, 1.0f), .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.05f, .env = {.attackSec = 0.03f, .decaySec = 0.06f, .releaseSec = 0.06f},
       .filter = lowpass(1200), .db = -6, .seed = 1},
      {.wave = Wave::sine, .lengthSec = 0.04f, .hz = 95, .endHz = 60, .glideSec = 0.06f, .env = hit(0.06f, 0.02f),
       .db = -10},
  }});
  // The slowest swell of the three swings, 50 ms. The high-passed noise starts 20 ms late and
  // rises over 40 ms, so it joins the main sweep after it has begun.
  e.push_back({.name = "kick", .lengthSec = 0.45f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.08f, .env = {.attackSec = 0.05f, .decaySec = 0.09f, .releaseSec = 0.09f},
       .filter = bandpass(400, 1800, 0.1f, 1.1f), .db = 0},
      {.wave = Wave::noise, .startSec = 0.02f, .lengthSec = 0.05f,
       .env = {.attackSec = 0.04f, .decaySec = 0.05f, .releaseSec = 0.05f}, .filter = highpass(3000), .db = -12,
       .seed = 1},
      {.wave = Wave::sine, .lengthSec = 0.06f, .hz = 85, .endHz = 55, .glideSec = 0.08f, .env = hit(0.07f, 0.03f),
       .db = -9},
  }});

  // --- hits: a noise burst and a pitched thump, heavier with each attack index ---
  e.push_back({.name = "hit_1", .lengthSec = 0.25f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.005f, .env = hit(0.03f), .filter = lowpass(6000, 1200, 0.06f), .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 220, .endHz = 110, .glideSec = 0.03f, .env = hit(0.05f),
       .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.001f, .env = hit(0.004f, 0.0003f), .filter = highpass(4000), .db = -8,
       .seed = 1},
  }});
  // The thump falls from 170 to 70 Hz, below the 220 to 110 Hz of hit_1, and gains drive. The
  // triangle starts at 340 Hz, twice the sine, which puts its attack an octave above the thump.
  e.push_back({.name = "hit_2", .lengthSec = 0.35f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.008f, .env = hit(0.05f), .filter = bandpass(2500, 900, 0.05f, 0.8f),
       .db = -1},
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 170, .endHz = 70, .glideSec = 0.04f, .env = hit(0.08f),
       .drive = 1.5f, .db = 0},
      {.wave = Wave::triangle, .lengthSec = 0.005f, .hz = 340, .endHz = 150, .glideSec = 0.02f, .env = hit(0.03f),
       .db = -6},
      {.wave = Wave::noise, .lengthSec = 0.003f, .env = hit(0.02f, 0.0005f), .filter = bandpass(3000, 0, 0.1f, 1.0f),
       .db = -3, .seed = 1},
  }});
  // The heaviest of the three: the thump drops to 40 Hz with more drive, and a second sine near 60
  // Hz starts 10 ms later with a longer decay to carry the tail. Three noise layers overlap, hence
  // seeds 1 and 2 beside the default.
  e.push_back({.name = "hit_3", .lengthSec = 0.7f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.01f, .env = hit(0.12f), .filter = lowpass(6000, 400, 0.08f), .drive = 1.0f,
       .db = -1},
      {.wave = Wave::sine, .lengthSec = 0.02f, .hz = 130, .endHz = 40, .glideSec = 0.06f, .env = hit(0.18f),
       .drive = 2.0f, .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.001f, .env = hit(0.01f, 0.0003f), .filter = highpass(3000), .db = -6,
       .seed = 1},
      {.wave = Wave::sine, .startSec = 0.01f, .lengthSec = 0.05f, .hz = 60, .endHz = 45, .glideSec = 0.2f,
       .env = hit(0.25f, 0.005f), .db = -6},
      {.wave = Wave::noise, .lengthSec = 0.005f, .env = hit(0.04f, 0.0005f), .filter = bandpass(2500, 0, 0.1f, 0.9f),
       .db = -2, .seed = 2},
  }});

  // --- Ki ---
  e.push_back({.name = "blast_thrown", .lengthSec = 0.6f, .echo = {.delaySec = 0.07f, .feedback = 0.3f, .mix = 0.25f},
               .layers = {
      {.wave = Wave::saw, .lengthSec = 0.05f, .hz = 1400, .endHz = 250, .glideSec = 0.08f, .env = hit(0.12f, 0.003f),
       .filter = lowpass(6000, 800, 0.1f, 3.0f), .db = -3, .unison = 2, .detuneCents = 20, .spread = 0.5f},
      {.wave = Wave::sine, .lengthSec = 0.05f, .hz = 700, .endHz = 300, .glideSec = 0.1f, .fmRatio = 2,
       .fmIndex = 3, .fmDecaySec = 0.1f, .env = hit(0.1f, 0.002f), .db = -6},
      {.wave = Wave::noise, .lengthSec = 0.05f, .env = hit(0.15f, 0.005f), .filter = bandpass(2000, 600, 0.1f, 1.0f),
       .db = -8},
  }});
  // The low-pass closes from 5000 to 250 Hz within 150 ms while the noise fades over 250 ms, so
  // the burst turns from a crack into a rumble before it dies away.
  e.push_back({.name = "blast_hit", .lengthSec = 1.0f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.02f, .env = hit(0.25f, 0.002f), .filter = lowpass(5000, 250, 0.15f),
       .drive = 1.5f, .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.03f, .hz = 110, .endHz = 35, .glideSec = 0.1f, .env = hit(0.25f, 0.002f),
       .db = -2},
      {.wave = Wave::noise, .lengthSec = 0.005f, .env = hit(0.04f, 0.0005f), .filter = highpass(2500), .db = -8,
       .seed = 1},
  }});
  // The square runs at twice the saw's pitch at both ends (164 to 130 against 82 to 65 Hz) with
  // the same glide time, so the two stay an octave apart; change them together. Saw and noise
  // share the 14 Hz tremolo rate. The sustained layers last 1.3 s plus 0.3 s of release, which
  // fits the 1.9 s clip.
  e.push_back({.name = "beam_release", .lengthSec = 1.9f, .layers = {
      {.wave = Wave::saw, .lengthSec = 1.3f, .hz = 82, .endHz = 65, .glideSec = 0.3f, .tremoloHz = 14,
       .tremoloDepth = 0.3f, .env = {.attackSec = 0.03f, .decaySec = 0.4f, .sustain = 0.7f, .releaseSec = 0.3f},
       .filter = lowpass(300, 2200, 0.15f, 2.0f), .drive = 2.0f, .db = 0, .unison = 3, .detuneCents = 25,
       .spread = 0.8f},
      {.wave = Wave::square, .lengthSec = 1.3f, .hz = 164, .endHz = 130, .glideSec = 0.3f, .pulseWidth = 0.3f,
       .env = {.attackSec = 0.03f, .decaySec = 0.4f, .sustain = 0.7f, .releaseSec = 0.3f}, .filter = lowpass(2500),
       .db = -4},
      {.wave = Wave::noise, .lengthSec = 1.3f, .tremoloHz = 14, .tremoloDepth = 0.5f,
       .env = {.attackSec = 0.02f, .decaySec = 0.3f, .sustain = 0.5f, .releaseSec = 0.3f}, .filter = lowpass(3000),
       .db = -6, .unison = 2, .spread = 0.9f},
      {.wave = Wave::sine, .lengthSec = 0.05f, .hz = 100, .endHz = 40, .glideSec = 0.1f, .env = hit(0.2f, 0.002f),
       .db = -3},
  }});
  // Tension comes from everything rising at once: the saw climbs two octaves (110 to 440 Hz), the
  // sine one (880 to 1760 Hz), and the filters open over 0.6 s. The 1.3 s layers with 0.25 s of
  // release end at 1.55 s, inside the 1.7 s clip.
  e.push_back({.name = "ultimate_charge", .lengthSec = 1.7f, .layers = {
      {.wave = Wave::saw, .lengthSec = 1.3f, .hz = 110, .endHz = 440, .glideSec = 0.5f,
       .env = {.attackSec = 0.2f, .decaySec = 0.5f, .sustain = 0.8f, .releaseSec = 0.25f},
       .filter = lowpass(400, 4000, 0.6f, 1.5f), .db = -3, .unison = 3, .detuneCents = 15, .spread = 0.7f},
      {.wave = Wave::sine, .lengthSec = 1.3f, .hz = 880, .endHz = 1760, .glideSec = 0.6f, .fmRatio = 3.5f,
       .fmIndex = 2, .tremoloHz = 10, .tremoloDepth = 0.5f,
       .env = {.attackSec = 0.4f, .decaySec = 0.5f, .sustain = 0.8f, .releaseSec = 0.25f}, .db = -9},
      {.wave = Wave::noise, .lengthSec = 1.3f, .env = {.attackSec = 0.3f, .decaySec = 0.5f, .sustain = 0.6f,
       .releaseSec = 0.25f}, .filter = bandpass(800, 5000, 0.6f, 2.0f), .db = -10},
  }});
  // The sine sweeps up two octaves, 180 to 720 Hz, in 120 ms. The soft bell tone at 1440 Hz enters
  // at 80 ms, an octave above the pitch the sweep is heading for.
  e.push_back({.name = "charge_start", .lengthSec = 0.55f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.1f, .env = {.attackSec = 0.05f, .decaySec = 0.12f, .releaseSec = 0.12f},
       .filter = bandpass(300, 3500, 0.12f, 1.5f), .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.08f, .hz = 180, .endHz = 720, .glideSec = 0.12f,
       .env = {.attackSec = 0.02f, .decaySec = 0.15f, .releaseSec = 0.15f}, .db = -6},
      {.wave = Wave::sine, .startSec = 0.08f, .lengthSec = 0.05f, .hz = 1440, .fmRatio = 3, .fmIndex = 1.5f,
       .fmDecaySec = 0.1f, .env = hit(0.15f, 0.01f), .db = -14},
  }});
  // A loop: an endlessly rising hum over a drone, with a shimmer pulsing at 8 Hz.
  e.push_back({.name = "charge_loop", .lengthSec = 3.0f, .loop = true, .peakDb = -3, .layers = {
      {.wave = Wave::triangle, .hz = 55, .filter = lowpass(2000), .db = 0, .shepardOctaves = 4},
      {.wave = Wave::sine, .hz = 82.5f, .db = -6, .shepardOctaves = 4},
      {.wave = Wave::saw, .lengthSec = 3.0f, .hz = 110, .tremoloHz = 8, .tremoloDepth = 0.25f,
       .filter = lowpass(700, 0, 0.1f, 1.5f), .db = -8, .unison = 3, .detuneCents = 12, .spread = 0.6f},
      {.wave = Wave::noise, .lengthSec = 3.0f, .tremoloHz = 8, .tremoloDepth = 0.8f,
       .filter = bandpass(4000, 0, 0.1f, 2.0f), .db = -14, .unison = 2, .spread = 0.8f},
  }});

  // --- movement and guard ---
  e.push_back({.name = "landing", .lengthSec = 0.35f, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 110, .endHz = 45, .glideSec = 0.04f, .env = hit(0.08f, 0.002f),
       .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.01f, .env = hit(0.06f, 0.002f), .filter = lowpass(900, 300, 0.05f),
       .db = -3},
      {.wave = Wave::noise, .startSec = 0.01f, .lengthSec = 0.01f, .env = hit(0.02f), .filter = bandpass(2500),
       .db = -8, .seed = 1},
  }});
  // The noise takes 10 ms to rise, which softens the onset compared with the hits. The FM ratio of
  // 1.41 is not a whole number, so the overtones are inharmonic and the sine rings like metal.
  e.push_back({.name = "block", .lengthSec = 0.3f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.02f, .env = hit(0.04f, 0.01f), .filter = highpass(1500), .db = -6},
      {.wave = Wave::triangle, .lengthSec = 0.01f, .hz = 300, .endHz = 220, .glideSec = 0.03f, .env = hit(0.05f),
       .db = -6},
      {.wave = Wave::sine, .lengthSec = 0.02f, .hz = 520, .fmRatio = 1.41f, .fmIndex = 1.5f, .fmDecaySec = 0.05f,
       .env = hit(0.08f, 0.005f), .db = -10},
  }});
  // Two FM sines with non-integer ratios, 1.414 and 2.76, make the clang. The higher one decays
  // sooner and sits slightly to one side; the 160 to 90 Hz sine adds the weight of the blow.
  e.push_back({.name = "block_hit", .lengthSec = 0.6f, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 620, .fmRatio = 1.414f, .fmIndex = 4, .fmDecaySec = 0.08f,
       .env = hit(0.18f), .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 931, .fmRatio = 2.76f, .fmIndex = 2, .fmDecaySec = 0.06f,
       .env = hit(0.12f), .db = -5, .pan = 0.2f},
      {.wave = Wave::noise, .lengthSec = 0.002f, .env = hit(0.015f, 0.0003f), .filter = highpass(3000), .db = -6},
      {.wave = Wave::sine, .lengthSec = 0.01f, .hz = 160, .endHz = 90, .glideSec = 0.03f, .env = hit(0.04f),
       .db = -6},
  }});

  // --- announcements: short melodic stingers ---
  {
    // Shared by the saw and square layers of the three notes, so the doubled voices swell and fade
    // together.
    const Envelope brass{.attackSec = 0.01f, .decaySec = 0.2f, .sustain = 0.6f, .releaseSec = 0.25f};
    const Filter brassTone = lowpass(2600, 900, 0.3f, 1.2f);
    // Starts with the boom and noise burst; the loop then adds the melody. The last note ends at
    // 0.5 + 0.8 + 0.25 s of release = 1.55 s, which leaves 0.45 s of the clip for the echo to die
    // away.
    ClipRecipe ko{.name = "ko", .lengthSec = 2.0f, .echo = {.delaySec = 0.18f, .feedback = 0.3f, .mix = 0.25f},
                  .layers = {
        {.wave = Wave::sine, .lengthSec = 0.05f, .hz = 90, .endHz = 30, .glideSec = 0.15f, .env = hit(0.4f, 0.002f),
         .drive = 1.5f, .db = 0},
        {.wave = Wave::noise, .lengthSec = 0.02f, .env = hit(0.3f, 0.002f), .filter = lowpass(3000, 200, 0.2f),
         .db = -2},
    }};
    // Falls a full octave, G4 to D4 to G3. Onsets are 0.25 s apart and the first two notes last
    // 0.22 s, so a note is already in its release when the next begins.
    for (const auto& [note, start, len] : std::initializer_list<StingerNote>{{"G4", 0.0f, 0.22f}, {"D4", 0.25f, 0.22f}, {"G3", 0.5f, 0.8f}}) {
      Layer l = tone(Wave::saw, note, start, len, brass, brassTone, -3);
      l.unison = 2;
      l.detuneCents = 12;
      l.spread = 0.5f;
      ko.layers.push_back(l);
      Layer low = tone(Wave::square, note, start, len, brass, lowpass(1200), -9);
      // Puts the square an octave below the saw: G4 at 392 Hz becomes 196 Hz. Halving `hz` is
      // enough because tone() sets no end pitch; a gliding layer would need its `endHz` halved
      // too.
      low.hz /= 2;
      ko.layers.push_back(low);
    }
    e.push_back(ko);
  }
  {
    const Envelope bright{.attackSec = 0.005f, .decaySec = 0.15f, .sustain = 0.5f, .releaseSec = 0.12f};
    ClipRecipe win{.name = "you_win", .lengthSec = 2.0f, .echo = {.delaySec = 0.15f, .feedback = 0.3f, .mix = 0.3f}};
    // A rising C major arpeggio with onsets 0.13 s apart. The last note, C6, is held for 0.6 s,
    // and its onset at 0.39 s is repeated by the chord and the sparkle below, so retiming the
    // melody means changing those as well.
    for (const auto& [note, start, len] :
         std::initializer_list<StingerNote>{{"C5", 0.0f, 0.11f}, {"E5", 0.13f, 0.11f}, {"G5", 0.26f, 0.11f}, {"C6", 0.39f, 0.6f}}) {
      Layer l = tone(Wave::square, note, start, len, bright, lowpass(5000), -3);
      l.pulseWidth = 0.35f;
      l.vibratoHz = 6;
      l.vibratoCents = 8;
      win.layers.push_back(l);
    }
    const Envelope pad{.attackSec = 0.03f, .decaySec = 0.4f, .sustain = 0.6f, .releaseSec = 0.3f};
    // The C major triad enters under the held C6. It ends at 0.39 + 0.7 + 0.3 = 1.39 s, leaving
    // about 0.6 s of the clip for the echo.
    for (const char* note : {"C4", "E4", "G4"}) {
      Layer l = tone(Wave::saw, note, 0.39f, 0.7f, pad, lowpass(2500), -8);
      l.unison = 2;
      l.detuneCents = 10;
      l.spread = 0.7f;
      win.layers.push_back(l);
    }
    // One octave above the last melody note and placed on the same onset. The 50 ms length with a
    // 0.4 s release makes it ring out like a small bell.
    Layer sparkle = tone(Wave::sine, "C7", 0.39f, 0.05f, hit(0.4f, 0.002f), {}, -12);
    sparkle.fmRatio = 3.0f;
    sparkle.fmIndex = 1.0f;
    win.layers.push_back(sparkle);
    e.push_back(win);
  }
  {
    const Envelope soft{.attackSec = 0.03f, .decaySec = 0.3f, .sustain = 0.6f, .releaseSec = 0.25f};
    ClipRecipe lose{.name = "you_lose", .lengthSec = 2.6f, .echo = {.delaySec = 0.2f, .feedback = 0.25f, .mix = 0.25f}};
    // Walks down the C minor chord, G4, Eb4, C4, then stops on B3, a semitone short of the
    // keynote, so the phrase ends unresolved. The last note ends at 1.05 + 0.9 + 0.25 = 2.2 s,
    // within the 2.6 s clip.
    for (const auto& [note, start, len] :
         std::initializer_list<StingerNote>{{"G4", 0.0f, 0.28f}, {"Eb4", 0.35f, 0.28f}, {"C4", 0.7f, 0.28f}, {"B3", 1.05f, 0.9f}}) {
      Layer l = tone(Wave::triangle, note, start, len, soft, {}, -2);
      l.vibratoHz = 5;
      l.vibratoCents = 12;
      lose.layers.push_back(l);
    }
    // A C minor chord held under the whole melody. Its 0.4 s attack keeps it from masking the
    // first note, and it still sounds when the melody reaches B3, which rubs against its C.
    for (const char* note : {"C3", "G3", "Eb4"}) {
      Layer l = tone(Wave::saw, note, 0.0f, 1.6f, {.attackSec = 0.4f, .decaySec = 1.0f, .sustain = 0.7f,
                                                   .releaseSec = 0.4f}, lowpass(900), -12);
      l.unison = 2;
      l.detuneCents = 8;
      l.spread = 0.6f;
      lose.layers.push_back(l);
    }
    e.push_back(lose);
  }
  // Two notes a fourth apart, E5 to A5. The A6 sine starts together with the second note at 0.2 s
  // and brightens it; moving that note means moving both. The noise swells for 0.15 s and so leads
  // up to that onset.
  e.push_back({.name = "ready", .lengthSec = 1.0f, .echo = {.delaySec = 0.12f, .feedback = 0.25f, .mix = 0.2f},
               .layers = {
      tone(Wave::square, "E5", 0.0f, 0.14f, {.attackSec = 0.005f, .decaySec = 0.2f, .sustain = 0.5f,
           .releaseSec = 0.08f}, lowpass(3500), -3),
      tone(Wave::square, "A5", 0.2f, 0.35f, {.attackSec = 0.005f, .decaySec = 0.3f, .sustain = 0.5f,
           .releaseSec = 0.15f}, lowpass(3500), -3),
      {.wave = Wave::sine, .startSec = 0.2f, .lengthSec = 0.05f, .hz = noteHz("A6"), .fmRatio = 2, .fmIndex = 1.2f,
       .env = hit(0.3f, 0.003f), .db = -12},
      {.wave = Wave::noise, .lengthSec = 0.2f, .env = {.attackSec = 0.15f, .decaySec = 0.1f, .releaseSec = 0.1f},
       .filter = bandpass(500, 3000, 0.15f, 1.2f), .db = -14},
  }});
  {
    // The drop from 150 to 50 Hz and the noise burst supply the impact; the chord is appended
    // afterwards with the same start time of 0.
    ClipRecipe go{.name = "go", .lengthSec = 0.9f, .echo = {.delaySec = 0.11f, .feedback = 0.25f, .mix = 0.2f},
                  .layers = {
        {.wave = Wave::sine, .lengthSec = 0.02f, .hz = 150, .endHz = 50, .glideSec = 0.04f, .env = hit(0.15f, 0.001f),
         .drive = 1.0f, .db = -2},
        {.wave = Wave::noise, .lengthSec = 0.01f, .env = hit(0.08f), .filter = lowpass(6000, 1500, 0.05f), .db = -6},
    }};
    // Root, fifth and octave without a third, so the chord is neither major nor minor. The notes
    // start together, and the low sustain of 0.2 makes them read as one stab.
    for (const char* note : {"C5", "G5", "C6"}) {
      Layer l = tone(Wave::saw, note, 0.0f, 0.2f, {.attackSec = 0.003f, .decaySec = 0.25f, .sustain = 0.2f,
                                                   .releaseSec = 0.2f}, lowpass(5000, 1500, 0.2f), -4);
      l.unison = 2;
      l.detuneCents = 10;
      l.spread = 0.6f;
      go.layers.push_back(l);
    }
    e.push_back(go);
  }

  // --- interface ---
  e.push_back({.name = "click", .lengthSec = 0.08f, .peakDb = -4, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.002f, .hz = 1500, .endHz = 1100, .glideSec = 0.01f,
       .env = hit(0.012f, 0.0005f), .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.001f, .env = hit(0.003f, 0.0003f), .filter = highpass(5000), .db = -12},
  }});
  // A short E5 leads to a longer B5, a fifth higher. The low thump starts at 0.07 s, the onset of
  // the B5, to put the weight on the second note.
  e.push_back({.name = "fight", .lengthSec = 0.6f, .echo = {.delaySec = 0.1f, .feedback = 0.25f, .mix = 0.2f},
               .layers = {
      tone(Wave::square, "E5", 0.0f, 0.05f, hit(0.08f, 0.002f), lowpass(4000), -3),
      tone(Wave::square, "B5", 0.07f, 0.12f, {.attackSec = 0.002f, .decaySec = 0.15f, .sustain = 0.3f,
           .releaseSec = 0.1f}, lowpass(4000), -3),
      {.wave = Wave::sine, .startSec = 0.07f, .lengthSec = 0.01f, .hz = 160, .endHz = 60, .glideSec = 0.03f,
       .env = hit(0.08f), .db = -4},
  }});
  // Two FM bells, C6 then G6, with onsets 80 ms apart. The first decays over 0.25 s, so they
  // overlap and ring as an interval.
  e.push_back({.name = "select_mode", .lengthSec = 1.0f, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.05f, .hz = noteHz("C6"), .fmRatio = 2, .fmIndex = 1.5f, .fmDecaySec = 0.15f,
       .env = hit(0.25f, 0.002f), .db = -2},
      {.wave = Wave::sine, .startSec = 0.08f, .lengthSec = 0.05f, .hz = noteHz("G6"), .fmRatio = 2, .fmIndex = 1.5f,
       .fmDecaySec = 0.15f, .env = hit(0.35f, 0.002f), .db = -2},
  }});
  // Falls from G5 to D5, the opposite direction to the rising pair of select_mode. The empty
  // braces pass a default Filter.
  e.push_back({.name = "back", .lengthSec = 0.35f, .layers = {
      tone(Wave::triangle, "G5", 0.0f, 0.03f, hit(0.08f, 0.002f), {}, 0),
      tone(Wave::triangle, "D5", 0.07f, 0.04f, hit(0.12f, 0.002f), {}, 0),
  }});
  {
    ClipRecipe warning{.name = "warning", .lengthSec = 0.9f, .peakDb = -4};
    // Uses plain frequencies instead of note names, so the pairs hold hertz and onset. Four beeps
    // alternate every 0.18 s and last 0.12 s each, with a short 0.03 s release that keeps them
    // separate. The last one ends at 0.54 + 0.12 + 0.03 = 0.69 s.
    for (const auto& [hz, start] : std::initializer_list<std::pair<float, float>>{{880.0f, 0.0f}, {660.0f, 0.18f}, {880.0f, 0.36f}, {660.0f, 0.54f}})
      warning.layers.push_back({.wave = Wave::square, .startSec = start, .lengthSec = 0.12f, .hz = hz,
                                .env = {.attackSec = 0.004f, .decaySec = 0.2f, .sustain = 0.7f, .releaseSec = 0.03f},
                                .filter = lowpass(3000), .db = -3});
    e.push_back(warning);
  }
  // 10.5 turns of 8 sectors make 84 ticks. The last falls at exactly 4.0 s, so the clip is 0.2 s
  // longer than the spin to let that tick fade instead of being cut.
  e.push_back({.name = "wheel_spin", .lengthSec = 4.2f, .peakDb = -3, .layers = wheelTicks(4.0f, 10.5f, 8)});
  return e;
}

// --- music ---

Instrument kickDrum() {
  return {.name = "kick", .pitched = false, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.02f, .hz = 150, .endHz = 48, .glideSec = 0.03f, .env = hit(0.16f, 0.001f),
       .drive = 0.8f, .db = 0},
      {.wave = Wave::noise, .lengthSec = 0.001f, .env = hit(0.004f, 0.0003f), .filter = highpass(3000), .db = -14},
  }};
}
// The name is what a track uses to pick its instrument, so renaming it here means changing the
// tracks too. The triangle gives the drum its body and the two noise bands its rattle, the
// brighter one with its own seed.
Instrument snareDrum() {
  return {.name = "snare", .pitched = false, .echoSend = 0.15f, .layers = {
      {.wave = Wave::noise, .lengthSec = 0.01f, .env = hit(0.12f), .filter = bandpass(1800, 0, 0.1f, 0.8f), .db = -2},
      {.wave = Wave::triangle, .lengthSec = 0.01f, .hz = 190, .endHz = 160, .glideSec = 0.03f, .env = hit(0.06f),
       .db = -4},
      {.wave = Wave::noise, .lengthSec = 0.005f, .env = hit(0.05f), .filter = highpass(5000), .db = -8, .seed = 1},
  }};
}
// Both layers sit on the same side, pan 0.25, while the open hat is panned to the other, which
// keeps the two apart when their patterns overlap.
Instrument hiHat() {
  return {.name = "hat", .pitched = false, .layers = {
      {.wave = Wave::metal, .lengthSec = 0.005f, .hz = 400, .env = hit(0.03f, 0.0005f), .filter = highpass(7000),
       .db = -8, .pan = 0.25f},
      {.wave = Wave::noise, .lengthSec = 0.003f, .env = hit(0.02f, 0.0005f), .filter = highpass(9000), .db = -12,
       .pan = 0.25f},
  }};
}
// Same metal wave and pitch as the closed hat, but with a decay of 0.18 s instead of 0.03 s, so
// the two sound like one cymbal played two ways.
Instrument openHat() {
  return {.name = "ohat", .pitched = false, .layers = {
      {.wave = Wave::metal, .lengthSec = 0.02f, .hz = 400, .env = hit(0.18f, 0.001f), .filter = highpass(6500),
       .db = -10, .pan = -0.2f},
  }};
}
// The filter of the saw falls from `cutoff` to 300 Hz in 80 ms, which gives each note its bite, so
// `cutoff` should stay above 300. The unfiltered sine at the same pitch keeps the low end steady
// while the saw darkens. `drive` affects the saw alone.
Instrument bass(float cutoff, float drive) {
  return {.name = "bass", .gate = 0.85f, .layers = {
      {.wave = Wave::saw, .lengthSec = 0.2f, .hz = 440,
       .env = {.attackSec = 0.003f, .decaySec = 0.3f, .sustain = 0.6f, .releaseSec = 0.04f},
       .filter = lowpass(cutoff, 300, 0.08f, 2.5f), .drive = drive, .db = 0},
      {.wave = Wave::sine, .lengthSec = 0.2f, .hz = 440,
       .env = {.attackSec = 0.003f, .decaySec = 0.3f, .sustain = 0.8f, .releaseSec = 0.04f}, .db = -4},
  }};
}
// The slow attack, 0.25 s and more, suits chords held for half a bar or longer; shorter notes
// would end before reaching full level. The triangle is written at 880 Hz against the saw's 440,
// an octave above it.
Instrument pad(float cutoff) {
  return {.name = "pad", .gate = 1.0f, .layers = {
      {.wave = Wave::saw, .lengthSec = 1.0f, .hz = 440,
       .env = {.attackSec = 0.25f, .decaySec = 1.0f, .sustain = 0.8f, .releaseSec = 0.3f}, .filter = lowpass(cutoff),
       .db = 0, .unison = 3, .detuneCents = 14, .spread = 0.7f},
      {.wave = Wave::triangle, .lengthSec = 1.0f, .hz = 880,
       .env = {.attackSec = 0.3f, .decaySec = 1.0f, .sustain = 0.7f, .releaseSec = 0.3f}, .db = -10},
  }};
}
// The name is a parameter because a song holds two of these with different pulse widths, "lead"
// and "lead2", and its tracks tell them apart by name.
Instrument lead(const char* name, float pulseWidth) {
  return {.name = name, .echoSend = 0.35f, .gate = 0.85f, .layers = {
      {.wave = Wave::square, .lengthSec = 0.2f, .hz = 440, .pulseWidth = pulseWidth, .vibratoHz = 5.5f,
       .vibratoCents = 15, .env = {.attackSec = 0.01f, .decaySec = 0.3f, .sustain = 0.6f, .releaseSec = 0.08f},
       .filter = lowpass(3500, 0, 0.1f, 1.0f), .db = 0},
      {.wave = Wave::saw, .lengthSec = 0.2f, .hz = 440,
       .env = {.attackSec = 0.01f, .decaySec = 0.3f, .sustain = 0.5f, .releaseSec = 0.08f},
       .filter = lowpass(2500), .db = -8, .unison = 2, .detuneCents = 8, .spread = 0.4f},
  }};
}
// Registered under the name "arp", not the function's name; tracks have to use "arp". Neither
// envelope sets a sustain level, and the FM fades faster (0.08 s) than the note (0.18 s), so the
// bright start turns into a plain sine.
Instrument pluck() {
  return {.name = "arp", .echoSend = 0.4f, .gate = 0.5f, .layers = {
      {.wave = Wave::sine, .lengthSec = 0.05f, .hz = 440, .fmRatio = 2, .fmIndex = 2.5f, .fmDecaySec = 0.08f,
       .env = {.attackSec = 0.002f, .decaySec = 0.18f, .releaseSec = 0.05f}, .db = 0, .pan = -0.3f},
      {.wave = Wave::triangle, .lengthSec = 0.05f, .hz = 440,
       .env = {.attackSec = 0.002f, .decaySec = 0.12f, .releaseSec = 0.05f}, .db = -6, .pan = -0.3f},
  }};
}

// Register of the chordal tracks: MIDI note the tones are placed above.
constexpr int kBassLow = 33;  // A1
// 24 semitones above the bass register, which leaves two octaves between bass and chords.
constexpr int kPadLow = 57;   // A3
// 12 semitones above the pad register, so the arpeggio moves over the held chords instead of
// inside them.
constexpr int kArpLow = 69;   // A4

// Each block sets up one song: chords, melodies and one-bar patterns first, then sections that
// list which of those tracks play. A track may appear in several sections, so editing its pattern
// changes them all.
std::vector<SongRecipe> makeMusic() {
  std::vector<SongRecipe> songs;

  // music_1: A minor, 128 BPM, 36 bars.
  {
    // Four chords, matching the four bars written out in the lead melodies below. An 8-bar section
    // spans this list twice.
    const std::vector<std::string> prog = {"Am", "F", "C", "G"};
    // Four bars of 16 steps, 64 entries in all; adding or dropping one would shift the rest
    // against the chords. The two literals are joined by the compiler, so the space at the end of
    // the first is needed: without it the last "." and "G5" would merge into one word.
    const std::string leadA =
        "E5 - - . C5 - D5 - E5 - - . G5 - E5 -   F5 - - . E5 - C5 - A4 - - - - - . . "
        "G5 - - . E5 - G5 - C6 - - . B5 - G5 -   D6 - - . B5 - G5 - A5 - - - G5 - - -";
    const std::string leadB =
        "A4 - C5 - E5 - A5 - G5 - E5 - C5 - E5 -   F5 - - - A5 - - - G5 - F5 - E5 - C5 - "
        "E5 - G5 - C6 - G5 - E5 - G5 - C6 - D6 -   B5 - - - G5 - - - D5 - - - . . . .";
    // One-bar patterns of 16 steps. The kick lands on steps 1, 5, 9 and 13, the snare on 5 and 13,
    // and the hat halfway between the kicks. `hat` and `hats16` are two patterns for the same
    // instrument.
    const Track kick{"kick", "x...x...x...x..."}, snare{"snare", "....X.......X..."},
        hat{"hat", "..x...x...x...x."}, hats16{"hat", "xoxoXoxoxoxoXoxo"}, ohat{"ohat", "..............x."};
    // Bass, pad and arpeggio follow the chords, so they carry a register as third value. The lead
    // tracks name exact pitches with their octave and need none.
    const Track bassLine{"bass", "1-1-8-1-1-1-8-5-", kBassLow}, padChord{"pad", "c---------------", kPadLow};
    // The spaces group the 16 steps into beats for reading; they are not steps themselves, or the
    // bar would have 19.
    const Track arp{"arp", "1358 8531 1358 8531", kArpLow};
    // The echo delay is three sixteenth notes: 3 * 60 / 128 / 4 = 0.352 s. The tempo is typed
    // again in that formula, so a change of `bpm` must be made in both places or the echo drifts
    // off the beat. The section bars add up to 4 + 8 + 8 + 8 + 4 + 4 = 36, or 67.5 s at this
    // tempo.
    songs.push_back({
        .name = "music_1", .bpm = 128, .peakDb = -6,
        .echo = {.delaySec = 3 * 60.0f / 128 / 4, .feedback = 0.35f, .mix = 0.5f},
        .instruments = {kickDrum(), snareDrum(), hiHat(), openHat(), bass(900, 0.5f), pad(1600), lead("lead", 0.35f),
                        lead("lead2", 0.5f), pluck()},
        .sections = {
            {.bars = 4, .chords = prog, .tracks = {padChord, hat, arp}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hat, bassLine, padChord}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats16, ohat, bassLine, padChord, {"lead", leadA}}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats16, ohat, bassLine, padChord, arp, {"lead2", leadB}}},
            {.bars = 4, .chords = prog, .tracks = {padChord, arp, hat}},
            {.bars = 4, .chords = prog, .tracks = {kick, snare, hat, bassLine, padChord}},
        }});
  }

  // music_2: E minor, 140 BPM, 40 bars; driving.
  {
    const std::vector<std::string> prog = {"Em", "C", "G", "D"};
    // Again 64 steps over four bars, with the trailing space that separates the two literals.
    const std::string leadA =
        "B4 - - - E5 - - - G5 - F#5 - E5 - D5 -   E5 - - - - - - - . . C5 - D5 - E5 - "
        "D5 - - - B4 - - - G4 - A4 - B4 - D5 -   F#5 - - - - - - - A5 - - - F#5 - - -";
    const std::string leadB =
        "E5 - G5 - B5 - G5 - E5 - G5 - B5 - E6 -   C6 - - - B5 - G5 - E5 - - - G5 - - - "
        "D5 - G5 - B5 - D6 - B5 - G5 - D5 - G5 -   A5 - - - F#5 - - - D5 - - - F#5 - A5 -";
    // The kick falls on steps 1, 4, 7, 9 and 13; the off-beat hits at 4 and 7 push against the
    // steady snare on 5 and 13.
    const Track kick{"kick", "x..x..x.x...x..."}, snare{"snare", "....X.......X..."},
        hats{"hat", "xoxoxoxoxoxoxoxo"}, ohat{"ohat", "......x.......x."};
    // A note on each sixteenth, with the last beat alternating between 8 and 5 to lead into the
    // next chord.
    const Track bassLine{"bass", "1111 1111 1111 8585", kBassLow}, padChord{"pad", "c---------------", kPadLow};
    const Track arp{"arp", "1538 1538 1538 1538", kArpLow};
    // Here the echo is 3 * 60 / 140 / 4 = 0.321 s. The opening section replaces the busy bass line
    // with an inline track of two notes per bar, so the full line arrives with the drums. The last
    // section brings back the first lead; the bars total 40, about 68.6 s.
    songs.push_back({
        .name = "music_2", .bpm = 140, .peakDb = -6,
        .echo = {.delaySec = 3 * 60.0f / 140 / 4, .feedback = 0.3f, .mix = 0.5f},
        .instruments = {kickDrum(), snareDrum(), hiHat(), openHat(), bass(1200, 1.5f), pad(1400), lead("lead", 0.3f),
                        lead("lead2", 0.5f), pluck()},
        .sections = {
            {.bars = 4, .chords = prog, .tracks = {padChord, hats, {"bass", "1.......1.......", kBassLow}}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats, bassLine, padChord}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats, ohat, bassLine, padChord, {"lead", leadA}}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats, ohat, bassLine, padChord, arp, {"lead2", leadB}}},
            {.bars = 4, .chords = prog, .tracks = {padChord, arp}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hats, ohat, bassLine, padChord, {"lead", leadA}}},
        }});
  }

  // music_3: D major, 116 BPM, 32 bars; bright and bouncy.
  {
    // One chord for each of the four bars in the leads below; the 4-bar sections play it through
    // once.
    const std::vector<std::string> prog = {"D", "Bm", "G", "A"};
    const std::string leadA =
        "F#5 - A5 - D6 - - - A5 - F#5 - A5 - - -   B5 - - - D6 - - - F#5 - - - D5 - - - "
        "G5 - B5 - D6 - B5 - G5 - - - A5 - B5 -   C#6 - - - A5 - - - E5 - - - . . . .";
    const std::string leadB =
        "D5 - F#5 A5 D6 - A5 F#5 D5 - - - F#5 - - -   D5 - F#5 B5 D6 - B5 F#5 D5 - - - B4 - - - "
        "B4 - D5 G5 B5 - G5 D5 B4 - - - D5 - - -   C#5 - E5 A5 C#6 - - - A5 - - - E5 - - -";
    // The open hat falls on steps 3, 7, 11 and 15, where the closed hat also plays, so the
    // off-beats are doubled. The snare pattern has one extra mark on step 16, just before the bar
    // starts again.
    const Track kick{"kick", "x.....x.x...x..."}, snare{"snare", "....X.......X..o"},
        hat{"hat", "x.x.x.x.x.x.x.x."}, ohat{"ohat", "..x...x...x...x."};
    // The bass mixes held notes and rests for the bounce, still 16 steps. The pad strikes the
    // chord twice per bar, on steps 1 and 9, where the other songs hold it for the whole bar.
    const Track bassLine{"bass", "1--8.1.51--8.5.3", kBassLow}, padChord{"pad", "c-------c-------", kPadLow};
    const Track arp{"arp", "1358 5318 1358 5318", kArpLow};
    // The echo comes to 3 * 60 / 116 / 4 = 0.388 s. The 4-bar section before the last drops kick,
    // snare and pad, so the closing section returns with a fuller sound. The bars total 32, about
    // 66.2 s.
    songs.push_back({
        .name = "music_3", .bpm = 116, .peakDb = -6,
        .echo = {.delaySec = 3 * 60.0f / 116 / 4, .feedback = 0.35f, .mix = 0.5f},
        .instruments = {kickDrum(), snareDrum(), hiHat(), openHat(), bass(800, 0.3f), pad(2000), lead("lead", 0.4f),
                        lead("lead2", 0.25f), pluck()},
        .sections = {
            {.bars = 4, .chords = prog, .tracks = {padChord, arp}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hat, bassLine, padChord}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hat, ohat, bassLine, padChord, {"lead", leadA}}},
            {.bars = 4, .chords = prog, .tracks = {arp, bassLine, hat}},
            {.bars = 8, .chords = prog, .tracks = {kick, snare, hat, ohat, bassLine, padChord, arp, {"lead2", leadB}}},
        }});
  }
  return songs;
}

}  // namespace

// The static local is built once, even if several threads make the first call together, as C++
// guarantees. The returned reference stays valid until the statics are destroyed at exit.
const std::vector<ClipRecipe>& soundEffects() {
  static const std::vector<ClipRecipe> effects = makeEffects();
  return effects;
}

// Kept in its own static, so asking for the effects alone does not build the songs.
const std::vector<SongRecipe>& musicTracks() {
  static const std::vector<SongRecipe> songs = makeMusic();
  return songs;
}

// Calls both accessors, so the first use builds both lists. The braces fill Recipes by position,
// effects first and music second.
synth::Recipes soundBank() { return {soundEffects(), musicTracks()}; }

}  // namespace tempest
