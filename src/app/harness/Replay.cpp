#include "app/harness/Replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "ai/Autopilot.h"
#include "app/CommandLine.h"
#include "app/harness/FightRunner.h"
#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/FileWriter.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

namespace tempest {

const char* const kReplayUsage =
    R"(  fight ... --autopilot [--autopilot-difficulty D]
                          the computer plays your fighter too (AI against AI)
  fight ... --record FILE  write the fight to FILE (seed, choices, your controls)
  replay FILE [--headless] play a recorded fight back and check that it ends the same
                          (you watch: your controls do not reach the fight)
)";

namespace {

using json = nlohmann::json;
constexpr const char* kFormat = "tempest-replay";

const char* AtName(ReplayOp::At at) {
  switch (at) {
    case ReplayOp::At::begin: return "begin";
    case ReplayOp::At::fixed: return "fixed";
    case ReplayOp::At::update: return "update";
    case ReplayOp::At::late: return "late";
  }
  return "update";
}

const char* KindName(ReplayOp::Kind k) {
  switch (k) {
    case ReplayOp::Kind::attack: return "attack";
    case ReplayOp::Kind::block: return "block";
    case ReplayOp::Kind::charge: return "charge";
    case ReplayOp::Kind::ki: return "ki";
    case ReplayOp::Kind::flashCombo: return "flashCombo";
    case ReplayOp::Kind::flying: return "flying";
    case ReplayOp::Kind::push: return "push";
    case ReplayOp::Kind::timeScale: return "timeScale";
    case ReplayOp::Kind::end: return "end";
  }
  return "attack";
}

template <class E, std::size_t N>
std::optional<E> Lookup(const std::string& name, const std::array<std::pair<const char*, E>, N>& table) {
  for (const auto& [n, e] : table)
    if (name == n) return e;
  return std::nullopt;
}

constexpr std::array<std::pair<const char*, ReplayOp::At>, 4> kAts{
    {{"begin", ReplayOp::At::begin}, {"fixed", ReplayOp::At::fixed}, {"update", ReplayOp::At::update},
     {"late", ReplayOp::At::late}}};
constexpr std::array<std::pair<const char*, ReplayOp::Kind>, 9> kKinds{
    {{"attack", ReplayOp::Kind::attack},
     {"block", ReplayOp::Kind::block},
     {"charge", ReplayOp::Kind::charge},
     {"ki", ReplayOp::Kind::ki},
     {"flashCombo", ReplayOp::Kind::flashCombo},
     {"flying", ReplayOp::Kind::flying},
     {"push", ReplayOp::Kind::push},
     {"timeScale", ReplayOp::Kind::timeScale},
     {"end", ReplayOp::Kind::end}}};

std::string Hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// The moment of an operation inside the run, for ordering.
using Moment = std::tuple<std::int64_t, int, int>;
Moment MomentOf(const ReplayOp& op) {
  return {op.frame, static_cast<int>(op.at), op.at == ReplayOp::At::fixed ? op.step : 0};
}

ReplayEnd EndNow(std::int64_t frames, bool ended) {
  ReplayEnd end;
  end.ended = ended;
  end.frames = frames;
  const CGame* game = CSingleTons::sGame();
  end.winner = "none";
  if (!game) return end;
  if (game->mWinner) end.winner = game->mWinner == game->myCharacter ? "player" : "enemy";
  if (game->myCharacter) {
    end.hitpointPlayer = game->myCharacter->hitpoint;
    end.kiPlayer = game->myCharacter->Ki();
  }
  if (game->theirCharacter) {
    end.hitpointEnemy = game->theirCharacter->hitpoint;
    end.kiEnemy = game->theirCharacter->Ki();
  }
  end.stateHash = FightStateHash();
  return end;
}

bool FightEnded() {
  const CGame* game = CSingleTons::sGame();
  return game && game->isGameOver;
}

// True in the frame in which both fighters of a new match exist.
bool FightersSpawned() {
  const CGame* game = CSingleTons::sGame();
  return game && game->myCharacter && game->theirCharacter;
}

}  // namespace

// --- the file ---

