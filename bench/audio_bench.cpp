// Audio: start-up (device, library, synthesis) and the synthesiser's cost per clip.
//
// The start-up target for window, renderer, fonts, audio and clips together is
// ≤ 150 ms; audio's share is what installAudio costs before it returns (effects and
// music are then made on worker threads), plus, for reference, how long until every
// effect and every track is ready.
#include <benchmark/benchmark.h>

#include "content/sounds/SoundBank.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/log/Log.h"

namespace {

using namespace tempest;

// installAudio as the game calls it: device open, library built, workers started.
void BM_AudioInstall(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    installAudio(engine, soundBank());
    state.PauseTiming();
    engine.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioInstall)->Unit(benchmark::kMillisecond);

// Start-up with every effect synthesised before installAudio returns.
void BM_AudioInstallWithEffectsMadeAtOnce(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    installAudio(engine, soundBank(), {.effectsInBackground = false, .musicInBackground = false});
    state.PauseTiming();
    engine.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioInstallWithEffectsMadeAtOnce)->Unit(benchmark::kMillisecond);

// From installAudio until every effect is ready, made in the background.
void BM_AudioUntilEffectsReady(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    installAudio(engine, soundBank(), {.musicInBackground = false}).waitForClips(false);
    state.PauseTiming();
    engine.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioUntilEffectsReady)->Unit(benchmark::kMillisecond);

// From installAudio until every effect and all three music tracks are ready.
void BM_AudioUntilEverythingReady(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    installAudio(engine, soundBank()).waitForClips(true);
    state.PauseTiming();
    engine.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AudioUntilEverythingReady)->Unit(benchmark::kMillisecond);

// The synthesiser alone, one thread: all effects, and each music track.
void BM_SynthesiseAllEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& r : soundEffects()) benchmark::DoNotOptimize(synth::render(r));
}
BENCHMARK(BM_SynthesiseAllEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusicTrack(benchmark::State& state) {
  const auto& song = musicTracks().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(song.name);
  for (auto _ : state) benchmark::DoNotOptimize(synth::render(song));
}
BENCHMARK(BM_SynthesiseMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
