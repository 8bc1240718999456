/*
 * Turns command-line words into fight options and installs a component that plays fights from
 * them. That component is a small state machine advanced by Update: it writes the choices to the
 * profile, loads the scene, waits for both characters, watches the HUD's result counter, and then
 * either quits or waits for a request to go round again. The managers and the HUD live in the kept
 * scene, so the same HUD serves one fight after another. Arguments are checked in full before any
 * engine work starts.
 */
#include "app/commands/FightCommand.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "app/Command.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"
#include "content/fight/FightScene.h"
#include "content/fight/GameplayScreen.h"
#include "fighter/Character.h"
#include "foundation/InputAction.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/ModeTable.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest {

const char* const kFightUsage =
    R"(  fight --player NAME --enemy NAME --mode versus|arcade|survival|training|tournament
        --difficulty easy|medium|hard|hell [--boosters dame,hitpoint,ki] [--seed N]
                          play one fight (NAME: a fighter, e.g. tarvo, pemdo, zorvak;
                          --enemy randomchar or left out: a random one)
)";

namespace {

// The range of ids that can be fought with, both ends included. Enum members outside it, such as
// randomchar, may parse as names but are refused by playable.
constexpr int kFirstFighter = 1, kLastFighter = 15;

std::string fighterNames() {
  std::string names;
  for (int id = kFirstFighter; id <= kLastFighter; ++id) {
    if (!names.empty()) names += ", ";
    names += enumName(static_cast<CharacterIDs>(id));
  }
  return names;
}

bool playable(const std::string& name) {
  const auto id = parseEnum<CharacterIDs>(name);
  return id && static_cast<int>(*id) >= kFirstFighter && static_cast<int>(*id) <= kLastFighter;
}

// Draws one name of `pool` at random and removes it.
std::string draw(std::vector<std::string>& pool) {
  // The upper bound has to be exclusive for the index to be valid: a pool of 14 names needs a
  // result from 0 to 13. The pool must not be empty.
  const int i = Engine::current().random().range(0, static_cast<int>(pool.size()));
  std::string name = pool[static_cast<std::size_t>(i)];
  pool.erase(pool.begin() + i);
  return name;
}

// Drives the fights of the command: sets each one up, starts it, reports its end.
class FightSession : public ComponentOf<FightSession, CSingleTons> {
 public:
  FightOptions options;
  bool quitWhenDone = true;
  bool offerAgain = true;
  std::ostream* out = nullptr;
  Ref<GamePlay> hud;  // the gameplay screen (hidden between fights)

  void Update() override;

 private:
  enum class Phase { setUp, loading, running, ended };
  bool WriteChoices();
  void Report();