std::string ReplayToJson(const Replay& r) {
  json ops = json::array();
  for (const ReplayOp& op : r.ops) {
    json o{{"f", op.frame}, {"at", AtName(op.at)}};
    if (op.at == ReplayOp::At::fixed) o["step"] = op.step;
    o["op"] = KindName(op.kind);
    switch (op.kind) {
      case ReplayOp::Kind::flying:
        o["h"] = op.h;
        o["v"] = op.v;
        break;
      case ReplayOp::Kind::push: break;
      case ReplayOp::Kind::timeScale: o["value"] = op.value; break;
      case ReplayOp::Kind::end: o["winner"] = op.on ? "player" : "enemy"; break;
      default: o["on"] = op.on; break;
    }
    ops.push_back(std::move(o));
  }
  json boosters = json::array();
  for (Booster_Items b : r.choices.boosters) boosters.push_back(std::string(enumName(b)));
  json doc{{"format", kFormat},
           {"version", Replay::kVersion},
           {"seed", r.seed},
           {"frameTime", r.frameTime},
           {"choices",
            {{"player", r.choices.player},
             {"enemy", r.choices.enemy},
             {"mode", std::string(enumName(r.choices.mode))},
             {"difficulty", std::string(enumName(r.choices.difficulty))},
             {"boosters", boosters},
             {"survivalOrder", r.survivalOrder},
             {"autopilot", r.autopilot ? json(std::string(enumName(*r.autopilot))) : json(nullptr)}}},
           {"ops", ops}};
  if (r.end) {
    doc["end"] = {{"ended", r.end->ended},
                  {"frames", r.end->frames},
                  {"winner", r.end->winner},
                  {"hitpointPlayer", r.end->hitpointPlayer},
                  {"hitpointEnemy", r.end->hitpointEnemy},
                  {"kiPlayer", r.end->kiPlayer},
                  {"kiEnemy", r.end->kiEnemy},
                  {"stateHash", Hex(r.end->stateHash)}};
  } else {
    doc["end"] = nullptr;
  }
  // The header readable, then one operation per line.
  json head = doc;
  head.erase("ops");
  std::string text = head.dump(1);
  text.pop_back();  // the closing brace
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  text += ",\n \"ops\": [";
  for (std::size_t i = 0; i < ops.size(); ++i) text += (i ? ",\n  " : "\n  ") + ops[i].dump();
  text += ops.empty() ? "]\n}\n" : "\n ]\n}\n";
  return text;
}

