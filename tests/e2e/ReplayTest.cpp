// Recording a fight of the fight command and playing it back headless.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "common/EngineFixture.h"
#include "content/FightCommand.h"
#include "content/MemoryStore.h"
#include "content/Replay.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"

namespace tempest::testing {
namespace {

// A player at the controls: moves in, presses attack, blocks and charges, some of
// it from the physics steps (as the stick does) and some from the frame update.
class ScriptedPlayer : public ComponentOf<ScriptedPlayer, CSingleTons> {
 public:
  void FixedUpdate() override {
    Character* me = Me();
    if (!me) return;
    const float toward = sGame()->theirCharacter->GetPosition().x > me->GetPosition().x ? 1.0f : -1.0f;
    me->OnFlyingMobile((frame_ / 90) % 2 ? toward : -0.5f * toward, (frame_ / 45) % 2 ? 0.3f : -0.3f);
  }
  void Update() override {
    Character* me = Me();
    if (!me) return;
    ++frame_;
    const int phase = frame_ % 300;
    if (phase < 120 && phase % 7 == 0) me->OnAttackMobile(true);
    if (phase == 150) me->OnBlockingMobile(true);
    if (phase == 190) me->OnBlockingMobile(false);
    if (phase == 220) me->OnChargeMobile(true);
    if (phase == 260) me->OnChargeMobile(false);
    if (phase == 270) me->OnKiMobile(true);
    if (phase == 290) me->OnKiMobile(false);
  }

 private:
  Character* Me() {
    CGame* game = sGame();
    return game && game->gameStarted && !game->isGameOver && game->myCharacter && game->theirCharacter
               ? game->myCharacter.get()
               : nullptr;
  }
  int frame_ = 0;
};

struct Outcome {
  std::string winner;
  std::int64_t frames = 0;
  float hp[2]{};
  std::int32_t ki[2]{};
};

constexpr std::int64_t kFightFrames = 60 * 25;  // frames after the start of the run
constexpr std::uint64_t kSeed = 4242;

// Runs the fight command for kFightFrames frames; the test ends the fight there (a
// referee, in both runs alike) and lets it settle.
Outcome RunFight(const FightOptions& options, const std::function<void(Engine&)>& install, bool scripted) {
  EngineConfig config;
  config.seed = kSeed;
  Engine engine(config);
  engine.setStore(std::make_unique<MemoryStore>());
  install(engine);
  PresentationOptions view;
  view.headless = true;
  view.drawEveryFrame = false;
  installPresentation(engine, view);
  AudioConfig silent;
  silent.driver = "none";
  installAudio(engine, silent);
  if (scripted) engine.scenes().keptScene().createObject("Player").addComponent<ScriptedPlayer>();
  std::ostringstream out;
  InstallFightCommand(engine, options, false, out);
  engine.stepFrames(static_cast<int>(kFightFrames));
  CGame* game = CGame::Instance();
  Outcome o;
  if (!game || !game->myCharacter || !game->theirCharacter) return o;
  Character& me = *game->myCharacter;
  Character& them = *game->theirCharacter;
  if (!game->isGameOver) game->GameOver(me.hitpoint < them.hitpoint ? me : them);
  engine.stepFrames(30);
  o.winner = game->mWinner == game->myCharacter ? "player" : "enemy";
  o.frames = Time::frameCount();
  o.hp[0] = me.hitpoint;
  o.hp[1] = them.hitpoint;
  o.ki[0] = me.Ki();
  o.ki[1] = them.Ki();
  engine.shutdown();
  return o;
}

TEST(ReplayTest, ARecordedFightPlaysBackExactly) {
  for (const bool autopilot : {false, true}) {
    SCOPED_TRACE(autopilot ? "autopilot" : "scripted controls");
    TempDir dir;
    const std::string path = (dir.path() / "fight.json").string();
    FightOptions options;
    options.player = "zorvak";
    options.enemy = "randomchar";
    options.mode = Mode::versus;
    options.difficulty = Difficulty::hell;
    std::ostringstream err;
    const std::optional<Difficulty> pilot = autopilot ? std::optional(Difficulty::hard) : std::nullopt;
    const Outcome recorded = RunFight(
        options,
        [&](Engine& e) {
          InstallReplayRecording(e, options, pilot, path, err);
          if (pilot) InstallAutopilot(e, *pilot);
        },
        !autopilot);
    EXPECT_EQ(err.str(), "");
    std::string error;
    const std::optional<Replay> replay = LoadReplay(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, kSeed);
    EXPECT_NE(replay->choices.enemy, "randomchar") << "the drawn enemy is kept";
    ASSERT_TRUE(replay->end);
    EXPECT_TRUE(replay->end->ended);
    if (autopilot) {
      EXPECT_TRUE(replay->ops.empty()) << "the autopilot is run again, not its calls";
    } else {
      bool fixed = false, update = false;
      for (const ReplayOp& op : replay->ops) {
        fixed = fixed || op.at == ReplayOp::At::fixed;
        update = update || op.at == ReplayOp::At::update;
      }
      EXPECT_TRUE(fixed && update) << "controls from the physics steps and from the update";
      for (const ReplayOp& op : replay->ops) EXPECT_NE(op.kind, ReplayOp::Kind::timeScale);
    }

    std::ostringstream said;
    const ReplayVerdict* verdict = nullptr;
    const Outcome played = RunFight(
        replay->choices,
        [&](Engine& e) {
          verdict = &InstallReplayPlayback(e, *replay, said);
          if (replay->autopilot) InstallAutopilot(e, *replay->autopilot);
        },
        false);
    EXPECT_EQ(played.winner, recorded.winner);
    EXPECT_EQ(played.frames, recorded.frames);
    EXPECT_EQ(played.hp[0], recorded.hp[0]);
    EXPECT_EQ(played.hp[1], recorded.hp[1]);
    EXPECT_EQ(played.ki[0], recorded.ki[0]);
    EXPECT_EQ(played.ki[1], recorded.ki[1]);
    EXPECT_NE(said.str().find("replay: as recorded"), std::string::npos) << said.str();
    if (!autopilot) {
      EXPECT_TRUE(recorded.hp[0] < 500.0f || recorded.hp[1] < 500.0f) << "the fighters fought";
    }
  }
}

TEST(ReplayTest, BadFilesAreRefusedWithAReason) {
  const std::string good = ReplayToJson(Replay{});
  struct Case {
    std::string text;
    const char* error;
  };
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
  sample.ops = {op, op};
  const std::string withOps = ReplayToJson(sample);
  const Case cases[] = {
      {"not json", "not JSON"},
      {"{\"format\":\"other\"}", "\"format\" is not"},
      {"{\"format\":\"tempest-replay\",\"version\":2}", "version 2 is not supported"},
      {edit("\"seed\": 0", "\"seed\": \"x\""), "malformed"},
      {edit("\"frameTime\": 0.016666666666666666", "\"frameTime\": 0"), "frameTime"},
      {edit("\"mode\": \"versus\"", "\"mode\": \"duel\""), "mode is unknown"},
      {ReplayToJson(Replay{}), "no fighter ''"},
      {[&] {
         std::string t = withOps;
         t.replace(t.rfind("\"f\":5"), 5, "\"f\":2");
         return t;
       }(),
       "operation 1 is out of order"},
      {[&] {
         std::string t = withOps;
         t.replace(t.find("\"op\":\"attack\""), 13, "\"op\":\"dance\"");
         return t;
       }(),
       "unknown \"at\" or \"op\""},
  };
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
  EXPECT_FALSE(SaveReplay(sample, (dir.path() / "missing" / "r.json").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace tempest::testing
