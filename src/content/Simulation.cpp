/*
 * Plays headless fights between the autopilot and the AI and totals their results. The command's
 * arguments become options, the options become pairings with one seed per fight, and each fight
 * gets a new engine that is stepped to a winner or the time limit. Its result is added to the
 * pairing's row and to a grand total, which are printed as a table or as JSON. The running fight
 * is reached through the CGame singleton, so its state must be read before the engine shuts down.
 * The replay code takes its state hash from here too.
 */
#include "content/Simulation.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <map>
#include <memory>
#include <variant>
#include <ostream>
#include <sstream>

#include "ai/Autopilot.h"
#include "content/FightScene.h"
#include "content/GameplayScreen.h"
#include "content/MemoryStore.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"
#include "shell/UIManager.h"

namespace tempest {

const char* const kSimulateUsage =
    R"(  simulate --fights N --difficulty D [--autopilot-difficulty D2]
           [--player X --enemy Y | --all-pairs] [--seed S] [--json]
                          AI-vs-AI fights, headless and unpaced: the autopilot
                          (at D2, default hard) plays the player's fighter against
                          the AI at D; prints wins, average length, hits and KOs
)";

namespace {

// Both ends are included, so all pairs means 15 * 15 = 225 pairings, each fighter against itself
// among them.
constexpr int kFirstFighter = 1, kLastFighter = 15;

// Neighbouring inputs come out far apart, so fights numbered 0, 1, 2 do not get similar seeds. The
// unsigned arithmetic wraps by design.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// Each byte is xored in before the multiplication, so the order of the data matters as well as its
// content.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void add(const T& v) {
    // Hashes the raw bytes of the value, so T must have no padding, and 0.0 and -0.0 give
    // different hashes although they compare equal.
    bytes(&v, sizeof v);
  }
};

// The order and the set of fields define the hash: adding, removing or moving one changes the
// result for the same fight, and hashes kept from before no longer compare equal. A missing body
// or animator is skipped without a mark.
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

  // The hit kind does not separate beams from blasts, so a skill hit counts as a beam if the
  // dealer's beam object is active at that moment, and as a blast otherwise. The last kind is
  // overwritten by each hit, which leaves the finishing one when the fight ends.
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
          // A string_view need not end in a zero byte, so the length is passed along with the
          // pointer.
          if (level != LogLevel::info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        })) {}
  // The sink is shared by the whole process, so the previous one comes back when the scope ends,
  // early returns included. Copying is disabled because a copy would restore it twice.
  ~QuietLog() { Log::setSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  LogSink previous_;
};


}  // namespace

// Returns 0 when there is no game. The player's fighter is hashed before the enemy's, so the same
// two states with sides swapped hash differently.
std::uint64_t FightStateHash() {
  const CGame* game = CSingleTons::sGame();
  if (!game) return 0;
  Fnv f;
  if (game->myCharacter) HashFighter(f, *game->myCharacter);
  if (game->theirCharacter) HashFighter(f, *game->theirCharacter);
  f.add(game->isGameOver);
  return f.h;
}