std::optional<Replay> ReplayFromJson(const std::string& text, std::string& error) {
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a replay: the file is not JSON";
    return std::nullopt;
  }
  auto fail = [&](const std::string& what) {
    error = what;
    return std::nullopt;
  };
  if (doc.value("format", std::string()) != kFormat) return fail("not a replay: \"format\" is not \"tempest-replay\"");
  if (!doc.contains("version") || !doc["version"].is_number_integer()) return fail("the replay has no version");
  const int version = doc["version"].get<int>();
  if (version > Replay::kVersion || version < 1)
    return fail("replay version " + std::to_string(version) + " is not supported (this game reads version " +
                std::to_string(Replay::kVersion) + ")");
  Replay r;
  try {
    r.seed = doc.at("seed").get<std::uint64_t>();
    r.frameTime = doc.at("frameTime").get<double>();
    if (!(r.frameTime > 0.0 && r.frameTime <= 0.1)) return fail("the replay's frameTime is out of range");
    const json& c = doc.at("choices");
    r.choices.player = c.at("player").get<std::string>();
    r.choices.enemy = c.at("enemy").get<std::string>();
    const auto mode = parseEnum<Mode>(c.at("mode").get<std::string>());
    const auto difficulty = parseEnum<Difficulty>(c.at("difficulty").get<std::string>());
    if (!mode || *mode == Mode::none) return fail("the replay's mode is unknown");
    if (!difficulty) return fail("the replay's difficulty is unknown");
    r.choices.mode = *mode;
    r.choices.difficulty = *difficulty;
    for (const json& b : c.value("boosters", json::array())) {
      const auto booster = parseEnum<Booster_Items>(b.get<std::string>());
      if (!booster || *booster == Booster_Items::none) return fail("the replay names an unknown booster");
      r.choices.boosters.push_back(*booster);
    }
    r.survivalOrder = c.value("survivalOrder", std::vector<std::string>{});
    if (c.contains("autopilot") && !c["autopilot"].is_null()) {
      const auto level = parseEnum<Difficulty>(c["autopilot"].get<std::string>());
      if (!level) return fail("the replay's autopilot difficulty is unknown");
      r.autopilot = *level;
    }
    for (const std::string& name : {r.choices.player, r.choices.enemy}) {
      const auto id = parseEnum<CharacterIDs>(name);
      if (!id || static_cast<int>(*id) < 1 || static_cast<int>(*id) > 15)
        return fail("the replay names no fighter '" + name + "'");
    }
    std::size_t index = 0;
    Moment last{-1, 0, 0};
    for (const json& o : doc.at("ops")) {
      const std::string where = "replay operation " + std::to_string(index++);
      ReplayOp op;
      op.frame = o.at("f").get<std::int64_t>();
      const auto at = Lookup(o.at("at").get<std::string>(), kAts);
      const auto kind = Lookup(o.at("op").get<std::string>(), kKinds);
      // Version 1 had no shortcut ends.
      if (!at || !kind || (*kind == ReplayOp::Kind::end && version < 2))
        return fail(where + " has an unknown \"at\" or \"op\"");
      op.at = *at;
      op.kind = *kind;
      if (op.at == ReplayOp::At::fixed) op.step = o.at("step").get<int>();
      if (op.kind == ReplayOp::Kind::flying) {
        op.h = o.at("h").get<float>();
        op.v = o.at("v").get<float>();
      } else if (op.kind == ReplayOp::Kind::timeScale) {
        op.value = o.at("value").get<double>();
      } else if (op.kind == ReplayOp::Kind::end) {
        const std::string winner = o.at("winner").get<std::string>();
        if (winner != "player" && winner != "enemy") return fail(where + " names no winner");
        op.on = winner == "player";
      } else if (op.kind != ReplayOp::Kind::push) {
        op.on = o.at("on").get<bool>();
      }
      if (op.frame < 0 || MomentOf(op) < last) return fail(where + " is out of order");
      last = MomentOf(op);
      r.ops.push_back(op);
    }
    if (doc.contains("end") && !doc["end"].is_null()) {
      const json& e = doc["end"];
      ReplayEnd end;
      end.ended = e.at("ended").get<bool>();
      end.frames = e.at("frames").get<std::int64_t>();
      end.winner = e.at("winner").get<std::string>();
      end.hitpointPlayer = e.at("hitpointPlayer").get<float>();
      end.hitpointEnemy = e.at("hitpointEnemy").get<float>();
      end.kiPlayer = e.at("kiPlayer").get<std::int32_t>();
      end.kiEnemy = e.at("kiEnemy").get<std::int32_t>();
      end.stateHash = std::stoull(e.at("stateHash").get<std::string>(), nullptr, 16);
      r.end = end;
    }
  } catch (const std::exception& e) {
    return fail(std::string("the replay is malformed: ") + e.what());
  }
  return r;
}

bool SaveReplay(const Replay& replay, const std::string& path, std::string& error) {
  const StorageStatus written = writeFileReplacing(path, ReplayToJson(replay), "the replay");
  if (!written) error = written.error();
  return written.ok();
}

std::optional<Replay> LoadReplay(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the replay " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto r = ReplayFromJson(text.str(), error);
  if (!r) error = path + ": " + error;
  return r;
}

// --- frame phases ---

namespace {

class ReplayRecorder;
class ReplayPlayer;

// Marks where in the frame an operation happens and applies the replayed ones made
// before the physics steps. Added to the engine before any other system, so its
// update runs first: everything after the components' updates (tweens, routines,
// animation states) is the fighter's own doing, not the player's.
class ReplayPhases : public EngineSystem {
 public:
  std::int64_t lateFrame = -1;
  std::function<void()> onBegin;
  std::function<void()> onUpdated;  // after every component's update
  ReplayVerdict verdict;            // the playback's, kept as long as the engine
  bool recordingFailed = false;     // the recorder could not write its file
  void beginFrame() override {
    if (onBegin) onBegin();
  }
  void update(double) override {
    lateFrame = Time::frameCount();
    if (onUpdated) onUpdated();
  }
};

ReplayPhases& PhasesOf(Engine& engine) {
  if (auto* p = engine.system<ReplayPhases>()) return *p;
  return engine.addSystem<ReplayPhases>();
}

// Counts the physics steps of each frame and the frames after the anchor.
struct FrameClock {
  std::int64_t anchor = -1;
  std::int64_t stepFrame = -1;
  int step = 0;
  std::int64_t updateFrame = -1;