  Phase phase_ = Phase::setUp;
  // The HUD's result counter as last handled; a higher value there means that a fight has ended
  // since.
  std::int32_t resultsSeen_ = 0;
  // Start marks in game time, unscaled time and frames. All three are needed because game time
  // stops in a pause while the other two go on.
  double fightStart_ = 0, fightStartUnscaled_ = 0;
  std::int64_t fightStartFrame_ = 0;
  bool tapped_ = false;  // the fight-again tap target was tapped
};

// Fills the profile from the options and saves it, drawing random enemies on the way. It runs anew
// for each fight, so a fight played again gets a new random enemy or survival order. Returns
// false, with nothing written, when there is no profile manager.
bool FightSession::WriteChoices() {
  UserManager* users = sUserManager();
  if (!users) {
    Log::error("fight: no profile manager");
    return false;
  }
  // The choices and boosters of one fight are saved as one commit.
  StoreBatch batch(Engine::current().store());
  UserInformation& p = users->profiles;
  // The mode screen's record of this mode at this difficulty (its reward too).
  p.mSelectedMode = ModeRecord(options.mode, options.difficulty);
  if (options.mode == Mode::tournament) p.mDiffCurrentTournament = options.difficulty;

  // The fighter pool of fighter selection, without the player's fighter.
  std::vector<std::string> pool;
  // The pool is built in id order, so the draws depend only on the engine's random source: the
  // same seed and the same earlier draws give the same enemies.
  for (int id = kFirstFighter; id <= kLastFighter; ++id) pool.emplace_back(enumName(static_cast<CharacterIDs>(id)));
  // Taking the player out leaves 14 of the 15 names, so a drawn enemy is never the player's own
  // fighter. An enemy named in the options is not checked against the player, which allows a
  // mirror match.
  std::erase(pool, options.player);
  p.mPlayerChar = options.player;
  const bool randomEnemy = options.enemy.empty() || options.enemy == enumName(CharacterIDs::randomchar);
  if (options.mode == Mode::survival) {
    SelectFighter* select = sSelectFighter();
    std::vector<std::string> order;
    while (!pool.empty()) order.push_back(draw(pool));
    // The first enemy is also the first entry of the order handed to the selection; the list holds
    // all the opponents, not just those still to come.
    p.mEnemyChar = order.front();
    if (select) select->random_List_Survival = order;
  } else {
    p.mEnemyChar = randomEnemy ? draw(pool) : options.enemy;
  }

  // The profile may still hold the boosters of an earlier fight, so the list is emptied even when
  // none are chosen. Training leaves it empty whatever the options say.
  p.mSelectedItem.mList.clear();
  if (options.mode != Mode::training)
    for (Booster_Items b : options.boosters) users->SetItemSelected(b);
  users->SaveData();
  batch.commit();

  std::ostringstream line;
  line << "fight: " << p.mPlayerChar << " vs ";
  if (options.mode == Mode::survival) line << "every other fighter in turn";
  else line << p.mEnemyChar;
  line << " (" << enumName(options.mode) << ", " << enumName(options.difficulty) << ")";
  if (out) *out << line.str() << std::endl;
  return true;
}

// Prefers the game's own winner, which also tells the player's side from the enemy's by comparing
// with myCharacter. Without one it falls back to the HUD's winnerID and prints the name alone.
void FightSession::Report() {
  CGame* game = sGame();
  if (!out) return;
  if (game && game->mWinner) {
    const bool player = game->mWinner == game->myCharacter;
    *out << "winner: " << (player ? "player " : "enemy ") << enumName(game->mWinner->mID) << "\n";
  } else if (hud) {
    *out << "winner: " << enumName(hud->winnerID) << "\n";
  }
  if (game && options.mode == Mode::survival) *out << "survival round: " << game->roundSurvival << "\n";
  out->flush();
}

// Handles one phase per call, and a phase change takes effect on the next call. The cycle is
// setUp, loading, running, ended, and from ended back to setUp only when another fight is offered
// and asked for.
void FightSession::Update() {
  switch (phase_) {
    case Phase::setUp:
      if (!WriteChoices()) {
        Engine::current().requestQuit();
        return;
      }
      if (SoundManager* sound = sSoundManager()) {
        sound->UpdateSound();
        sound->StopBGMusic();
      }
      Engine::current().scenes().loadScene(GameScenes::waiting_room);
      phase_ = Phase::loading;
      return;
    case Phase::loading: {
      CGame* game = sGame();
      // Loading may take several frames; until the game and both its characters exist, each call
      // returns and tries again.
      if (!game || !game->myCharacter || !game->theirCharacter) return;
      // The loading screen's tap: the HUD is shown and the ready/go sequence runs.
      if (hud) {
        hud->gameObject().setActive(true);
        // The counter carries over from earlier fights on the same HUD, so its present value
        // becomes the baseline. With a baseline of 2, only a count of 3 or more ends this fight.
        resultsSeen_ = hud->resultsDone;
        hud->ReadyGoEffect();
      }
      fightStart_ = Time::time();
      fightStartUnscaled_ = Time::unscaledTime();
      fightStartFrame_ = Time::frameCount();
      phase_ = Phase::running;
      return;
    }
    case Phase::running:
      // A result is looked for before the time limits, so a fight that ends on the very frame a
      // limit is passed still reports its winner.
      if (hud && hud->resultsDone > resultsSeen_) {
        resultsSeen_ = hud->resultsDone;
        Report();
        if (quitWhenDone) {
          Engine::current().requestQuit();
        } else if (GameObject* again = offerAgain ? hud->gameObject().find("btnFightAgain") : nullptr) {
          again->setActive(true);
          tapped_ = false;
          if (auto* button = again->getComponent<Button>()) {
            Ref<FightSession> self(this);
            // The button is the same object after every fight; without clearing it, each round
            // would add one more listener.
            button->onClick.removeAllListeners();
            // The listener only sets a flag, which the ended phase reads in Update. It holds a Ref
            // and tests it, since the button could outlive the session.
            button->onClick.addListener([self] {
              if (self) self->tapped_ = true;
            });
          }
        }
        phase_ = Phase::ended;
      } else if (quitWhenDone && Time::time() - fightStart_ > kHeadlessLimitSec) {
        if (out) *out << "no winner after " << kHeadlessLimitSec << " s of game time" << std::endl;
        Engine::current().requestQuit();
        phase_ = Phase::ended;
      } else if (quitWhenDone && (Time::unscaledTime() - fightStartUnscaled_ > kHeadlessLimitUnscaledSec ||
                                  Time::frameCount() - fightStartFrame_ > kHeadlessLimitFrames)) {
        // Game time stood still (a pause never undone).
        if (out)
          *out << "no winner after " << Time::frameCount() - fightStartFrame_ << " frames ("
               << Time::unscaledTime() - fightStartUnscaled_ << " s with the pauses)" << std::endl;
        Engine::current().requestQuit();
        phase_ = Phase::ended;
      }
      return;
    case Phase::ended:
      // A tap anywhere, or Enter (the confirm action), starts the next fight.
      if (!quitWhenDone && offerAgain && (tapped_ || (hud && hud->controls.pressed(InputAction::confirm)))) {
        tapped_ = false;
        if (hud) {
          // The target and then the whole HUD are hidden again before the next set-up; the loading
          // phase shows the HUD once the new characters exist.
          if (GameObject* again = hud->gameObject().find("btnFightAgain")) again->setActive(false);
          hud->gameObject().setActive(false);
        }
        phase_ = Phase::setUp;
      }
      return;
  }
}

}  // namespace

