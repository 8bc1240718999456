// The whole game process: `tempest --headless --frames 1` from start to exit (load,
// one frame, shut down with the save flushed), as a fresh process each time; the
// median and 99th percentile of the samples (target: median ≤ 60 ms). The game
// binary is the one built with this benchmark, or $TEMPEST_BINARY.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"

extern char** environ;

namespace {

using tempest::bench::BenchFolder;

std::string gameBinary() {
  const char* env = std::getenv("TEMPEST_BINARY");
  return env && *env ? env : TEMPEST_GAME_BINARY;
}

// Runs the game once; false when it could not be started or did not exit with 0.
bool runOnce(const std::string& binary, const std::string& dataDir) {
  std::vector<std::string> args = {binary, "--headless", "--frames", "1", "--data-dir", dataDir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HeadlessOneFrameProcess(benchmark::State& state) {
  BenchFolder folder;
  const std::string binary = gameBinary();
  const std::string dataDir = (folder.path / "data").string();
  if (!runOnce(binary, dataDir)) {  // the first start makes the save
    state.SkipWithError(("could not run " + binary).c_str());
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!runOnce(binary, dataDir)) {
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