  void fixed() {
    if (Time::frameCount() != stepFrame) {
      stepFrame = Time::frameCount();
      step = 0;
    }
    ++step;
  }
  std::int64_t relative() const { return Time::frameCount() - anchor; }
};

class ReplayRecorder : public ComponentOf<ReplayRecorder, CSingleTons>, public FighterWatcher {
 public:
  Replay data;
  std::string path;
  std::ostream* err = nullptr;
  ReplayPhases* phases = nullptr;

  ~ReplayRecorder() override { FighterWatch::remove(*this); }
  void Awake() override { FighterWatch::add(*this); }
  void OnDestroy() override { FighterWatch::remove(*this); }
  // Time scale changes (the pause) are kept at the moment they were made, since
  // what follows in the frame reads the scale: the physics steps run only while it
  // is above 0, and the HUD's enemy push and the AI's releases look at it. A change
  // first seen here, before any other component's physics step or update, was made
  // by a button in the touch delivery at the start of the frame.
  void FixedUpdate() override {
    clock_.fixed();
    NoteTimeScale(ReplayOp::At::begin);
  }
  void Update() override {
    clock_.updateFrame = Time::frameCount();
    NoteTimeScale(ReplayOp::At::begin);
    if (GamePlay* hud = sGamePlay(); hud && hud != heard_.get()) {
      heard_ = hud;
      Ref<ReplayRecorder> self(this);
      hud->onShortcutEnd.addListener([self](bool playerWins) {
        if (self) self->ShortcutEnd(playerWins);
      });
    }
  }
  // W or L, in the HUD's update.
  void ShortcutEnd(bool playerWins) {
    if (clock_.anchor < 0 || written_) return;
    ReplayOp op;
    op.frame = clock_.relative();
    op.at = ReplayOp::At::update;
    op.kind = ReplayOp::Kind::end;
    op.on = playerWins;
    data.ops.push_back(op);
  }
  // After every component's update: a key of the HUD's update (P, Start).
  void Updated() { NoteTimeScale(ReplayOp::At::update); }

  void LateUpdate() override {
    if (clock_.anchor < 0) {
      if (!FightersSpawned()) return;
      clock_.anchor = Time::frameCount();
      Engine::current().random().reseed(data.seed);
      if (const UserManager* users = sUserManager()) data.choices.enemy = users->profiles.mEnemyChar;
      if (data.choices.mode == Mode::survival)
        if (const SelectFighter* select = sSelectFighter()) data.survivalOrder = select->random_List_Survival;
      return;
    }
    NoteTimeScale(ReplayOp::At::late);
    if (!written_ && FightEnded()) {
      data.end = EndNow(clock_.relative(), true);
      Write();
    }
  }

  void OnApplicationQuit() override {
    if (written_ || clock_.anchor < 0) return;
    data.end = EndNow(clock_.relative(), false);
    Write();
  }

  void OnControl(Character& fighter, ControlOp kind, bool status, float h, float v) override {
    const CGame* game = sGame();
    if (clock_.anchor < 0 || !game || &fighter != game->myCharacter.get() || written_) return;
    if (FighterWatch::driving()) return;  // the autopilot: replayed by running it again
    ReplayOp op;
    op.frame = clock_.relative();
    const std::int64_t frame = Time::frameCount();
    if (Engine::current().time().inFixedStep()) {
      op.at = ReplayOp::At::fixed;
      op.step = clock_.stepFrame == frame ? clock_.step : 0;
    } else if (phases && phases->lateFrame == frame) {
      return;  // the fighter's own behaviours
    } else {
      op.at = clock_.updateFrame == frame ? ReplayOp::At::update : ReplayOp::At::begin;
    }
    switch (kind) {
      case ControlOp::attack: op.kind = ReplayOp::Kind::attack; break;
      case ControlOp::block: op.kind = ReplayOp::Kind::block; break;
      case ControlOp::charge: op.kind = ReplayOp::Kind::charge; break;
      case ControlOp::ki: op.kind = ReplayOp::Kind::ki; break;
      case ControlOp::flashCombo: op.kind = ReplayOp::Kind::flashCombo; break;
      case ControlOp::flying: op.kind = ReplayOp::Kind::flying; break;
      case ControlOp::push:
        // The player's press speeds its own beam; the enemy's push slows it.
        if (h <= 0.0f) return;
        op.kind = ReplayOp::Kind::push;
        break;
    }
    op.on = status;
    op.h = h;
    op.v = v;
    data.ops.push_back(op);
  }

