// The AI's cost: whole AI-vs-AI fights headless (game seconds simulated per wall
// second, target at least 500, in one process; and the same with a worker process
// per core), and one AIController frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "ai/AIController.h"
#include "content/fight/FightScene.h"
#include "app/harness/HeadlessFight.h"
#include "app/commands/Simulation.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace {

using namespace tempest;

struct QuietLog {
  QuietLog() { Log::setSink([](LogLevel, std::string_view) {}); }
  ~QuietLog() { Log::setSink(nullptr); }
};

// Whole fights of 60 s of game time at most; counter: game seconds per wall second.
void BM_SimulatedFight(benchmark::State& state) {
  QuietLog quiet;
  std::uint64_t seed = 1;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    SimulatedFight fight;
    fight.player = CharacterIDs::gorm;
    fight.enemy = CharacterIDs::zorvak;
    fight.difficulty = Difficulty::hell;
    fight.autopilotDifficulty = Difficulty::hard;
    fight.seed = seed++;
    fight.drawAfterSec = 60.0;
    const auto start = std::chrono::steady_clock::now();
    const FightResult r = SimulateFight(fight);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gameSeconds += r.seconds;
    benchmark::DoNotOptimize(r.stateHash);
  }
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_SimulatedFight)->Unit(benchmark::kMillisecond);

// The whole machine: two fights per core in worker processes, as `simulate` runs
// them by default; counter: game seconds per wall second, all workers together.
void BM_SimulationAllCores(benchmark::State& state) {
  QuietLog quiet;
  SimulationOptions o;
  o.jobs = OnlineCores();
  o.fights = 2 * o.jobs;
  o.player = CharacterIDs::gorm;
  o.enemy = CharacterIDs::zorvak;
  o.difficulty = Difficulty::hell;
  o.autopilotDifficulty = Difficulty::hard;
  o.drawAfterSec = 60.0;
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const SimulationReport r = RunSimulation(o);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!r.ok()) state.SkipWithError(r.failure.c_str());
    gameSeconds += r.total.totalSeconds;
    ++o.seed;
  }
  state.counters["jobs"] = o.jobs;
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_SimulationAllCores)->Unit(benchmark::kMillisecond);

// One frame of the AI's Update in a live fight (the fight itself is stepped
// outside the timing).
void BM_AIControllerFrame(benchmark::State& state) {
  QuietLog quiet;
  Engine engine;
  installFightScene(engine);
  CGame& game = *loadVersusFight(engine, installFightManagers(engine, false), "tarvo", "gorm", Difficulty::hell);
  game.Ready();
  engine.stepSeconds(Power::kOpeningChargeTime + 0.1);
  game.gameStarted = true;
  AIController& ai = *AIController::Instance();
  engine.step();
  int frame = 0;
  for (auto _ : state) {
    ai.Update();
    state.PauseTiming();
    if (game.isGameOver || ++frame % 600 == 0) {
      game.isGameOver = false;
      game.myCharacter->hitpoint = game.theirCharacter->hitpoint = 500.0f;
    }
    engine.step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AIControllerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
