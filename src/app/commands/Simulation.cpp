/*
 * Runs batches of AI-vs-AI fights and prints their statistics. Arguments are parsed into options,
 * the options give a list of fighter pairs, and each pair gets the same number of planned fights.
 * The fights run in worker processes or, failing that, in this one. A fight's position in the plan
 * is the key that ties the steps together: it fixes the seed, the pair and the result slot, so the
 * sums are taken in the same order whichever fight ends first. The report then goes out as a table
 * or JSON, unless it carries a failure.
 */
#include "app/commands/Simulation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "app/CommandLine.h"
#include "content/fight/FightScene.h"
#include "platform/log/Log.h"
#include "platform/os/Process.h"
#include "platform/os/Random.h"
#include "platform/storage/Assets.h"

namespace tempest {

const char* const kSimulateUsage =
    R"(  simulate --fights N --difficulty D [--autopilot-difficulty D2]
           [--player X --enemy Y | --all-pairs] [--seed S] [--json] [--jobs J]
                          AI-vs-AI fights, headless and unpaced: the autopilot
                          (at D2, default hard) plays the player's fighter against
                          the AI at D; prints wins, average length, hits and KOs;
                          J worker processes (default: one per core), same output
)";

namespace {

// Both ends are included, so running all pairs gives 15 × 15 = 225 of them, with each fighter also
// meeting itself and each pairing played from both sides.
constexpr int kFirstFighter = 1, kLastFighter = 15;

// Scatters neighbouring inputs over 64 bits, so consecutive fight numbers get seeds that look
// unrelated. The sums and products wrap on purpose, and changing a constant would change the
// fights that a given seed stands for.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Informational lines (scene loads) would drown the table; warnings still show.
class QuietLog {
 public:
  // Swaps the sink in and keeps the old one for the destructor, so the quiet lasts exactly as long
  // as the object. Copying is ruled out because a copy would restore the old sink too early.
  QuietLog()
      : previous_(Log::setSink([](LogLevel level, std::string_view line) {
          if (level != LogLevel::info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        })) {}
  ~QuietLog() { Log::setSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  LogSink previous_;
};

}  // namespace

// Counts one finished fight. A winner on neither side is a draw, and the knock-out kind adds to at
// most one of the three counters, so those may sum to less than the number of fights.
void SimulationRow::add(const FightResult& r) {
  ++fights;
  if (r.winner == Side::player) ++playerWins;
  else if (r.winner == Side::enemy) ++enemyWins;
  else ++draws;
  totalSeconds += r.seconds;
  hitsByPlayer += r.hitsByPlayer;
  hitsByEnemy += r.hitsByEnemy;
  if (r.knockOut == KnockOut::melee) ++koMelee;
  if (r.knockOut == KnockOut::blast) ++koBlast;
  if (r.knockOut == KnockOut::beam) ++koBeam;
}

namespace {

using FightPair = std::pair<std::optional<CharacterIDs>, std::optional<CharacterIDs>>;

// Without all pairs the list has a single entry, and a side the user did not name stays empty in
// it, to be drawn anew for each fight.
std::vector<FightPair> Pairs(const SimulationOptions& options) {
  std::vector<FightPair> pairs;
  if (options.allPairs) {
    for (int a = kFirstFighter; a <= kLastFighter; ++a)
      for (int b = kFirstFighter; b <= kLastFighter; ++b)
        pairs.emplace_back(static_cast<CharacterIDs>(a), static_cast<CharacterIDs>(b));
  } else {
    pairs.emplace_back(options.player, options.enemy);
  }
  return pairs;
}

// Every fight of the run by its index; fight i belongs to pair i / options.fights.
std::vector<SimulatedFight> PlanFights(const SimulationOptions& options, const std::vector<FightPair>& pairs) {
  std::vector<SimulatedFight> fights;
  fights.reserve(static_cast<std::size_t>(options.fights) * pairs.size());
  for (const auto& [player, enemy] : pairs) {
    for (int i = 0; i < options.fights; ++i) {
      SimulatedFight fight;
      // Depends on nothing but the run's seed and the fight's position, here the number planned so
      // far: with seed 2, the fight at position 5 gets Mix(2000011). The worker count plays no
      // part, so the same options plan the same fights.
      fight.seed = Mix(options.seed * 1000003ull + static_cast<std::uint64_t>(fights.size()));
      // Has its own seed, different from the fight's. Only sides left open draw from it, the
      // player first: when the player is named, the enemy takes the first draw instead of the
      // second.
      Random pick(fight.seed ^ 0xf17e5ull);
      fight.player = player ? *player : static_cast<CharacterIDs>(pick.range(kFirstFighter, kLastFighter + 1));
      fight.enemy = enemy ? *enemy : static_cast<CharacterIDs>(pick.range(kFirstFighter, kLastFighter + 1));
      fight.difficulty = options.difficulty;
      fight.autopilotDifficulty = options.autopilotDifficulty;
      fight.drawAfterSec = options.drawAfterSec;
      fights.push_back(fight);
    }
  }
  return fights;
}

}  // namespace

int OnlineCores() { return onlineCores(); }

SimulationReport RunSimulation(const SimulationOptions& options, const std::function<void(int, int)>& progress) {
  // Lives until the function returns, so it covers the planning, the fights and the sums.
  QuietLog quiet;
  const std::vector<FightPair> pairs = Pairs(options);
  const std::vector<SimulatedFight> fights = PlanFights(options, pairs);
  // Results and the finished flags share the plan's numbering. The flag is what tells a real
  // result from a slot still holding its default value.
  std::vector<FightResult> results(fights.size());
  std::vector<bool> finished(fights.size(), false);
  SimulationReport report;
  // Without its assets a fight would only stand still until its draw time.
  report.failure = fightAssetProblem(*openAssets());
  if (!report.ok()) return report;
  bool ran = false;
  // A single job or a single fight gains nothing from workers and runs in the loop further down.
  if (options.jobs > 1 && fights.size() > 1) {
    WorkerProcessOptions pool;
    pool.workers = options.jobs;
    pool.jobNoun = "fight";
    pool.logName = "simulate";
    pool.testFault = {.atJob = options.testWorkerFault.atFight, .exitStatus = options.testWorkerFault.exitStatus};
    // A result crosses the pipe as its bytes: both ends are the same binary.
    static_assert(std::is_trivially_copyable_v<FightResult>);
    const WorkerProcessRun run = runInWorkerProcesses(
        fights.size(), pool,
        [&](std::size_t i) {
          // The job number is all that a worker needs to find its fight in the plan.
          const FightResult r = SimulateFight(fights[i]);
          std::string bytes(sizeof r, '\0');
          std::memcpy(bytes.data(), &r, sizeof r);
          return bytes;
        },
        [&](std::size_t done, std::size_t all) {
          if (progress) progress(static_cast<int>(done), static_cast<int>(all));
        });
    ran = run.started;
    if (!ran) Log::warning("simulate: could not start worker processes; running the fights in this process");
    // When no worker started, the condition skips this loop and the fights run below instead.
    for (std::size_t i = 0; ran && i < fights.size(); ++i) {
      const std::optional<std::string>& bytes = run.results[i];
      // A missing result, or one of the wrong size, leaves its fight unfinished. The sums then
      // pass over it instead of counting an empty result as a draw or a win.
      if (!bytes || bytes->size() != sizeof(FightResult)) continue;
      std::memcpy(&results[i], bytes->data(), sizeof(FightResult));
      finished[i] = true;
    }
    report.failure = run.failure;
  }
  if (!ran) {
    for (std::size_t i = 0; i < fights.size(); ++i) {
      results[i] = SimulateFight(fights[i]);
      finished[i] = true;
      // Counts from 1, so the last call reports done equal to the total, which is the signal for
      // the progress bar to clear itself.
      if (progress) progress(static_cast<int>(i + 1), static_cast<int>(fights.size()));
    }
  }

  // In index order, whatever order the fights ended in: the sums come out the same.
  report.total.label = "all";
  // Each pair owns one unbroken stretch of the plan: with 10 fights per pair, pair 2 covers fights
  // 20 to 29. This relies on the planner adding the fights pair by pair in this same order.
  const auto perPair = static_cast<std::size_t>(options.fights);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto& [player, enemy] = pairs[p];
    SimulationRow row;
    if (player && enemy) row.label = std::string(enumName(*player)) + " vs " + std::string(enumName(*enemy));
    else row.label = "all";
    for (std::size_t i = p * perPair; i < (p + 1) * perPair; ++i) {
      if (!finished[i]) continue;
      row.add(results[i]);
      report.total.add(results[i]);
    }
    if (options.allPairs) report.rows.push_back(row);
  }
  // With a single pair the total holds the same sums as its row would, so it serves as the only
  // row.
  if (!options.allPairs) report.rows.push_back(report.total);
  return report;
}

namespace {

void PrintRow(const SimulationRow& r, std::ostream& out) {
  // A row can be left with no finished fights; its averages then print as 0.0 instead of dividing
  // by zero.
  auto avg = [&](double total) { return r.fights ? total / r.fights : 0.0; };
  // The column widths repeat those of the heading in PrintTable, so both must change together or
  // the columns drift apart.
  out << std::left << std::setw(32) << r.label << std::right << std::setw(7) << r.fights << std::setw(8)
      << r.playerWins << std::setw(8) << r.enemyWins << std::setw(7) << r.draws << std::fixed << std::setprecision(1)
      << std::setw(9) << r.averageSeconds() << std::setw(9) << avg(static_cast<double>(r.hitsByPlayer))
      << std::setw(9) << avg(static_cast<double>(r.hitsByEnemy)) << std::setw(7) << r.koMelee << std::setw(7)
      << r.koBlast << std::setw(7) << r.koBeam << "\n";
}

// The label is written as it stands, so labels must stay free of quotes and backslashes. The
// number format set for the first average stays in force, which gives the two hit averages three
// decimals as well.
void JsonRow(const SimulationRow& r, std::ostream& out) {
  out << "{\"label\":\"" << r.label << "\",\"fights\":" << r.fights << ",\"playerWins\":" << r.playerWins
      << ",\"enemyWins\":" << r.enemyWins << ",\"draws\":" << r.draws << ",\"averageSeconds\":" << std::fixed
      << std::setprecision(3) << r.averageSeconds() << ",\"averageHitsByPlayer\":"
      << (r.fights ? static_cast<double>(r.hitsByPlayer) / r.fights : 0.0) << ",\"averageHitsByEnemy\":"
      << (r.fights ? static_cast<double>(r.hitsByEnemy) / r.fights : 0.0) << ",\"koMelee\":" << r.koMelee
      << ",\"koBlast\":" << r.koBlast << ",\"koBeam\":" << r.koBeam << "}";
}

}  // namespace

void PrintTable(const SimulationOptions& o, const SimulationReport& report, std::ostream& out) {
  out << "autopilot (player) at " << enumName(o.autopilotDifficulty) << " vs AI (enemy) at "
      << enumName(o.difficulty) << ", seed " << o.seed << "; a fight unfinished after " << o.drawAfterSec
      << " s is a draw\n";
  out << std::left << std::setw(32) << "fighters" << std::right << std::setw(7) << "fights" << std::setw(8)
      << "player" << std::setw(8) << "enemy" << std::setw(7) << "draws" << std::setw(9) << "avg s" << std::setw(9)
      << "hits P" << std::setw(9) << "hits E" << std::setw(7) << "KO mel" << std::setw(7) << "KO bla"
      << std::setw(7) << "KO bea" << "\n";
  for (const SimulationRow& r : report.rows) PrintRow(r, out);
  // In a run without all pairs the total is already the one row printed above, and a second copy
  // would only repeat it.
  if (o.allPairs) PrintRow(report.total, out);
  out.flush();
}

void PrintJson(const SimulationOptions& o, const SimulationReport& report, std::ostream& out) {
  out << "{\"difficulty\":\"" << enumName(o.difficulty) << "\",\"autopilotDifficulty\":\""
      << enumName(o.autopilotDifficulty) << "\",\"seed\":" << o.seed << ",\"drawAfterSeconds\":" << o.drawAfterSec
      << ",\"rows\":[";
  // The comma goes before each row but the first, so none trails. The total follows even when it
  // equals the only row, which gives readers the same fields in both modes.
  for (std::size_t i = 0; i < report.rows.size(); ++i) {
    if (i) out << ",";
    JsonRow(report.rows[i], out);
  }
  out << "],\"total\":";
  JsonRow(report.total, out);
  out << "}\n";
  out.flush();
}

namespace {

std::optional<CharacterIDs> Fighter(const std::string& name) {
  const auto id = parseEnum<CharacterIDs>(name);
  // A name may parse to an enum value outside the playable range, which is refused just like an
  // unknown name.
  if (!id || static_cast<int>(*id) < kFirstFighter || static_cast<int>(*id) > kLastFighter) return std::nullopt;
  return id;
}

std::optional<Difficulty> Level(const std::string& name) {
  const auto d = parseEnum<Difficulty>(name);
  // The enum has a value for no difficulty; it parses, but a fight cannot be asked for with it.
  if (!d || *d == Difficulty::none) return std::nullopt;
  return d;
}

}  // namespace

// Reads the flags in any order, then checks what they mean together. The caller must look at ok()
// before using the options, since a failed parse returns them half filled.
SimulationParse ParseSimulateCommand(const std::vector<std::string>& arguments) {
  SimulationParse r;
  SimulationOptions& o = r.options;
  bool fightsGiven = false, difficultyGiven = false, jobsGiven = false;
  // Stops at the first error, so the message names the first bad word and later ones cannot
  // overwrite it.
  for (std::size_t i = 0; i < arguments.size() && r.ok(); ++i) {
    const std::string& a = arguments[i];
    auto value = [&] { return takeFlagValue(arguments, i, r.error); };
    if (a == "--fights") {
      if (auto v = value()) {
        if (!parseNumber(*v, o.fights) || o.fights < 1) r.error = "--fights needs a number of fights, not '" + *v + "'";
        fightsGiven = true;
      }
    } else if (a == "--difficulty" || a == "--autopilot-difficulty") {
      if (auto v = value()) {
        const auto d = Level(*v);
        if (!d) r.error = a + " must be easy, medium, hard or hell, not '" + *v + "'";
        else (a == "--difficulty" ? o.difficulty : o.autopilotDifficulty) = *d;
        // Only the AI's own level is required, so giving the autopilot's level does not satisfy
        // the check below.
        difficultyGiven = difficultyGiven || a == "--difficulty";
      }
    } else if (a == "--player" || a == "--enemy") {
      if (auto v = value()) {
        const auto id = Fighter(*v);
        if (!id) r.error = "no fighter named '" + *v + "'";
        else (a == "--player" ? o.player : o.enemy) = id;
      }
    } else if (a == "--all-pairs") {
      o.allPairs = true;
    } else if (a == "--seed") {
      if (auto v = value())
        if (!parseNumber(*v, o.seed)) r.error = "--seed needs a number, not '" + *v + "'";
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--jobs") {
      if (auto v = value()) {
        if (!parseNumber(*v, o.jobs) || o.jobs < 1)
          r.error = "--jobs needs a number of worker processes, not '" + *v + "'";
        jobsGiven = true;
      }
    } else {
      r.error = "simulate does not know '" + a + "'";
    }
  }
  if (!r.ok()) return r;
  // These checks wait for the whole line because a later flag can still complete it. The upper
  // limit is divided by the number of pairs rather than the fights multiplied, so a huge count
  // cannot overflow before it is compared.
  if (!fightsGiven) r.error = "simulate needs --fights N";
  else if (!difficultyGiven) r.error = "simulate needs --difficulty easy|medium|hard|hell";
  else if (o.allPairs && (o.player || o.enemy)) r.error = "--all-pairs takes no --player or --enemy";
  // Every fight is planned and its result kept until the sums: bound the lot.
  else if (o.fights > kMaxSimulatedFights / (o.allPairs ? kAllPairs : 1))
    r.error = "--fights may be at most " + std::to_string(kMaxSimulatedFights / (o.allPairs ? kAllPairs : 1)) +
              (o.allPairs ? " with --all-pairs (" + std::to_string(kAllPairs) + " pairs)" : std::string());
  // The core count is looked up only when no worker count was given.
  if (!jobsGiven) o.jobs = OnlineCores();
  return r;
}

int RunSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                       bool errIsTerminal) {
  // Wrong usage gives status 2, apart from the 1 that a failed run returns.
  const SimulationParse parsed = ParseSimulateCommand(arguments);
  if (!parsed.ok()) {
    err << "tempest: " << parsed.error << " (see --help)\n";
    return 2;
  }
  return RunSimulateCommand(parsed.options, out, err, errIsTerminal);
}

int RunSimulateCommand(const SimulationOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  // Stays empty when errors do not go to a terminal; the simulation tests for that before each
  // call, so no bar ends up in a log file.
  std::function<void(int, int)> progress;
  if (errIsTerminal) {
    progress = [&err](int done, int all) {
      constexpr int kWidth = 40;
      // Whole-number division rounds down: 7 of 30 fights fill 7 × 40 / 30 = 9 of the 40 places. A
      // total of zero shows a full bar instead of dividing by it.
      const int filled = all ? done * kWidth / all : kWidth;
      // The carriage return redraws the bar over itself, and the last update wipes the line so the
      // results start on a clean one.
      err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << all
          << (done == all ? "\r\033[K" : "") << std::flush;
    };
  }
  const SimulationReport report = RunSimulation(options, progress);
  // A failed run prints no figures, even if some of its fights finished, so partial sums are not
  // mistaken for the full batch.
  if (!report.ok()) {
    if (errIsTerminal) err << "\r\033[K";  // no half-full bar left standing
    err << "tempest: simulate: " << report.failure << "\n" << std::flush;
    return 1;
  }
  if (options.json) PrintJson(options, report, out);
  else PrintTable(options, report, out);
  return 0;
}

}  // namespace tempest
