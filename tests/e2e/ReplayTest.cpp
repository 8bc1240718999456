// Recording a fight of the fight command and playing it back headless.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "common/EngineFixture.h"
#include "app/commands/FightCommand.h"
#include "content/sounds/SoundBank.h"
#include "platform/storage/MemoryStore.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"
#include "app/harness/ReplayPlayer.h"
#include "app/harness/ReplayRecorder.h"
#include "e2e/GameProcess.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"

namespace tempest::testing {
namespace {

// Hands on the game's input, by frame after the fighters spawned: keys, clicks on
// HUD buttons by name, a finger on the stick, the gamepad. The same script gives
// the same presses in every run.
using Script = std::function<void(int frame, Input& in, CGame& game)>;

// Passes the script a frame count that moves only in updates where the game and both fighters
// exist. The first such update is frame 0, so time spent before the spawn does not shift the
// presses.
class Hands : public ComponentOf<Hands, CSingleTons> {
 public:
  // Has to be set before the first step: calling an empty std::function throws. RunFight therefore
  // adds this component only when it was given a script.
  Script script;
  void Update() override {
    CGame* game = sGame();
    if (game && game->myCharacter && game->theirCharacter) script(frame_++, Input::current(), *game);
  }

 private:
  int frame_ = 0;
};

// Acts on exact frames, so it has to be called on each frame with the running count: Hold(in, f,
// 10, 60, key) presses at 10 and releases at 60. Given a count that wraps, such as f % 200, it
// repeats the hold in every cycle.
void Hold(Input& in, int frame, int from, int to, Key key) {
  if (frame == from) in.pressKey(key);
  if (frame == to) in.releaseKey(key);
}

// The ready/go sequence ends about 180 frames after the fighters spawn.
constexpr int kGoFrame = 180;

// Charges before the opening charge and lets go in the middle of it (cutting it
// short), charges again after it, through the go; then moves with the arrows (the
// stick, in the physics steps), taps attack, blocks, and clicks charge and attack.
void Player(int f, Input& in, CGame&) {
  Hold(in, f, 10, 60, Key::u);
  Hold(in, f, 160, 240, Key::u);
  // The 200-frame cycle is entered part way: frame 251 has p = 51, so the first press is left at
  // frame 260, and right first goes down at frame 400.
  if (f <= 250) return;
  const int p = f % 200;
  Hold(in, p, 0, 50, Key::right);
  Hold(in, p, 60, 80, Key::left);
  Hold(in, p, 80, 110, Key::up);
  // The multiples of 9 from 120 to 169 are 126, 135, 144, 153 and 162: five taps a cycle, each let
  // go one frame later by the line below.
  if (p >= 120 && p < 170 && p % 9 == 0) in.pressKey(Key::j);
  if (p >= 120 && p < 170 && p % 9 == 1) in.releaseKey(Key::j);
  Hold(in, p, 175, 185, Key::k);
  if (p == 188) in.click("btnCharge");
  if (p == 192) in.click("btnAttack");
}

// What a run leaves for the checks. RunFight itself sets only the screenshot flag; Play adds the
// verdict through the `done` callback and the text after the run.
struct Played {
  ReplayVerdict verdict;
  std::string said;
  bool screenshot = false;
};

// 1200 engine steps, counted from the first step and not from the spawn, so a script can see fewer
// frames than this.
constexpr std::int64_t kFightFrames = 60 * 20;
// RunFight starts both the recorded and the replayed engine from this seed, and the first test
// checks that the recording carries it.
constexpr std::uint64_t kSeed = 4242;

// Runs the fight command for kFightFrames frames (or until the fight ends and its
// end has been shown) with `hands` at the input, then quits.
// `done` runs after the engine has shut down, before it is destroyed.
Played RunFight(const FightOptions& options, const std::function<void(Engine&)>& install, const Script& hands,
                const std::string& screenshotPath = {}, const std::function<void(Played&)>& done = nullptr,
                std::int64_t frames = kFightFrames) {
  EngineConfig config;
  config.seed = kSeed;
  Engine engine(config);
  // A new store in memory for each run, so nothing saved while recording can reach the playback.
  engine.setStore(std::make_unique<MemoryStore>());
  // Recording, playback and autopilot go in here, before the hands and the fight command are added
  // and before the first step, so they are in place for the whole fight.
  install(engine);
  PresentationOptions view;
  view.headless = true;
  view.drawEveryFrame = false;
  view.screenshotPath = screenshotPath;
  installPresentation(engine, view);
  AudioConfig silent;
  silent.driver = "none";
  installAudio(engine, soundBank(), silent);
  if (hands) engine.scenes().keptScene().createObject("Hands").addComponent<Hands>().script = hands;
  std::ostringstream out;
  // The command's own text goes to a local stream that no test reads; what Play returns as said
  // comes from the playback's stream instead.
  InstallFightCommand(engine, options, true, out);
  // Leaves in two ways that the recording tells apart: running out of frames is a cut, a quit
  // request is a quit.
  for (std::int64_t i = 0; i < frames && !engine.quitRequested(); ++i) engine.step();
  // Shut down explicitly while `out` is alive: it is declared after the engine and so destroyed
  // before it. The recording is also loaded as soon as RunFight returns.
  engine.shutdown();
  Played p;
  // Only the file's existence is checked, so the path must not exist before the run; the caller
  // uses a new temporary directory.
  p.screenshot = !screenshotPath.empty() && std::filesystem::exists(screenshotPath);
  if (done) done(p);
  return p;
}

// The enemy is left to a draw on purpose: the recording has to hold the name that was drawn, or a
// playback could meet someone else.
FightOptions Choices(Mode mode = Mode::versus) {
  FightOptions options;
  options.player = "zorvak";
  options.enemy = "randomchar";
  options.mode = mode;
  options.difficulty = Difficulty::hell;
  return options;
}

// Records a fight of `options` played by `hands` (or the autopilot) into `path`.
std::optional<Replay> Record(const FightOptions& options, const Script& hands, std::optional<Difficulty> pilot,
                             const std::string& path, std::int64_t frames = kFightFrames) {
  std::ostringstream err;
  RunFight(
      options,
      [&](Engine& e) {
        // The pilot is used twice: the recording notes its difficulty, and the autopilot installed
        // below plays. Play installs it again from that note.
        InstallReplayRecording(e, options, pilot, path, err);
        if (pilot) InstallAutopilot(e, *pilot);
      },
      hands, {}, nullptr, frames);
  // Any text from the recorder counts as a failure, even if the file loads afterwards.
  EXPECT_EQ(err.str(), "");
  std::string error;
  std::optional<Replay> replay = LoadReplay(path, error);
  // A failed load is reported here but still returned as an empty optional, so callers assert on
  // the result before using it.
  EXPECT_TRUE(replay) << error;
  return replay;
}

// Plays `replay` back, with `viewer` at the input.
Played Play(const Replay& replay, const Script& viewer = nullptr, const std::string& screenshotPath = {}) {
  std::ostringstream said;
  // Points at the verdict that the playback fills in during the run. It is copied in the `done`
  // callback, while the engine it was installed on still exists, and not after RunFight returns.
  const ReplayVerdict* verdict = nullptr;
  // Uses the choices stored in the recording, where the enemy is already a real name, so nothing
  // is left to draw.
  Played p = RunFight(
      replay.choices,
      [&](Engine& e) {
        verdict = &InstallReplayPlayback(e, replay, said);
        if (replay.autopilot) InstallAutopilot(e, *replay.autopilot);
      },
      viewer, screenshotPath, [&](Played& run) { run.verdict = *verdict; });
  p.said = said.str();
  return p;
}

// Compares only the kind and the point in the frame; the frame number, the value and how often it
// occurs do not matter.
bool Has(const Replay& r, ReplayOp::Kind kind, ReplayOp::At at) {
  for (const ReplayOp& op : r.ops)
    if (op.kind == kind && op.at == at) return true;
  return false;
}

TEST(ReplayTest, ARecordedFightPlaysBackExactly) {
  struct Case {
    const char* name;
    Script hands;
    std::optional<Difficulty> pilot;
    std::function<void(const Replay&)> check;
  };
  const Case cases[] = {
      {"keys, buttons and the stick, with a charge before the go", Player, std::nullopt,
       [](const Replay& r) {
         // Player presses charge at 10, releases it at 60 and presses again at 160, all before
         // frame 180. The release at 240 comes after the go, which leaves three.
         int early = 0;
         for (const ReplayOp& op : r.ops)
           if (op.kind == ReplayOp::Kind::charge && op.frame < kGoFrame) ++early;
         EXPECT_EQ(early, 3) << "the presses and the release before the go";
         EXPECT_TRUE(Has(r, ReplayOp::Kind::flying, ReplayOp::At::fixed)) << "the stick, in the physics steps";
         EXPECT_TRUE(Has(r, ReplayOp::Kind::attack, ReplayOp::At::update)) << "keys, in the HUD's update";
         EXPECT_TRUE(Has(r, ReplayOp::Kind::charge, ReplayOp::At::begin)) << "buttons, in the touch delivery";
         // The end can be read without a test here because the loop below asserts that it is there
         // before it calls the check.
         EXPECT_FALSE(r.end->ended) << r.end->winner << " after " << r.end->frames << " frames, hp "
                                    << r.end->hitpointPlayer << " vs " << r.end->hitpointEnemy;
       }},
      {"paused by P and by the pause button",
       [](int f, Input& in, CGame& g) {
         Player(f, in, g);
         // P is tapped at 400 and 460, the button clicked at 700 and 730, so each way of pausing
         // gets a first and a second press.
         Hold(in, f, 400, 401, Key::p);
         Hold(in, f, 460, 461, Key::p);
         if (f == 700 || f == 730) in.click("btnPause");
       },
       std::nullopt,
       [](const Replay& r) {
         // The key and the button leave the same kind of operation; only the point in the frame
         // shows which was used, update for the key and begin for the button.
         EXPECT_TRUE(Has(r, ReplayOp::Kind::timeScale, ReplayOp::At::update)) << "the key";
         EXPECT_TRUE(Has(r, ReplayOp::Kind::timeScale, ReplayOp::At::begin)) << "the button";
       }},
      {"ended by W",
       [](int f, Input& in, CGame& g) {
         Player(f, in, g);
         Hold(in, f, 600, 601, Key::w);
       },
       std::nullopt,
       [](const Replay& r) {
         EXPECT_TRUE(Has(r, ReplayOp::Kind::end, ReplayOp::At::update));
         EXPECT_TRUE(r.end->ended);
         EXPECT_EQ(r.end->winner, "player");
       }},
      {"the autopilot", nullptr, Difficulty::hard,
       [](const Replay& r) { EXPECT_TRUE(r.ops.empty()) << "the autopilot is run again, not its calls"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::optional<Replay> replay = Record(Choices(), c.hands, c.pilot, (dir.path() / "fight.json").string());
    // Ends the test at once, since everything below reads through both optionals.
    ASSERT_TRUE(replay && replay->end);
    EXPECT_EQ(replay->seed, kSeed);
    EXPECT_NE(replay->choices.enemy, "randomchar") << "the drawn enemy is kept";
    c.check(*replay);
    // Without this, two fights in which nothing happened would compare equal and pass. One fighter
    // below 500 is enough; the autopilot case has no hands and skips it.
    if (c.hands) {
      EXPECT_TRUE(replay->end->hitpointPlayer < 500.0f || replay->end->hitpointEnemy < 500.0f) << "they fought";
    }
    // No viewer is passed, so no Hands object exists: the fight is driven by the recorded
    // operations or, in the last case, by the autopilot run again.
    const Played played = Play(*replay);
    ASSERT_TRUE(played.verdict.end);
    EXPECT_EQ(*played.verdict.end, *replay->end) << played.said;
    EXPECT_NE(played.said.find("replay: as recorded"), std::string::npos) << played.said;
  }
}

// A run stopped before the fight was decided is played back to the frame it
// stopped at, whether it was cut short from outside or asked to quit, paused or not.
TEST(ReplayTest, ARunStoppedBeforeTheEndReplaysToWhereItStopped) {
  // Adds to the script a limit in engine steps and the kind of stop that the recording should
  // name.
  struct Case {
    const char* name;
    Script hands;
    std::int64_t frames;
    ReplayStop stop;
  };
  const Case cases[] = {
      {"cut at a frame limit", Player, 500, ReplayStop::cut},
      {"paused, then cut",
       [](int f, Input& in, CGame& g) {
         Player(f, in, g);
         // P is tapped once and Player never touches it, so the run is still paused when the limit
         // of 700 steps cuts it.
         Hold(in, f, 300, 301, Key::p);
       },
       700, ReplayStop::cut},
      {"the game quit",
       [](int f, Input& in, CGame& g) {
         Player(f, in, g);
         // Asked from inside an update; the loop in RunFight sees the request before its next step
         // and leaves well short of 1200.
         if (f == 420) Engine::current().requestQuit();
       },
       kFightFrames, ReplayStop::quit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::optional<Replay> replay =
        Record(Choices(), c.hands, std::nullopt, (dir.path() / "fight.json").string(), c.frames);
    ASSERT_TRUE(replay && replay->end);
    EXPECT_FALSE(replay->end->ended);
    EXPECT_EQ(replay->end->stop, c.stop);
    const Played played = Play(*replay);  // given all of kFightFrames
    ASSERT_TRUE(played.verdict.end);
    // A cut recording took 500 or 700 steps while its playback may take 1200, so equal ends show
    // that the playback stopped by itself at the recorded point.
    EXPECT_EQ(*played.verdict.end, *replay->end) << played.said;
    EXPECT_NE(played.said.find("replay: as recorded: no winner when the run stopped"), std::string::npos)
        << played.said;
  }
}

// Everything a viewer at the window might do during a replay: the game's keys, the
// HUD's buttons, the stick, the gamepad; and F12.
void Viewer(int f, Input& in, CGame&) {
  constexpr Key keys[] = {Key::w, Key::l, Key::j, Key::k, Key::u, Key::i, Key::o, Key::p, Key::space, Key::left, Key::down};
  const int p = f % 240;
  // p / 20 picks the key: p = 40 presses keys[2], which is j, and p = 50 gives the same index and
  // releases it. The bound of 11 * 20 keeps the index at 10 or less, the last of the eleven keys,
  // so a new key needs a new bound.
  if (p < 11 * 20 && p % 20 == 0) in.pressKey(keys[p / 20]);
  if (p < 11 * 20 && p % 20 == 10) in.releaseKey(keys[p / 20]);
  if (f % 240 == 230) in.pressButton(GamepadButton::a);
  if (f % 240 == 235) in.releaseButton(GamepadButton::a);
  if (f % 300 == 100) in.pressButton(GamepadButton::start);
  if (f % 300 == 101) in.releaseButton(GamepadButton::start);
  // The stick is pushed at 50 and centred at 90 of every hundred frames, so it is held for 40.
  if (f % 100 == 50) in.setStick({-1.0f, 0.5f});
  if (f % 100 == 90) in.setStick({0.0f, 0.0f});
  // The fourth letter spreads the clicks over 150 frames: A gives frame 0, C 14, K 70 and P 105.
  // Both names with P are clicked on the same frame. A name added here needs a capital letter in
  // that place.
  for (const char* button : {"btnAttack", "btnCharge", "btnKi", "btnPause", "btnPush"})
    if (f % 150 == 7 * (button[3] - 'A')) in.click(button);
  // A finger dragged across the stick area (bottom left) and lifted.
  if (f % 120 == 20) in.touchDown({180, 550}, 5);
  // The same 5 in the down, move and up calls ties them into one drag.
  if (f % 120 == 30) in.touchMove({120, 500}, 5);
  if (f % 120 == 60) in.touchUp(5);
  if (f == 300) in.pressKey(Key::f12);
  if (f == 301) in.releaseKey(Key::f12);
}

TEST(ReplayTest, TheViewerCannotSteerAReplay) {
  TempDir dir;
  const std::optional<Replay> replay = Record(Choices(), Player, std::nullopt, (dir.path() / "fight.json").string());
  ASSERT_TRUE(replay && replay->end);
  const std::string shot = (dir.path() / "shot.png").string();
  const Played played = Play(*replay, Viewer, shot);
  ASSERT_TRUE(played.verdict.end);
  EXPECT_EQ(*played.verdict.end, *replay->end) << played.said;
  // Also shows that the viewer's presses arrived: without it, an unchanged fight could mean just
  // that the script never ran.
  EXPECT_TRUE(played.screenshot) << "F12 is the window's, not the fight's";

  // Those hands do change the fight when it is not a replay.
  const std::optional<Replay> both = Record(
      Choices(),
      [](int f, Input& in, CGame& g) {
        // Both scripts act on the same frame count, Player first, so Player's part is the same as
        // in the recording above.
        Player(f, in, g);
        Viewer(f, in, g);
      },
      std::nullopt, (dir.path() / "both.json").string());
  ASSERT_TRUE(both && both->end);
  EXPECT_NE(*both->end, *replay->end);
}

TEST(ReplayTest, BadFilesAreRefusedWithAReason) {
  // A default Replay has empty fighter names and is itself refused in one of the cases. It serves
  // as a base for single edits, whose errors must therefore be found before the names are looked
  // at.
  const std::string good = ReplayToJson(Replay{});
  // A text that must be refused and a piece of the message it must give; the message is searched
  // for the piece, not compared whole.
  struct Case {
    std::string text;
    const char* error;
  };
  // Changes the first match. `from` has to appear exactly as the writer lays it out, spaces
  // included: otherwise find returns npos and replace throws std::out_of_range, so a case cannot
  // pass with unedited text.
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  Replay sample;
  sample.choices.player = "tarvo";
  sample.choices.enemy = "pemdo";
  ReplayOp op;
  op.frame = 5;
  // Two operations on one frame are in order, as the round trip near the end of the test shows;
  // only a step backwards is refused.
  sample.ops = {op, op};
  const std::string withOps = ReplayToJson(sample);
  const Case cases[] = {
      {"not json", "not JSON"},
      {"{\"format\":\"other\"}", "\"format\" is not"},
      {"{\"format\":\"tempest-replay\",\"version\":3}", "version 3 is not supported"},
      {edit("\"seed\": 0", "\"seed\": \"x\""), "malformed"},
      {edit("\"frameTime\": 0.016666666666666666", "\"frameTime\": 0"), "frameTime"},
      {edit("\"mode\": \"versus\"", "\"mode\": \"duel\""), "mode is unknown"},
      {ReplayToJson(Replay{}), "no fighter ''"},
      {[&] {
         std::string t = withOps;
         // rfind takes the second operation, so the frames read 5, 2 and the error names operation
         // 1, counting from zero.
         t.replace(t.rfind("\"f\":5"), 5, "\"f\":2");
         return t;
       }(),
       "operation 1 is out of order"},
      {[&] {
         std::string t = withOps;
         // The operation was never given a kind, so this relies on attack being the default.
         t.replace(t.find("\"op\":\"attack\""), 13, "\"op\":\"dance\"");
         return t;
       }(),
       "unknown \"at\" or \"op\""},
  };
  // Files of version 1 (before the shortcut ends) still load, as they are.
  const std::string version1 = R"({"format": "tempest-replay", "version": 1, "seed": 7,
    "frameTime": 0.016666666666666666,
    "choices": {"player": "tarvo", "enemy": "pemdo", "mode": "survival", "difficulty": "hard",
                "boosters": ["ki"], "survivalOrder": ["pemdo", "zorvak"], "autopilot": null},
    "end": {"ended": true, "frames": 900, "winner": "enemy", "hitpointPlayer": -5, "hitpointEnemy": 120,
            "kiPlayer": 0, "kiEnemy": 60, "stateHash": "00000000deadbeef"},
    "ops": [{"f": 20, "at": "update", "op": "charge", "on": true},
            {"f": 230, "at": "fixed", "step": 1, "op": "flying", "h": 1, "v": -0.5},
            {"f": 400, "at": "begin", "op": "push"},
            {"f": 512, "at": "late", "op": "timeScale", "value": 0}]})";
  {
    std::string error;
    const auto old = ReplayFromJson(version1, error);
    // The end in this text has no entry for how the run stopped, and must load without one.
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->seed, 7u);
    EXPECT_EQ(old->choices.mode, Mode::survival);
    EXPECT_EQ(old->survivalOrder, (std::vector<std::string>{"pemdo", "zorvak"}));
    ASSERT_EQ(old->ops.size(), 4u);
    // The operation in the physics steps carries a step number beside its frame, and both are
    // needed to put it back in the same place.
    EXPECT_EQ(old->ops[1].step, 1);
    EXPECT_EQ(old->ops[3].at, ReplayOp::At::late);
    ASSERT_TRUE(old->end);
    // The hash is kept as sixteen hexadecimal digits in a string, so it has to be read in base 16
    // with its leading zeros.
    EXPECT_EQ(old->end->stateHash, 0xdeadbeefu);
  }
  Replay ended = sample;
  ended.ops = {op};
  ended.ops[0].kind = ReplayOp::Kind::end;
  // For an end operation `on` is written as the winner: true becomes "winner":"player", the text
  // that a case below replaces.
  ended.ops[0].on = true;
  std::string endText = ReplayToJson(ended);
  {
    std::string error;
    const auto back = ReplayFromJson(endText, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ops, ended.ops);
  }
  const std::vector<Case> versioned = {
      {[&] {
         std::string t = endText;
         // The same operation labelled as version 1, which has no end operations: it must be
         // refused, not read as if the label did not matter.
         t.replace(t.find("\"version\": 2"), 12, "\"version\": 1");
         return t;
       }(),
       "operation 0 has an unknown"},
      {[&] {
         std::string t = endText;
         t.replace(t.find("\"winner\":\"player\""), 17, "\"winner\":\"nobody\"");
         return t;
       }(),
       "operation 0 names no winner"},
  };
  for (const Case& c : versioned) {
    // A new string for each case, so a message left from the one before cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(ReplayFromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFromJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  const auto back = ReplayFromJson(withOps, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->ops, sample.ops);
  EXPECT_FALSE(LoadReplay("/nonexistent/replay.json", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
  TempDir dir;
  // The parent folder does not exist, and saving has to fail instead of creating it.
  EXPECT_FALSE(SaveReplay(sample, (dir.path() / "missing" / "r.json").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

// SIGTERM stops a headless run at the next frame, paused or not: the recording is
// written with how the run ended, the status says a signal stopped it, and the
// recording plays back to the same frame.
TEST(ReplayBinary, ASignalStopsARunAndTheRecordingReplaysToThatPoint) {
  TempDir dir;
  const std::string script = (dir.path() / "pause.txt").string();
  // The dump written after the pause tells the test the run is paused, however slowly
  // it runs (sanitizer builds, a loaded machine).
  const std::filesystem::path paused = dir.path() / "paused.json";
  // The dump comes two frames after the tap on P, so its file appears only once the key has been
  // handled. The last count is far more than can run while the test waits, which leaves the signal
  // as the way out.
  std::ofstream(script) << "frames 240\nkey p tap\nframes 2\ndump \"" << paused.string() << "\"\nframes 100000000\n";
  const std::string recording = (dir.path() / "fight.json").string();
  const std::string output = (dir.path() / "run.txt").string();
  std::vector<std::string> args{TEMPEST_BINARY, "--data-dir", (dir.path() / "data").string(), "--headless",
                                "--script", script, "fight", "--player", "tarvo", "--enemy", "pemdo", "--mode",
                                "versus", "--difficulty", "easy", "--record", recording};
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
  // spawn. The list has to end with a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Standard error follows standard output into the file. The order matters: descriptor 1 must
  // already be the file when it is copied to 2.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // Spawned directly because the test needs the process id while the game is still running. The
  // call returns an error number, with 0 for success.
  ASSERT_EQ(posix_spawn(&pid, TEMPEST_BINARY, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const auto said = [&] {
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Once the fight is paused.
  for (int i = 0; i < 1200 && !std::filesystem::exists(paused); ++i) ::usleep(50000);
  ASSERT_TRUE(std::filesystem::exists(paused)) << said();
  ::kill(pid, SIGTERM);
  int status = 0;
  pid_t done = 0;
  // With WNOHANG waitpid returns 0 while the process runs and its id once it has ended. 1200 waits
  // of 50 ms allow about a minute.
  for (int i = 0; i < 1200 && (done = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) ::usleep(50000);
  // Kills and collects the process before failing, because FAIL returns from the test and would
  // leave the endless run behind.
  if (done == 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    FAIL() << "SIGTERM did not stop the run: " << said();
  }
  // The game has to catch the signal and exit by itself; a process killed by it would not count as
  // exited. The status is then 128 + 15 = 143.
  ASSERT_TRUE(WIFEXITED(status)) << said();
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << said();
  EXPECT_NE(said().find("tempest: stopped by signal 15"), std::string::npos) << said();
  std::string error;
  const std::optional<Replay> replay = LoadReplay(recording, error);
  ASSERT_TRUE(replay && replay->end) << error;
  // A signal counts as a quit, not as a cut, the same as a quit asked for inside the game.
  EXPECT_EQ(replay->end->stop, ReplayStop::quit);
  // A time scale of 0 among the operations is the pause; it shows that the signal reached a paused
  // fight.
  EXPECT_TRUE(std::any_of(replay->ops.begin(), replay->ops.end(), [](const ReplayOp& op) {
    return op.kind == ReplayOp::Kind::timeScale && op.value == 0;
  })) << "it was paused";
  const GameRun played = runGame({"--headless", "replay", recording}, dir.path());
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_NE(played.output.find("replay: as recorded: no winner when the run stopped (quit)"), std::string::npos)
      << played.output;
}

// A recording that could not be saved is known before the fight is played.
TEST(ReplayBinary, AnUnwritableRecordingIsRefusedBeforeTheFight) {
  TempDir dir;
  const std::string missing = (dir.path() / "no-such-folder" / "fight.json").string();
  // Two ways to be unwritable: a file in a folder that does not exist, and a path that is itself a
  // folder. With --autopilot the fight could play without hands, so its absence from the output
  // comes from the refusal.
  for (const std::string& path : {missing, dir.path().string()}) {
    const GameRun run = runGame({"--headless", "fight", "--player", "tarvo", "--enemy", "pemdo", "--mode", "versus",
                                 "--difficulty", "easy", "--autopilot", "--record", path},
                                dir.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("tempest: cannot write the replay to " + path), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("fight:"), std::string::npos) << "no fight was played: " << run.output;
  }
}

}  // namespace
}  // namespace tempest::testing
