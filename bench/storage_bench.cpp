// Settings store: latency of durable writes (WAL, synchronous=FULL, as the game runs).
//
// Each sample writes a changed value (an upsert of identical bytes costs nothing) and
// is timed on its own, so the median and the 99th percentile come from the samples.
// The store lives in a fresh folder under $TEMPEST_BENCH_DIR, else the system's
// temporary folder: run it on the file system the data directory uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/storage/SqliteStore.h"

namespace {

using namespace tempest;
namespace fs = std::filesystem;

using bench::BenchFolder;

double milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void report(benchmark::State& state, std::vector<double> samples) {
  state.counters["samples"] = static_cast<double>(samples.size());
  bench::reportPercentiles(state, std::move(samples), "ms");
}

// About the size of a saved profile.
std::string valueNumber(std::uint64_t n) { return std::string(1500, 'p') + std::to_string(n); }

void BM_SetThenFlush(benchmark::State& state) {
  BenchFolder folder;
  auto store = SqliteStore::open(folder.path / SqliteStore::kFileName).value();
  std::vector<double> samples;
  std::uint64_t n = 0;
  for (auto _ : state) {
    const std::string value = valueNumber(++n);
    const auto start = std::chrono::steady_clock::now();
    store->setString("mUser", value);
    store->flush();
    samples.push_back(milliseconds(std::chrono::steady_clock::now() - start));
  }
  report(state, std::move(samples));
}
BENCHMARK(BM_SetThenFlush)->Unit(benchmark::kMillisecond);

void BM_HundredSetsThenOneFlush(benchmark::State& state) {
  BenchFolder folder;
  auto store = SqliteStore::open(folder.path / SqliteStore::kFileName).value();
  std::vector<std::string> keys;
  for (int k = 0; k < 100; ++k) keys.push_back("key" + std::to_string(k));
  std::vector<double> samples;
  std::uint64_t n = 0;
  for (auto _ : state) {
    ++n;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& key : keys) store->setString(key, std::to_string(n) + key);
    store->flush();
    samples.push_back(milliseconds(std::chrono::steady_clock::now() - start));
  }
  report(state, std::move(samples));
}
BENCHMARK(BM_HundredSetsThenOneFlush)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