// Reads the words from left to right and stops at the first error, then checks what is required,
// so the caller gets one message at a time. When error is set, options may be only partly filled.
FightParse ParseFightCommand(const std::vector<std::string>& arguments) {
  FightParse r;
  FightOptions& o = r.options;
  // Mode and difficulty have defaults in FightOptions, so their values cannot show whether the
  // user gave them; these flags can.
  bool modeGiven = false, difficultyGiven = false, enemyGiven = false;
  for (std::size_t i = 0; i < arguments.size() && r.ok(); ++i) {
    const std::string& a = arguments[i];
    // The loop itself moves on by a single word, so takeFlagValue has to move i past the value, or
    // that value would be read as the next flag.
    auto value = [&] { return takeFlagValue(arguments, i, r.error); };
    if (a == "--player") {
      if (auto v = value()) o.player = *v;
    } else if (a == "--enemy") {
      if (auto v = value()) {
        o.enemy = *v;
        enemyGiven = true;
      }
    } else if (a == "--mode") {
      if (auto v = value()) {
        const auto m = parseEnum<Mode>(*v);
        if (!m || *m == Mode::none) r.error = "--mode must be versus, arcade, survival, training or tournament, not '" + *v + "'";
        else o.mode = *m;
        modeGiven = true;
      }
    } else if (a == "--difficulty") {
      if (auto v = value()) {
        const auto d = parseEnum<Difficulty>(*v);
        if (!d || *d == Difficulty::none) r.error = "--difficulty must be easy, medium, hard or hell, not '" + *v + "'";
        else o.difficulty = *d;
        difficultyGiven = true;
      }
    } else if (a == "--boosters") {
      if (auto v = value()) {
        std::stringstream list(*v);
        std::string name;
        // A repeated booster is kept once, in the order of first mention: "ki,dame,ki" gives ki,
        // dame. The first unknown name ends the list.
        while (r.ok() && std::getline(list, name, ',')) {
          const auto b = parseEnum<Booster_Items>(name);
          if (!b || *b == Booster_Items::none) r.error = "--boosters takes dame, hitpoint and ki, not '" + name + "'";
          else if (std::find(o.boosters.begin(), o.boosters.end(), *b) == o.boosters.end()) o.boosters.push_back(*b);
        }
      }
    } else {
      r.error = "fight does not know '" + a + "'";
    }
  }
  if (!r.ok()) return r;
  if (o.player.empty()) r.error = "fight needs --player NAME (one of " + fighterNames() + ")";
  else if (!playable(o.player)) r.error = "no fighter named '" + o.player + "' (the fighters: " + fighterNames() + ")";
  else if (!modeGiven) r.error = "fight needs --mode versus|arcade|survival|training|tournament";
  else if (!difficultyGiven) r.error = "fight needs --difficulty easy|medium|hard|hell";
  else if (enemyGiven && o.enemy != enumName(CharacterIDs::randomchar) && !playable(o.enemy))
    r.error = "no fighter named '" + o.enemy + "' (the fighters: " + fighterNames() + ", or randomchar)";
  return r;
}

