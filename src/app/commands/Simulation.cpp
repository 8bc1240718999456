#include "app/commands/Simulation.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>
#include <type_traits>
#include <variant>

#if defined(__unix__) || defined(__APPLE__)
#define TEMPEST_SIMULATION_FORKS 1
#include <climits>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#define TEMPEST_SIMULATION_FORKS 0
#endif

#include "ai/Autopilot.h"
#include "content/fight/FightScene.h"
#include "app/harness/HeadlessFight.h"
#include "platform/storage/MemoryStore.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/animation/Animator.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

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

constexpr int kFirstFighter = 1, kLastFighter = 15;

std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
};

void HashFighter(Fnv& f, const Character& c) {
  const Vec3 p = c.GetPosition();
  f.add(p.x);
  f.add(p.y);
  if (c.mRig) {
    const Vec2 v = c.mRig->velocity();
    f.add(v.x);
    f.add(v.y);
  }
  f.add(c.hitpoint);
  f.add(c.Ki());
  const AnimationController& a = c.animationController;
  const bool flags[] = {a.isAttacking, a.isBlocking, a.isPower,   a.isSkill,      a.isUltimate, a.isHitted,
                        a.isStunned,   a.isDie,      a.isDead,    a.isFlashCombo, c.isKicking};
  f.bytes(flags, sizeof flags);
  f.add(a.flying);
  if (c.mAnimator) {
    const std::string_view state = c.mAnimator->currentStateName();
    f.bytes(state.data(), state.size());
  }
}

// Counts the hits of a fight and remembers what landed last on each fighter.
class FightTally : public FighterWatcher {
 public:
  std::int32_t hitsOnPlayer = 0, hitsOnEnemy = 0;
  KnockOut lastOnPlayer = KnockOut::none, lastOnEnemy = KnockOut::none;

  void OnHitTaken(Character& victim, HitKind kind, std::int32_t /*damage*/) override {
    const CGame* game = CSingleTons::sGame();
    if (!game) return;
    const bool onPlayer = &victim == game->myCharacter.get();
    const Character* dealer = onPlayer ? game->theirCharacter.get() : game->myCharacter.get();
    KnockOut how = KnockOut::melee;
    if (kind == HitKind::skill) {
      const bool beamLive = dealer && dealer->mBeamObj && dealer->mBeamObj->gameObject().activeInHierarchy();
      how = beamLive ? KnockOut::beam : KnockOut::blast;
    }
    (onPlayer ? hitsOnPlayer : hitsOnEnemy) += 1;
    (onPlayer ? lastOnPlayer : lastOnEnemy) = how;
  }
};

// Informational lines (scene loads) would drown the table; warnings still show.
class QuietLog {
 public:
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

std::uint64_t FightStateHash() {
  const CGame* game = CSingleTons::sGame();
  if (!game) return 0;
  Fnv f;
  if (game->myCharacter) HashFighter(f, *game->myCharacter);
  if (game->theirCharacter) HashFighter(f, *game->theirCharacter);
  f.add(game->isGameOver);
  return f.h;
}

FightResult SimulateFight(const SimulatedFight& fight) {
  FightResult result;
  EngineConfig config;
  config.headless = true;
  config.paced = false;
  config.seed = fight.seed;
  Engine engine(config);
  engine.setStore(std::make_unique<MemoryStore>());
  installFightScene(engine);
  // The whole HUD (nothing draws it): it runs the push contest and the end sequence.
  UserManager& users = installFightManagers(engine, true);
  Autopilot& pilot = engine.scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = fight.autopilotDifficulty;
  CGame* game = loadVersusFight(engine, users, enumName(fight.player), enumName(fight.enemy), fight.difficulty);
  if (!game) {
    engine.shutdown();
    return result;
  }
  FightTally tally;
  FighterWatch::add(tally);
  game->Ready();
  engine.stepSeconds(Power::kOpeningChargeTime + 0.1);
  game->gameStarted = true;

  const auto limit = static_cast<std::int64_t>(fight.drawAfterSec / engine.config().frameTime + 0.5);
  while (!game->isGameOver && result.frames < limit) {
    engine.step();
    ++result.frames;
  }
  result.seconds = static_cast<double>(result.frames) * engine.config().frameTime;
  FighterWatch::remove(tally);

  Character* me = game->myCharacter.get();
  Character* them = game->theirCharacter.get();
  if (game->isGameOver && game->mWinner) {
    result.winner = game->mWinner == game->myCharacter ? Side::player : Side::enemy;
    result.knockOut = result.winner == Side::player ? tally.lastOnEnemy : tally.lastOnPlayer;
  }
  result.hitsByPlayer = tally.hitsOnEnemy;
  result.hitsByEnemy = tally.hitsOnPlayer;
  if (me) {
    result.hitpointPlayer = me->hitpoint;
    result.kiPlayer = me->Ki();
  }
  if (them) {
    result.hitpointEnemy = them->hitpoint;
    result.kiEnemy = them->Ki();
  }
  result.stateHash = FightStateHash();
  engine.shutdown();
  return result;
}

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
      fight.seed = Mix(options.seed * 1000003ull + static_cast<std::uint64_t>(fights.size()));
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

// "fights 3, 7-9 of 20" (counted from 1) for indices counted from 0, ascending.
std::string NameFights(const std::vector<std::size_t>& indices, std::size_t all) {
  std::string text = indices.size() == 1 ? "fight " : "fights ";
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    if (i) text += ", ";
    text += std::to_string(indices[i] + 1);
    if (j > i) text += "-" + std::to_string(indices[j] + 1);
    i = j + 1;
  }
  return text + " of " + std::to_string(all);
}