 private:
  void NoteTimeScale(ReplayOp::At at) {
    if (clock_.anchor < 0 || written_ || Time::timeScale() == lastScale_) return;
    lastScale_ = Time::timeScale();
    ReplayOp op;
    op.frame = clock_.relative();
    op.at = at;
    op.kind = ReplayOp::Kind::timeScale;
    op.value = lastScale_;
    // Seen after this frame's physics steps, maybe after controls made in them.
    const auto later = std::upper_bound(data.ops.begin(), data.ops.end(), MomentOf(op),
                                        [](const Moment& m, const ReplayOp& o) { return m < MomentOf(o); });
    data.ops.insert(later, op);
  }
  void Write() {
    written_ = true;
    std::string error;
    if (!SaveReplay(data, path, error)) {
      if (err) *err << "tempest: " << error << std::endl;
      if (phases) phases->recordingFailed = true;
    }
  }
  FrameClock clock_;
  double lastScale_ = 1.0;
  bool written_ = false;
  Ref<GamePlay> heard_;  // the HUD whose shortcut ends are kept
};

class ReplayPlayer : public ComponentOf<ReplayPlayer, CSingleTons> {
 public:
  Replay data;
  std::ostream* out = nullptr;
  ReplayVerdict* verdictOut = nullptr;  // outlives this component (read after shutdown)
  ReplayVerdict verdict;

  void FixedUpdate() override {
    clock_.fixed();
    ApplyUpTo(ReplayOp::At::fixed, clock_.step);
  }
  void Update() override {
    // The viewer watches: their keys, touches and sticks would make the fight go
    // otherwise. (Before the HUD's update in every frame, whenever the HUD appears.)
    if (GamePlay* hud = sGamePlay(); hud && hud->playerControls()) hud->SetPlayerControls(false);
    ApplyUpTo(ReplayOp::At::update);
  }
  void Begin() { ApplyUpTo(ReplayOp::At::begin); }

  void LateUpdate() override {
    if (clock_.anchor < 0) {
      // The recorded survival order replaces the one just drawn, before the scene starts.
      if (data.choices.mode == Mode::survival && !data.survivalOrder.empty()) {
        if (SelectFighter* select = sSelectFighter()) select->random_List_Survival = data.survivalOrder;
        if (UserManager* users = sUserManager()) users->profiles.mEnemyChar = data.survivalOrder.front();
      }
      if (!FightersSpawned()) return;
      clock_.anchor = Time::frameCount();
      Engine::current().random().reseed(data.seed);
      return;
    }
    ApplyUpTo(ReplayOp::At::late);
    if (!verdict.ended && FightEnded()) Judge(true);
  }

  void OnApplicationQuit() override {
    if (!verdict.ended && clock_.anchor >= 0) Judge(false);
  }

 private:
  void ApplyUpTo(ReplayOp::At at, int step = 0) {
    if (clock_.anchor < 0) return;
    const Moment now{clock_.relative(), static_cast<int>(at), at == ReplayOp::At::fixed ? step : 0};
    while (next_ < data.ops.size() && MomentOf(data.ops[next_]) <= now) Apply(data.ops[next_++]);
  }

  void Apply(const ReplayOp& op) {
    if (op.kind == ReplayOp::Kind::timeScale) {
      Time::setTimeScale(op.value);
      return;
    }
    if (op.kind == ReplayOp::Kind::push) {
      if (GamePlay* hud = sGamePlay()) hud->PushPress(false);
      return;
    }
    if (op.kind == ReplayOp::Kind::end) {
      if (GamePlay* hud = sGamePlay()) hud->ShortcutEnd(op.on);
      return;
    }
    CGame* game = sGame();
    Character* me = game ? game->myCharacter.get() : nullptr;
    if (!me) return;
    switch (op.kind) {
      case ReplayOp::Kind::attack: me->OnAttackMobile(op.on); break;
      case ReplayOp::Kind::block: me->OnBlockingMobile(op.on); break;
      case ReplayOp::Kind::charge:
        // Through the HUD, as the player's press came: its camera shake draws from
        // the engine's random source, which the enemy's AI shares.
        if (GamePlay* hud = sGamePlay()) hud->OnPower(op.on);
        else me->OnChargeMobile(op.on);
        break;
      case ReplayOp::Kind::ki: me->OnKiMobile(op.on); break;
      case ReplayOp::Kind::flashCombo: me->OnFlashCombo(op.on); break;
      case ReplayOp::Kind::flying: me->OnFlyingMobile(op.h, op.v); break;
      default: break;
    }
  }

