// Shared helpers of the benchmarks: a scratch folder and a median/p99 report.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace tempest::bench {

// A fresh folder under $TEMPEST_BENCH_DIR (or the temporary directory), removed afterwards.
struct BenchFolder {
  BenchFolder() {
    const char* base = std::getenv("TEMPEST_BENCH_DIR");
    std::random_device rd;
    path = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
           ("tempest-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Counters "median_<unit>" and "p99_<unit>" of the samples, each multiplied by `scale`.
inline void reportPercentiles(benchmark::State& state, std::vector<double> samples, const std::string& unit,
                              double scale = 1.0) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_" + unit] = samples[samples.size() / 2] * scale;
  state.counters["p99_" + unit] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)] * scale;
}

}  // namespace tempest::bench