#if TEMPEST_SIMULATION_FORKS

// One finished fight as it crosses the pipe from a worker: a fixed-size record
// (both ends are the same binary) well under PIPE_BUF, so every write is atomic.
struct WireResult {
  std::int64_t index = -1;
  FightResult result;
};
static_assert(std::is_trivially_copyable_v<WireResult>);
static_assert(sizeof(WireResult) <= PIPE_BUF);

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// False at the end of the stream or on an error before `size` bytes arrived.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A worker process: reads fight indices from `commands` until the parent closes it,
// runs each fight and writes its result to `results`. Never returns into the
// caller's code (this is a copy of the parent's process).
[[noreturn]] void WorkerMain(int commands, int results, const std::vector<SimulatedFight>& fights,
                             const SimulationOptions::WorkerFault& fault) {
  std::signal(SIGPIPE, SIG_DFL);  // the parent is gone: stop
  int status = 0;
  try {
    std::int64_t index = -1;
    while (ReadAll(commands, &index, sizeof index)) {
      if (index < 0 || static_cast<std::size_t>(index) >= fights.size()) {
        status = 6;
        break;
      }
      if (index == fault.atFight) {
        if (fault.exitStatus < 0) std::raise(SIGKILL);
        ::_exit(fault.exitStatus);
      }
      WireResult wire;
      wire.index = index;
      wire.result = SimulateFight(fights[static_cast<std::size_t>(index)]);
      if (!WriteAll(results, &wire, sizeof wire)) {
        status = 5;
        break;
      }
    }
  } catch (...) {
    status = 4;
  }
  ::_exit(status);
}

std::string DescribeEnd(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = ::strsignal(sig);
    return "was killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "exited with status " + std::to_string(WEXITSTATUS(status));
  return "ended early";
}

