// Audio: start-up (device, library, synthesis), the synthesiser's cost per clip, and
// the sound bank's memory (target ≤ 15 MB: effects as 16-bit samples, music made as
// it plays).
//
// The start-up target for window, renderer, fonts, audio and clips together is
// ≤ 150 ms; audio's share is what installAudio costs before it returns (effects and
// music are then made on worker threads), plus, for reference, how long until every
// effect and every track is ready.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Planning a song for playback (its notes measured, the loop run through for its levels).
void BM_PlanMusicTrack(benchmark::State& state) {
  const auto& song = musicTracks().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(song.name);
  for (auto _ : state) benchmark::DoNotOptimize(synth::planSong(song));
}
BENCHMARK(BM_PlanMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Playing a song: one whole loop read as the mixer reads it (1024 frames at a time).
// Counters: times faster than real time, the notes rendered, the most note bytes held.
void BM_StreamMusicTrack(benchmark::State& state) {
  const auto& song = musicTracks().at(static_cast<std::size_t>(state.range(0)));
  const auto plan = synth::planSong(song);
  std::vector<std::int16_t> block(2 * 1024);
  std::size_t made = 0, peak = 0, frames = 0;
  for (auto _ : state) {
    synth::SongRenderer renderer(plan);
    for (std::size_t a = 0; a < renderer.frames(); a += 1024) renderer.read16(block.data(), 1024);
    made = renderer.notesMade();
    peak = renderer.peakNoteBytes();
    frames = renderer.frames();
  }
  state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) / synth::kSampleRate *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
  state.counters["notes_made"] = static_cast<double>(made);
  state.counters["note_MB"] = static_cast<double>(peak) / (1 << 20);
  state.SetLabel(song.name);
}
BENCHMARK(BM_StreamMusicTrack)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The memory of the whole bank once made: effects' samples, plus what a playing
// song holds (its renderer's notes and the stream buffer), in MB.
void BM_SoundBankMemory(benchmark::State& state) {
  double effectsMb = 0, songMb = 0;
  for (auto _ : state) {
    Engine engine;
    AudioSystem& audio = installAudio(engine, soundBank());
    audio.waitForClips(true);
    std::size_t bytes = 0;
    for (const std::string& name : audio.clipNames())
      if (ClipHandle clip = audio.clip(name)) bytes += clip->soundBytes();
    effectsMb = static_cast<double>(bytes) / (1 << 20);
    state.PauseTiming();
    std::size_t peak = 0;
    for (const auto& song : musicTracks()) {
      synth::SongRenderer renderer(synth::planSong(song));
      std::vector<std::int16_t> block(2 * 1024);
      for (std::size_t a = 0; a < renderer.frames(); a += 1024) renderer.read16(block.data(), 1024);
      peak = std::max(peak, renderer.peakNoteBytes());
    }
    songMb = static_cast<double>(peak + 16384 * 4) / (1 << 20);
    engine.shutdown();
    state.ResumeTiming();
  }
  state.counters["effects_MB"] = effectsMb;
  state.counters["playing_song_MB"] = songMb;
  state.counters["bank_MB"] = effectsMb + songMb;
}
BENCHMARK(BM_SoundBankMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
