// The whole game process: `tempest --headless --frames 1` from start to exit (load,
// one frame, shut down with the save flushed), as a fresh process each time; the
// median and 99th percentile of the samples (target: median ≤ 60 ms). The game
// binary is the one built with this benchmark, or $TEMPEST_BINARY.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "GameProcess.h"

namespace {

using tempest::bench::BenchFolder;
using tempest::bench::gameBinary;
using tempest::bench::runOnce;

void BM_HeadlessOneFrameProcess(benchmark::State& state) {
  BenchFolder folder;
  const std::string binary = gameBinary();
  const std::string dataDir = (folder.path / "data").string();
  if (!runOnce(binary, {"--headless", "--frames", "1", "--data-dir", dataDir})) {  // the first start makes the save
    state.SkipWithError(("could not run " + binary).c_str());
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!runOnce(binary, {"--headless", "--frames", "1", "--data-dir", dataDir})) {
      state.SkipWithError("the game did not exit with 0");
      return;
    }
    samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  tempest::bench::reportPercentiles(state, std::move(samples), "ms");
}
BENCHMARK(BM_HeadlessOneFrameProcess)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