// Only prepares objects; the fight starts when the session's Update first runs. The session keeps
// the address of `out`, so the stream must live as long as the session does.
void InstallFightCommand(Engine& engine, const FightOptions& options, bool quitWhenDone, std::ostream& out,
                         bool offerAgain) {
  installFightScene(engine);
  Scene& kept = engine.scenes().keptScene();
  GameObject& services = kept.createObject("Services");
  auto& users = services.addComponent<UserManager>();
  for (int id = kFirstFighter; id <= kLastFighter; ++id)
    users.mCharacterAvatarList.push_back({std::string(enumName(static_cast<CharacterIDs>(id)))});
  services.addComponent<UIManager>();
  services.addComponent<SelectFighter>();
  services.addComponent<SoundManager>();
  GamePlay& hud = BuildGameplayScreen(kept);
  auto& session = kept.createObject("FightCommand").addComponent<FightSession>();
  session.hud = &hud;
  session.options = options;
  session.quitWhenDone = quitWhenDone;
  session.offerAgain = offerAgain;
  session.out = &out;
}

int app::runFight(const Invocation& inv) {
  // A copy, because TakeFightExtras removes its own flags from the list. This must come first:
  // ParseFightCommand rejects every word it does not know.
  std::vector<std::string> arguments = inv.line.arguments;
  const FightExtras extras = TakeFightExtras(arguments);
  if (!extras.error.empty()) {
    inv.err << "tempest: " << extras.error << " (see --help)\n";
    return 2;
  }
  const FightParse parsed = ParseFightCommand(arguments);
  if (!parsed.ok()) {
    inv.err << "tempest: " << parsed.error << " (see --help)\n";
    return 2;
  }
  std::string error;
  // Tested before prepare and the game start, so a bad recording path is reported at once and not
  // after a fight has been played.
  if (extras.record && !CanWriteReplay(*extras.record, error)) {
    inv.err << "tempest: " << error << "\n";
    return 2;
  }
  Prepared prepared;
  if (const auto failed = prepare(inv, prepared, true)) return *failed;
  GameStart start;
  start.fight = parsed.options;
  if (extras.autopilot) start.autopilot = extras.autopilotDifficulty;
  start.record = extras.record;
  return runGame(inv, prepared, start);
}

}  // namespace tempest
