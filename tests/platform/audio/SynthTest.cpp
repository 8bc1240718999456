// The synthesiser: determinism, seamless loops, and the song patterns.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "platform/audio/ClipAnalysis.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"

namespace tempest {
namespace {

using namespace synth;

bool sameSamples(const Pcm& a, const Pcm& b) {
  return a.samples.size() == b.samples.size() &&
         std::memcmp(a.samples.data(), b.samples.data(), a.samples.size() * sizeof(float)) == 0;
}

// A loop whose notes cross its end, whose drone does not fit a whole number of
// cycles, with an echo and a rising glissando: every part must close the circle.
ClipRecipe awkwardLoop() {
  return {.name = "awkward", .lengthSec = 1.0f, .loop = true,
          .echo = {.delaySec = 0.13f, .feedback = 0.5f, .mix = 0.5f},
          .layers = {
              {.wave = Wave::saw, .startSec = 0.85f, .lengthSec = 0.4f, .hz = 333.3f,
               .env = {.attackSec = 0.01f, .decaySec = 0.5f, .sustain = 0.5f, .releaseSec = 0.2f},
               .filter = {.type = FilterType::lowpass, .cutoffHz = 3000}},
              {.wave = Wave::triangle, .lengthSec = 1.0f, .hz = 101.7f, .vibratoHz = 5.3f, .vibratoCents = 20,
               .tremoloHz = 3.3f, .tremoloDepth = 0.4f, .filter = {.type = FilterType::lowpass, .cutoffHz = 800},
               .unison = 3, .detuneCents = 9, .spread = 0.5f},
              {.wave = Wave::noise, .lengthSec = 1.0f, .filter = {.type = FilterType::bandpass, .cutoffHz = 2000},
               .db = -12},
              {.wave = Wave::sine, .hz = 60, .db = -3, .shepardOctaves = 4},
          }};
}

// A hit of filtered noise, an FM bell with unison and echo, and the awkward loop.
std::vector<ClipRecipe> someRecipes() {
  return {
      {.name = "hit", .lengthSec = 0.2f,
       .layers = {{.wave = Wave::noise, .lengthSec = 0.03f, .env = {.attackSec = 0.001f, .decaySec = 0.04f},
                   .filter = {.type = FilterType::bandpass, .cutoffHz = 900, .endCutoffHz = 2600, .glideSec = 0.05f},
                   .seed = 3}}},
      {.name = "bell", .lengthSec = 0.6f, .echo = {.delaySec = 0.1f},
       .layers = {{.wave = Wave::sine, .lengthSec = 0.3f, .hz = 660, .fmRatio = 3.5f, .fmIndex = 2, .fmDecaySec = 0.2f,
                   .env = {.decaySec = 0.3f}, .unison = 2, .detuneCents = 10, .spread = 0.5f}}},
      awkwardLoop(),
  };
}

TEST(Synth, EveryRecipeIsTheSameOnEveryRenderAndInAnyOrder) {
  const std::vector<ClipRecipe> recipes = someRecipes();
  std::vector<Pcm> first;
  for (const ClipRecipe& r : recipes) first.push_back(render(r));
  // Backwards this time: no clip may depend on what was made before it.
  for (std::size_t i = recipes.size(); i-- > 0;) {
    const Pcm again = render(recipes[i]);
    EXPECT_TRUE(sameSamples(first[i], again)) << recipes[i].name;
    EXPECT_EQ(again.frames(), clipFrames(recipes[i])) << recipes[i].name;
  }
}

TEST(Synth, LoopsCloseWithoutASeam) {
  const Pcm pcm = render(awkwardLoop());
  ASSERT_EQ(pcm.frames(), 44100u);
  const ClipReport r = analyseClip("awkward", pcm, true, false);
  EXPECT_LE(r.seamJump, 1.5 * r.seamLocalStep + 1e-4) << r.seamJump << " vs " << r.seamLocalStep;
  EXPECT_LT(r.dcOffset, 1e-6);
  // The saw note starting at 0.85 s rings on past the end: its tail is at the start.
  ClipRecipe onlyTail = awkwardLoop();
  onlyTail.layers.resize(1);
  onlyTail.echo = {};
  const Pcm tail = render(onlyTail);
  double early = 0;
  for (std::size_t i = 0; i < 4410; ++i) early = std::max(early, static_cast<double>(std::abs(tail.samples[2 * i])));
  EXPECT_GT(early, 0.05);
}

TEST(Synth, TheSeamCheckCatchesACutLoop) {
  // A 100.5 Hz sine cut after one second ends half a cycle off: a click.
  Pcm pcm;
  for (int i = 0; i < 44100; ++i) {
    const auto s = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * 100.5 * i / 44100.0 + 0.3));
    pcm.samples.push_back(s);
    pcm.samples.push_back(s);
  }
  const ClipReport r = analyseClip("cut", pcm, true, false);
  EXPECT_GT(r.seamJump, 1.5 * r.seamLocalStep);
  EXPECT_FALSE(r.problems.empty());
}