// Runs one fight from engine start to shutdown. The steps depend on their order: services and HUD
// first, then the choices in the profile, then the scene load, and only then the start of the
// match. If the fighters do not appear, an error is logged and the default result is returned.
FightResult SimulateFight(const SimulatedFight& fight) {
  FightResult result;
  EngineConfig config;
  config.headless = true;
  config.paced = false;
  config.seed = fight.seed;
  Engine engine(config);
  engine.setStore(std::make_unique<MemoryStore>());
  installFightScene(engine);
  GameObject& services = engine.scenes().keptScene().createObject("Services");
  UserManager& users = services.addComponent<UserManager>();
  services.addComponent<UIManager>();
  services.addComponent<SelectFighter>();
  // The battle HUD runs the fight's push contest and end sequence as in a played
  // fight; nothing draws it.
  BuildGameplayScreen(engine.scenes().keptScene());
  Autopilot& pilot = engine.scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = fight.autopilotDifficulty;
  engine.step();  // the profile manager starts (a fresh profile: no store)

  UserInformation& p = users.profiles;
  p.mSelectedMode.mode_id = Mode::versus;
  p.mSelectedMode.currDiff.difficulty_id = fight.difficulty;
  p.mPlayerChar = std::string(enumName(fight.player));
  p.mEnemyChar = std::string(enumName(fight.enemy));
  p.mSelectedItem.mList.clear();
  engine.scenes().loadScene(GameScenes::waiting_room);
  // The fighters are looked up only after these two frames, which give the scene load time to
  // create them.
  engine.stepFrames(2);
  CGame* game = CGame::Instance();
  if (!game || !game->myCharacter || !game->theirCharacter) {
    Log::error("simulate: the fight scene did not start");
    engine.shutdown();
    return result;
  }
  FightTally tally;
  // The tally is a local object registered by reference, so it has to be removed before this
  // function returns.
  FighterWatch::add(tally);
  game->Ready();
  // The opening charge runs outside the counted loop, so frames and seconds measure the fight only
  // from gameStarted onwards.
  engine.stepSeconds(Power::kOpeningChargeTime + 0.1);
  game->gameStarted = true;

  // Adding 0.5 before the cast rounds to the nearest frame. With a limit of 60 s and a frame time
  // of 0.02 s the sum is 3000.5, which becomes 3000; a quotient of 2999.999 would otherwise lose a
  // frame.
  const auto limit = static_cast<std::int64_t>(fight.drawAfterSec / engine.config().frameTime + 0.5);
  while (!game->isGameOver && result.frames < limit) {
    engine.step();
    ++result.frames;
  }
  result.seconds = static_cast<double>(result.frames) * engine.config().frameTime;
  FighterWatch::remove(tally);

  Character* me = game->myCharacter.get();
  Character* them = game->theirCharacter.get();
  // When the time limit ends the loop, winner and knockout keep their defaults.
  if (game->isGameOver && game->mWinner) {
    result.winner = game->mWinner == game->myCharacter ? Side::player : Side::enemy;
    // The knockout is the last hit on the loser, so a win for the player reads what landed on the
    // enemy.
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
  // Taken before shutdown, while the game and its fighters can still be reached.
  result.stateHash = FightStateHash();
  engine.shutdown();
  return result;
}

// A fight lands in exactly one of wins, losses or draws, so the three add up to fights. A result
// without a knockout adds to none of the KO counts.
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

// Runs the fights one after another and calls progress, if set, after each. A fight's seed depends
// on the options' seed and its running number, so the same options give the same seeds and
// pairings.
SimulationReport RunSimulation(const SimulationOptions& options, const std::function<void(int, int)>& progress) {
  QuietLog quiet;
  SimulationReport report;
  report.total.label = "all";
  std::vector<std::pair<std::optional<CharacterIDs>, std::optional<CharacterIDs>>> pairs;
  if (options.allPairs) {
    for (int a = kFirstFighter; a <= kLastFighter; ++a)
      for (int b = kFirstFighter; b <= kLastFighter; ++b)
        pairs.emplace_back(static_cast<CharacterIDs>(a), static_cast<CharacterIDs>(b));
  } else {
    // A side that was not named stays empty here and is drawn anew for each fight.
    pairs.emplace_back(options.player, options.enemy);
  }
  const int all = options.fights * static_cast<int>(pairs.size());
  int done = 0;
  for (const auto& [player, enemy] : pairs) {
    SimulationRow row;
    if (player && enemy) row.label = std::string(enumName(*player)) + " vs " + std::string(enumName(*enemy));
    else row.label = "all";
    for (int i = 0; i < options.fights; ++i) {
      SimulatedFight fight;
      // The number runs on across pairings instead of restarting. With seed 2 the sixth fight
      // mixes 2 * 1000003 + 5 = 2000011.
      fight.seed = Mix(options.seed * 1000003ull + static_cast<std::uint64_t>(done));
      // Fighters are drawn from a separate generator, so drawing them takes nothing from the
      // random source of the fight's engine.
      Random pick(fight.seed ^ 0xf17e5ull);
      // The + 1 is there because the upper bound is exclusive; without it the last fighter would
      // not be drawn. A named player uses up no draw, so the enemy then gets the first one.
      fight.player = player ? *player : static_cast<CharacterIDs>(pick.range(kFirstFighter, kLastFighter + 1));
      fight.enemy = enemy ? *enemy : static_cast<CharacterIDs>(pick.range(kFirstFighter, kLastFighter + 1));
      fight.difficulty = options.difficulty;
      fight.autopilotDifficulty = options.autopilotDifficulty;
      fight.drawAfterSec = options.drawAfterSec;
      const FightResult r = SimulateFight(fight);
      row.add(r);
      report.total.add(r);
      ++done;
      if (progress) progress(done, all);
    }
    if (options.allPairs) report.rows.push_back(row);
  }
  // With a single pairing the total is already the whole table, and PrintTable adds its closing
  // total line only for all pairs, so the numbers are not shown twice.
  if (!options.allPairs) report.rows.push_back(report.total);
  return report;
}

namespace {

// The column widths have to stay equal to those of the header in PrintTable. A row without fights
// shows averages of 0.0 instead of dividing by zero.
void PrintRow(const SimulationRow& r, std::ostream& out) {
  auto avg = [&](double total) { return r.fights ? total / r.fights : 0.0; };
  out << std::left << std::setw(32) << r.label << std::right << std::setw(7) << r.fights << std::setw(8)
      << r.playerWins << std::setw(8) << r.enemyWins << std::setw(7) << r.draws << std::fixed << std::setprecision(1)
      << std::setw(9) << r.averageSeconds() << std::setw(9) << avg(static_cast<double>(r.hitsByPlayer))
      << std::setw(9) << avg(static_cast<double>(r.hitsByEnemy)) << std::setw(7) << r.koMelee << std::setw(7)
      << r.koBlast << std::setw(7) << r.koBeam << "\n";
}

// The label is written without escaping, so it must hold no quotes or backslashes; the ones built
// here are enum names joined by " vs ", or "all". The fixed format and precision stay set on the
// stream afterwards.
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

// The total is written even when it equals the only row, so a reader of the JSON finds it under
// the same key in both modes.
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

// Succeeds only if the whole text is a number: "12" passes, while "12x" stops at the x and fails,
// as do an empty text and one with a leading space. On failure `out` may already have changed, as
// "12x" stores 12, so callers must go by the return value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A name the enum knows is still refused when its value lies outside the playable range.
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

// Reads the arguments from left to right and stops at the first error, so that is the one
// reported. A repeated option overwrites its earlier value.
SimulationParse ParseSimulateCommand(const std::vector<std::string>& arguments) {
  SimulationParse r;
  SimulationOptions& o = r.options;
  bool fightsGiven = false, difficultyGiven = false;
  for (std::size_t i = 0; i < arguments.size() && r.ok(); ++i) {
    // This reference stays on the option's name after value() has moved i to the option's value,
    // so the comparisons and messages below still see the name.
    const std::string& a = arguments[i];
    auto value = [&]() -> std::optional<std::string> {
      // A following word that starts with two dashes is taken as the next option: "--seed --json"
      // reports that --seed needs a value.
      if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
        r.error = a + " needs a value";
        return std::nullopt;
      }
      return arguments[++i];
    };
    if (a == "--fights") {
      if (auto v = value()) {
        if (!ParseNumber(*v, o.fights) || o.fights < 1) r.error = "--fights needs a number of fights, not '" + *v + "'";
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
        if (!ParseNumber(*v, o.seed)) r.error = "--seed needs a number, not '" + *v + "'";
    } else if (a == "--json") {
      o.json = true;
    } else {
      r.error = "simulate does not know '" + a + "'";
    }
  }
  // The checks for required and conflicting options come after this return, so they do not replace
  // a more specific error.
  if (!r.ok()) return r;
  if (!fightsGiven) r.error = "simulate needs --fights N";
  else if (!difficultyGiven) r.error = "simulate needs --difficulty easy|medium|hard|hell";
  else if (o.allPairs && (o.player || o.enemy)) r.error = "--all-pairs takes no --player or --enemy";
  return r;
}

// Returns 2 for arguments it cannot use and 0 once the report is printed. The report goes to `out`
// and the progress bar to `err`, which keeps redirected JSON free of the bar.
int RunSimulateCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                       bool errIsTerminal) {
  const SimulationParse parsed = ParseSimulateCommand(arguments);
  if (!parsed.ok()) {
    err << "tempest: " << parsed.error << " (see --help)\n";
    return 2;
  }
  std::function<void(int, int)> progress;
  if (errIsTerminal) {
    progress = [&err](int done, int all) {
      constexpr int kWidth = 40;
      // With 30 of 120 fights done, 30 * 40 / 120 = 10 cells are filled and 30 are dots. The
      // carriage return redraws the bar in place, and the last call erases the line before the
      // report is printed.
      const int filled = all ? done * kWidth / all : kWidth;
      err << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
          << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] " << done << "/" << all
          << (done == all ? "\r\033[K" : "") << std::flush;
    };
  }
  const SimulationReport report = RunSimulation(parsed.options, progress);
  if (parsed.options.json) PrintJson(parsed.options, report, out);
  else PrintTable(parsed.options, report, out);
  return 0;
}

}  // namespace tempest
