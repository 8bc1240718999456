// Process start to the home screen drawn: the game binary started fresh each time,
// through the whole start-up chain (profile, dialogs, screens, cameras, sounds, the
// home scene, the reminder) until home has been drawn, then its exit (the save
// flushed). So each sample is an upper bound of the time to home. Target: median
// ≤ 300 ms headless.
//
//   BM_StartToHomeHeadless/later:0  a new data directory each time (the profile made)
//   BM_StartToHomeHeadless/later:1  the same one again (the profile read)
//   BM_StartToHomeWindow           the same in a window (SDL's default video driver,
//                                  paced at 60 frames a second: the start-up takes
//                                  9 frames, so about 150 ms of it is pacing); only
//                                  with $TEMPEST_BENCH_WINDOW set, e.g. under
//                                  xvfb-run -s "-screen 0 1280x720x24"
//
// The game binary is the one built with this benchmark, or $TEMPEST_BINARY.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GameProcess.h"

namespace {

using tempest::bench::BenchFolder;
using tempest::bench::gameBinary;
using tempest::bench::runOnce;

// Headless without --frames the game ends by itself once home has been drawn.
void BM_StartToHomeHeadless(benchmark::State& state) {
  const bool fresh = state.range(0) == 0;
  BenchFolder folder;
  const std::string binary = gameBinary();
  int run = 0;
  const auto dataDir = [&] { return (folder.path / ("data" + std::to_string(fresh ? run : 0))).string(); };
  if (!fresh && !runOnce(binary, {"--headless", "--offline", "--data-dir", dataDir()}, false)) {
    state.SkipWithError(("could not run " + binary).c_str());
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    ++run;
    const auto start = std::chrono::steady_clock::now();
    if (!runOnce(binary, {"--headless", "--offline", "--data-dir", dataDir()}, false)) {
      state.SkipWithError("the game did not reach home and exit with 0");
      return;
    }
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  tempest::bench::reportPercentiles(state, std::move(samples), "ms");
}
BENCHMARK(BM_StartToHomeHeadless)
    ->ArgName("later")
    ->Arg(0)
    ->Arg(1)
    ->Name("BM_StartToHomeHeadless")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// In a window a script checks that home is shown once it has been drawn, and quits.
void BM_StartToHomeWindow(benchmark::State& state) {
  if (!std::getenv("TEMPEST_BENCH_WINDOW")) {
    state.SkipWithError("set TEMPEST_BENCH_WINDOW (and a display, e.g. xvfb-run) to measure it in a window");
    return;
  }
  BenchFolder folder;
  const std::string binary = gameBinary();
  const std::string script = (folder.path / "home.txt").string();
  std::ofstream(script) << "frames 10\nexpect-screen home\nquit\n";
  const std::string dataDir = (folder.path / "data").string();
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!runOnce(binary, {"--offline", "--data-dir", dataDir, "--script", script}, true)) {
      state.SkipWithError("the game did not reach home in a window (is there a display?)");
      return;
    }
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  tempest::bench::reportPercentiles(state, std::move(samples), "ms");
}
BENCHMARK(BM_StartToHomeWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