// Runs the fights in up to `jobs` worker processes, handing each the next fight as
// it finishes one, so long fights do not hold the others up. Fills `results` and
// `finished` by index. Returns false when no worker could be started (the caller
// then runs the fights itself); a worker that fails sets `failure`, and the rest
// are stopped.
bool RunInWorkers(const std::vector<SimulatedFight>& fights, const SimulationOptions& options,
                  const std::function<void(int, int)>& progress, std::vector<FightResult>& results,
                  std::vector<bool>& finished, std::string& failure) {
  struct Worker {
    pid_t pid = -1;
    int commands = -1, results = -1;  // the parent's ends
    std::int64_t fight = -1;          // handed out and not yet back
    std::string pending;              // bytes of a record not complete yet
    bool killedByUs = false;
    int status = 0;
  };
  const std::size_t all = fights.size();
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(options.jobs, 1)), all);
  // A worker that died must not take this process with it when it is sent a fight.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::fflush(nullptr);  // nothing buffered is written twice

  std::vector<Worker> workers;
  workers.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    int commandPipe[2], resultPipe[2];
    if (::pipe(commandPipe) != 0) break;
    if (::pipe(resultPipe) != 0) {
      ::close(commandPipe[0]);
      ::close(commandPipe[1]);
      break;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      for (int fd : {commandPipe[0], commandPipe[1], resultPipe[0], resultPipe[1]}) ::close(fd);
      break;
    }
    if (pid == 0) {
      // Only the worker itself may hold its result pipe, or its death would not
      // reach the parent as the end of that pipe.
      for (Worker& w : workers) {
        Close(w.commands);
        Close(w.results);
      }
      ::close(commandPipe[1]);
      ::close(resultPipe[0]);
      WorkerMain(commandPipe[0], resultPipe[1], fights, options.testWorkerFault);
    }
    ::close(commandPipe[0]);
    ::close(resultPipe[1]);
    Worker& w = workers.emplace_back();
    w.pid = pid;
    w.commands = commandPipe[1];
    w.results = resultPipe[0];
  }
  if (workers.empty()) {
    ::sigaction(SIGPIPE, &previous, nullptr);
    Log::warning("simulate: could not start worker processes; running the fights in this process");
    return false;
  }
  if (workers.size() < count)
    Log::warning("simulate: started " + std::to_string(workers.size()) + " of " + std::to_string(count) +
                 " worker processes");

  std::size_t next = 0;
  int done = 0;
  bool stopping = false;
  Worker* firstFailed = nullptr;
  auto handOut = [&](Worker& w) {
    if (stopping || next >= all) {
      w.fight = -1;
      Close(w.commands);
      return;
    }
    w.fight = static_cast<std::int64_t>(next++);
    // A failed write shows up as the end of the worker's result pipe.
    WriteAll(w.commands, &w.fight, sizeof w.fight);
  };
  auto stopAll = [&](Worker& failed) {
    if (!firstFailed) firstFailed = &failed;
    stopping = true;
    for (Worker& w : workers) {
      Close(w.commands);
      if (&w != &failed && w.results >= 0) {
        ::kill(w.pid, SIGKILL);
        w.killedByUs = true;
      }
    }
  };
  for (Worker& w : workers) handOut(w);

  std::vector<pollfd> polled;
  std::vector<Worker*> polledWorker;
  char buffer[4096];
  for (;;) {
    polled.clear();
    polledWorker.clear();
    for (Worker& w : workers)
      if (w.results >= 0) {
        polled.push_back({w.results, POLLIN, 0});
        polledWorker.push_back(&w);
      }
    if (polled.empty()) break;
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      failure = std::string("waiting for the worker processes failed: ") + std::strerror(errno);
      stopAll(*polledWorker.front());
      for (Worker* w : polledWorker) Close(w->results);
      break;
    }
    for (std::size_t p = 0; p < polled.size(); ++p) {
      if (polled[p].revents == 0) continue;
      Worker& w = *polledWorker[p];
      const ssize_t n = ::read(w.results, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {  // the worker is gone (or its pipe broke)
        Close(w.results);
        if (w.fight >= 0 && !w.killedByUs) stopAll(w);
        continue;
      }
      w.pending.append(buffer, static_cast<std::size_t>(n));
      while (w.pending.size() >= sizeof(WireResult)) {
        WireResult wire;
        std::memcpy(&wire, w.pending.data(), sizeof wire);
        w.pending.erase(0, sizeof wire);
        if (wire.index != w.fight) {  // not what it was given: trust nothing from it
          if (failure.empty()) failure = "a worker process sent the result of a fight it was not given";
          ::kill(w.pid, SIGKILL);
          Close(w.results);
          stopAll(w);
          break;
        }
        const auto index = static_cast<std::size_t>(wire.index);
        results[index] = wire.result;
        finished[index] = true;
        ++done;
        if (progress && !stopping) progress(done, static_cast<int>(all));
        handOut(w);
      }
    }
  }

  for (Worker& w : workers) {
    Close(w.commands);
    int status = 0;
    pid_t r;
    do r = ::waitpid(w.pid, &status, 0);
    while (r < 0 && errno == EINTR);
    w.status = r == w.pid ? status : 0;
    const bool clean = WIFEXITED(w.status) && WEXITSTATUS(w.status) == 0;
    if (!clean && !w.killedByUs && !firstFailed) firstFailed = &w;
  }
  ::sigaction(SIGPIPE, &previous, nullptr);

  if (firstFailed && failure.empty()) {
    failure = "a worker process " + DescribeEnd(firstFailed->status);
    if (firstFailed->fight >= 0) failure += " during fight " + std::to_string(firstFailed->fight + 1);
  }
  if (!failure.empty()) {
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < all; ++i)
      if (!finished[i]) missing.push_back(i);
    if (missing.empty()) failure += "; all fights finished, but the results are not trusted";
    else failure += "; " + NameFights(missing, all) + " did not finish";
  }
  return true;
}

#endif

}  // namespace