  void Judge(bool ended) {
    verdict.ended = true;
    const ReplayEnd now = EndNow(clock_.relative(), ended);
    verdict.end = now;
    verdict.matches = data.end && *data.end == now;
    if (verdictOut) *verdictOut = verdict;
    if (!out) return;
    auto describe = [](const ReplayEnd& e) {
      std::ostringstream text;
      if (e.ended) text << e.winner << " won after " << e.frames << " frames";
      else text << "no winner when the game stopped after " << e.frames << " frames";
      text << ", hit points " << e.hitpointPlayer << " / " << e.hitpointEnemy << ", Ki " << e.kiPlayer << " / "
           << e.kiEnemy;
      return text.str();
    };
    if (verdict.matches) *out << "replay: as recorded: " << describe(now) << std::endl;
    else if (!data.end) *out << "replay: the recording has no end to compare with: " << describe(now) << std::endl;
    else
      *out << "replay: the fight went otherwise than recorded: " << describe(now) << " (recorded: "
           << describe(*data.end) << ")" << std::endl;
  }

  FrameClock clock_;
  std::size_t next_ = 0;
};

}  // namespace

bool CanWriteReplay(const std::string& path, std::string& error) {
  const StorageStatus usable = checkFileWritable(path, "the replay");
  if (!usable) error = usable.error();
  return usable.ok();
}

const bool& InstallReplayRecording(Engine& engine, const FightOptions& options, std::optional<Difficulty> autopilot,
                                   const std::string& path, std::ostream& err) {
  ReplayPhases& phases = PhasesOf(engine);
  auto& rec = engine.scenes().keptScene().createObject("ReplayRecorder").addComponent<ReplayRecorder>();
  rec.data.seed = engine.config().seed;
  rec.data.frameTime = engine.config().frameTime;
  rec.data.choices = options;
  rec.data.autopilot = autopilot;
  rec.path = path;
  rec.err = &err;
  rec.phases = &phases;
  Ref<ReplayRecorder> ref(&rec);
  phases.onUpdated = [ref] {
    if (ref) ref->Updated();
  };
  return phases.recordingFailed;
}

const ReplayVerdict& InstallReplayPlayback(Engine& engine, const Replay& replay, std::ostream& out) {
  ReplayPhases& phases = PhasesOf(engine);
  auto& player = engine.scenes().keptScene().createObject("ReplayPlayer").addComponent<ReplayPlayer>();
  player.data = replay;
  player.out = &out;
  Ref<ReplayPlayer> ref(&player);
  phases.onBegin = [ref] {
    if (ref) ref->Begin();
  };
  player.verdictOut = &phases.verdict;
  return phases.verdict;
}

void InstallAutopilot(Engine& engine, Difficulty difficulty) {
  auto& pilot = engine.scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = difficulty;
}

FightExtras TakeFightExtras(std::vector<std::string>& arguments) {
  FightExtras x;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--autopilot") {
      x.autopilot = true;
    } else if (a == "--autopilot-difficulty") {
      x.autopilot = true;
      const auto v = takeFlagValue(arguments, i, x.error);
      if (!v) continue;
      const auto d = parseEnum<Difficulty>(*v);
      if (!d || *d == Difficulty::none)
        x.error = "--autopilot-difficulty must be easy, medium, hard or hell, not '" + *v + "'";
      else x.autopilotDifficulty = *d;
    } else if (a == "--record") {
      if (auto v = takeFlagValue(arguments, i, x.error, "a file name")) x.record = *v;
    } else {
      rest.push_back(a);
    }
  }
  arguments = std::move(rest);
  return x;
}

}  // namespace tempest
