// The `simulate` command: many headless AI-vs-AI fights (harness/FightRunner.h),
// added up into a table or JSON.
//
//   tempest simulate --fights N --difficulty D [--autopilot-difficulty D2]
//                    [--player X --enemy Y | --all-pairs] [--seed S] [--json] [--jobs J]
//
// The fights run in J worker processes (default: one per online core; os/Process.h).
// A fight's result depends only on its index, and the results are added up in index
// order, so the output is the same for every J. Processes rather than threads (state
// is per engine, so fights on threads end the same): a fight that crashes is
// reported and cannot take the run down with it. Fighters left out are drawn per fight
// from the fight's seed; --all-pairs runs N fights for every ordered pair of the
// fifteen. A run whose assets are missing or bad fails before any fight, naming the
// asset. A run has at most kMaxSimulatedFights fights.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/FightRunner.h"
#include "foundation/Enums.h"

namespace tempest {

// The most fights of one run (--fights N, times the pairs of --all-pairs).
inline constexpr int kMaxSimulatedFights = 1'000'000;
inline constexpr int kAllPairs = 15 * 15;

struct SimulationOptions {
  int fights = 10;
  Difficulty difficulty = Difficulty::easy;
  Difficulty autopilotDifficulty = Difficulty::hard;
  std::optional<CharacterIDs> player, enemy;  // drawn per fight when absent
  bool allPairs = false;
  std::uint64_t seed = 1;
  bool json = false;
  double drawAfterSec = kDrawAfterSec;  // shorter in tests
  // Worker processes; 1 runs every fight in this process. The command's default is
  // OnlineCores(). Without fork() (non-POSIX builds) the fights always run here.
  int jobs = 1;
  // Test hook: the worker process given fight `atFight` (counted from 0) ends
  // instead of running it, by exiting with exitStatus, or by SIGKILL when
  // exitStatus < 0.
  struct WorkerFault {
    int atFight = -1;
    int exitStatus = -1;
  } testWorkerFault;
};

// The processor cores online, at least 1.
int OnlineCores();

struct SimulationRow {
  std::string label;  // "all" or "player vs enemy"
  int fights = 0;
  int playerWins = 0, enemyWins = 0, draws = 0;
  double totalSeconds = 0;
  std::int64_t hitsByPlayer = 0, hitsByEnemy = 0;
  int koMelee = 0, koBlast = 0, koBeam = 0;
  double averageSeconds() const { return fights ? totalSeconds / fights : 0.0; }
  void add(const FightResult& r);
};

struct SimulationReport {
  std::vector<SimulationRow> rows;  // one per pair with --all-pairs, then the total
  SimulationRow total;
  // Set when the fights could not run (a missing or bad asset), or a worker process
  // died or failed: one line naming what happened and the fights (counted from 1)
  // that did not finish. The rows are then incomplete.
  std::string failure;
  bool ok() const { return failure.empty(); }
};

// Runs the fights; `progress(done, all)` in this process after each one ends, in the
// order they end. Needs no engine running in this process.
SimulationReport RunSimulation(const SimulationOptions& options,
                               const std::function<void(int, int)>& progress = {});

void PrintTable(const SimulationOptions& options, const SimulationReport& report, std::ostream& out);
void PrintJson(const SimulationOptions& options, const SimulationReport& report, std::ostream& out);

struct SimulationParse {
  SimulationOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};
// The arguments after the word "simulate".
SimulationParse ParseSimulateCommand(const std::vector<std::string>& arguments);

// The whole command: parse, run (a progress bar on `err` when it is a terminal),
// print. Exit status 0; 1 when fights did not run or finish (one line on `err`,
// nothing on `out`); 2 for bad arguments.
int RunSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                       bool errIsTerminal);
// The same after parsing.
int RunSimulateCommand(const SimulationOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal);

extern const char* const kSimulateUsage;

}  // namespace tempest