int OnlineCores() {
#if TEMPEST_SIMULATION_FORKS
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  if (n > 0) return static_cast<int>(std::min<long>(n, 1 << 16));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

SimulationReport RunSimulation(const SimulationOptions& options, const std::function<void(int, int)>& progress) {
  QuietLog quiet;
  const std::vector<FightPair> pairs = Pairs(options);
  const std::vector<SimulatedFight> fights = PlanFights(options, pairs);
  std::vector<FightResult> results(fights.size());
  std::vector<bool> finished(fights.size(), false);
  SimulationReport report;
  bool ran = false;
#if TEMPEST_SIMULATION_FORKS
  if (options.jobs > 1 && fights.size() > 1)
    ran = RunInWorkers(fights, options, progress, results, finished, report.failure);
#endif
  if (!ran) {
    for (std::size_t i = 0; i < fights.size(); ++i) {
      results[i] = SimulateFight(fights[i]);
      finished[i] = true;
      if (progress) progress(static_cast<int>(i + 1), static_cast<int>(fights.size()));
    }
  }

  // In index order, whatever order the fights ended in: the sums come out the same.
  report.total.label = "all";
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
  if (!options.allPairs) report.rows.push_back(report.total);
  return report;
}

namespace {

void PrintRow(const SimulationRow& r, std::ostream& out) {
  auto avg = [&](double total) { return r.fights ? total / r.fights : 0.0; };
  out << std::left << std::setw(32) << r.label << std::right << std::setw(7) << r.fights << std::setw(8)
      << r.playerWins << std::setw(8) << r.enemyWins << std::setw(7) << r.draws << std::fixed << std::setprecision(1)
      << std::setw(9) << r.averageSeconds() << std::setw(9) << avg(static_cast<double>(r.hitsByPlayer))
      << std::setw(9) << avg(static_cast<double>(r.hitsByEnemy)) << std::setw(7) << r.koMelee << std::setw(7)
      << r.koBlast << std::setw(7) << r.koBeam << "\n";
}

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
  if (o.allPairs) PrintRow(report.total, out);
  out.flush();
}

void PrintJson(const SimulationOptions& o, const SimulationReport& report, std::ostream& out) {
  out << "{\"difficulty\":\"" << enumName(o.difficulty) << "\",\"autopilotDifficulty\":\""
      << enumName(o.autopilotDifficulty) << "\",\"seed\":" << o.seed << ",\"drawAfterSeconds\":" << o.drawAfterSec
      << ",\"rows\":[";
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
  if (!id || static_cast<int>(*id) < kFirstFighter || static_cast<int>(*id) > kLastFighter) return std::nullopt;
  return id;
}

std::optional<Difficulty> Level(const std::string& name) {
  const auto d = parseEnum<Difficulty>(name);
  if (!d || *d == Difficulty::none) return std::nullopt;
  return d;
}

}  // namespace

SimulationParse ParseSimulateCommand(const std::vector<std::string>& arguments) {
  SimulationParse r;
  SimulationOptions& o = r.options;
  bool fightsGiven = false, difficultyGiven = false, jobsGiven = false;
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
  if (!fightsGiven) r.error = "simulate needs --fights N";
  else if (!difficultyGiven) r.error = "simulate needs --difficulty easy|medium|hard|hell";
  else if (o.allPairs && (o.player || o.enemy)) r.error = "--all-pairs takes no --player or --enemy";
  // Every fight is planned and its result kept until the sums: bound the lot.
  else if (o.fights > kMaxSimulatedFights / (o.allPairs ? kAllPairs : 1))
    r.error = "--fights may be at most " + std::to_string(kMaxSimulatedFights / (o.allPairs ? kAllPairs : 1)) +
              (o.allPairs ? " with --all-pairs (" + std::to_string(kAllPairs) + " pairs)" : std::string());
  if (!jobsGiven) o.jobs = OnlineCores();
  return r;
}

int RunSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                       bool errIsTerminal) {
  const SimulationParse parsed = ParseSimulateCommand(arguments);
  if (!parsed.ok()) {
    err << "tempest: " << parsed.error << " (see --help)\n";
    return 2;
  }
  return RunSimulateCommand(parsed.options, out, err, errIsTerminal);
}

int RunSimulateCommand(const SimulationOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  std::function<void(int, int)> progress;
  if (errIsTerminal) {
    progress = [&err](int done, int all) {
      constexpr int kWidth = 40;
      const int filled = all ? done * kWidth / all : kWidth;
      err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << all
          << (done == all ? "\r\033[K" : "") << std::flush;
    };
  }
  const SimulationReport report = RunSimulation(options, progress);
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