TEST(Synth, SongPatternsBecomeNotesOnTheBeat) {
  SongRecipe song{.name = "test", .bpm = 120, .peakDb = -6,
                  .instruments = {{.name = "click", .pitched = false,
                                   .layers = {{.wave = Wave::noise, .lengthSec = 0.001f,
                                               .env = {.attackSec = 0.0003f, .decaySec = 0.002f,
                                                       .releaseSec = 0.002f}}}},
                                  {.name = "bass", .layers = {{.wave = Wave::sine, .lengthSec = 0.1f, .hz = 440,
                                                               .env = {.sustain = 1.0f}}}}},
                  .sections = {{.bars = 1, .chords = {"C"}, .tracks = {{"click", "x...x...x...x..."}}}}};
  EXPECT_TRUE(validate(song).empty());
  EXPECT_DOUBLE_EQ(songLengthSec(song), 2.0);  // one bar of 4/4 at 120 BPM
  const Pcm pcm = render(song);
  ASSERT_EQ(pcm.frames(), 88200u);
  // Clicks on every beat (0, 0.5, 1, 1.5 s) and silence between them.
  for (double beat : {0.0, 0.5, 1.0, 1.5}) {
    const auto at = static_cast<std::size_t>(beat * 44100);
    double near = 0, between = 0;
    for (std::size_t i = at; i < at + 200; ++i) near = std::max(near, static_cast<double>(std::abs(pcm.samples[2 * i])));
    for (std::size_t i = at + 4000; i < at + 8000; ++i)
      between = std::max(between, static_cast<double>(std::abs(pcm.samples[2 * i])));
    EXPECT_GT(near, 0.1) << beat;
    EXPECT_LT(between, 0.01) << beat;
  }
  EXPECT_TRUE(sameSamples(pcm, render(song)));
}

// A song streamed a block at a time is the song made whole, sample for sample: with
// a note budget so small that notes are dropped and made again, read in odd pieces,
// round the loop twice (the echo wraps onto the start, a held chord rings past the end).
TEST(Synth, AStreamedSongIsTheWholeSongRoundAndRoundAtAnyNoteBudget) {
  SongRecipe song{.name = "stream", .bpm = 150, .peakDb = -3,
                  .echo = {.delaySec = 0.13f, .feedback = 0.5f, .mix = 0.4f},
                  .instruments = {{.name = "hat", .pitched = false, .echoSend = 0.3f,
                                   .layers = {{.wave = Wave::metal, .lengthSec = 0.02f, .hz = 300,
                                               .env = {.decaySec = 0.05f}}}},
                                  {.name = "pad", .echoSend = 0.6f,
                                   .layers = {{.wave = Wave::saw, .hz = 440, .env = {.sustain = 0.7f, .releaseSec = 0.15f},
                                               .filter = {.type = FilterType::lowpass, .cutoffHz = 1500},
                                               .unison = 2, .detuneCents = 8, .spread = 0.6f}}}},
                  .sections = {{.bars = 2, .chords = {"Am", "F"},
                                .tracks = {{"hat", "x.o.X.o.x.o.X.ox"}, {"pad", "c--------------- 5---3---1---8---", 52}}}}};
  ASSERT_TRUE(validate(song).empty());
  const Pcm whole = render(song);
  ASSERT_GT(whole.frames(), 0u);
  for (std::size_t budget : {std::size_t{1500000}, kSongNoteBudget}) {
    SongRenderer stream(planSong(song, nullptr, budget), budget);
    ASSERT_EQ(stream.frames(), whole.frames());
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<float> got(whole.samples.size());
      std::size_t at = 0, piece = 1;
      while (at < stream.frames()) {
        const std::size_t k = std::min(piece, stream.frames() - at);
        stream.read(got.data() + 2 * at, k);
        at += k;
        piece = piece * 3 % 5000 + 1;
      }
      EXPECT_EQ(std::memcmp(got.data(), whole.samples.data(), got.size() * sizeof(float)), 0)
          << "budget " << budget << " pass " << pass;
    }
    if (budget < kSongNoteBudget) {
      EXPECT_GT(stream.notesMade(), 20u);  // made again and again, the same samples
    }
  }
  // The 16-bit stream is what the WAV of the whole song holds.
  SongRenderer stream(planSong(song));
  std::vector<std::int16_t> pcm16(whole.samples.size());
  stream.read16(pcm16.data(), stream.frames());
  const std::vector<std::uint8_t> wav = encodeWav(whole);
  EXPECT_EQ(std::memcmp(wav.data() + 44, pcm16.data(), pcm16.size() * 2), 0);
}

TEST(Synth, BadSongDataIsReportedAndStillRenders) {
  SongRecipe song{.name = "broken", .bpm = 120,
                  .instruments = {{.name = "lead", .layers = {{.wave = Wave::sine}}}},
                  .sections = {{.bars = 1, .chords = {"Hm", "C"},
                                .tracks = {{"lead", "C5 - ? ."}, {"drums", "x..."}, {"lead", "1 3 5 8"}}}}};
  const std::vector<std::string> problems = validate(song);
  auto mentions = [&](const std::string& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("unknown chord 'Hm'"));
  EXPECT_TRUE(mentions("unknown instrument 'drums'"));
  EXPECT_TRUE(mentions("unknown step '?'"));
  EXPECT_EQ(render(song).frames(), 88200u);
}

TEST(Synth, NoteNames) {
  EXPECT_FLOAT_EQ(noteHz("A4"), 440.0f);
  EXPECT_NEAR(noteHz("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(noteHz("F#5"), 739.99f, 0.01f);
  EXPECT_NEAR(noteHz("Bb3"), 233.08f, 0.01f);
  EXPECT_EQ(noteHz("H2"), 0.0f);
  EXPECT_EQ(noteHz("C"), 0.0f);
}

TEST(Wav, SdlReadsWhatWeWrite) {
  Pcm pcm;
  pcm.samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, -2.0f};
  const std::vector<std::uint8_t> bytes = encodeWav(pcm);
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.channels, 2);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  ASSERT_EQ(length, 12u);
  std::int16_t s[6];
  std::memcpy(s, buffer, sizeof s);
  SDL_FreeWAV(buffer);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 32767);
  EXPECT_EQ(s[2], -32767);
  EXPECT_EQ(s[3], 16384);
  EXPECT_EQ(s[4], 32767);   // clamped
  EXPECT_EQ(s[5], -32767);
}

}  // namespace
}  // namespace tempest
