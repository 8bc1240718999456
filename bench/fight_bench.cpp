// The fight's simulation cost: one frame of a live fight and one fixed step, headless
// and without rendering.
#include <benchmark/benchmark.h>

#include "content/FightScene.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "profile/UserManager.h"
#include "shell/UIManager.h"

namespace {

using namespace tempest;

// Silences the log for as long as it lives (the fight runs without a settings store).
struct QuietLog {
  QuietLog() { Log::setSink([](LogLevel, std::string_view) {}); }
  ~QuietLog() { Log::setSink(nullptr); }
};

// A live fight between two fighters, both attacking, charging and moving in turns.
struct LiveFight {
  QuietLog quiet;
  Engine engine;
  CGame* game = nullptr;
  std::int64_t frame = 0;
  double damageDealt = 0.0;  // by both sides, to show that the fighters meet

  LiveFight() {
    installFightScene(engine);
    GameObject& kept = engine.scenes().activeScene().createObject("Services");
    UserManager& users = kept.addComponent<UserManager>();
    kept.addComponent<GamePlay>();
    kept.addComponent<UIManager>();
    kept.addComponent<SelectFighter>();
    dontDestroyOnLoad(kept);
    engine.step();  // the profile manager starts with a new profile
    users.profiles.mSelectedMode.mode_id = Mode::versus;
    users.profiles.mPlayerChar = "dravelpink";
    users.profiles.mEnemyChar = "ozzipurple";
    engine.scenes().loadScene(GameScenes::waiting_room);
    engine.stepFrames(2);
    game = CGame::Instance();
    game->gameStarted = true;
    game->myCharacter->transform().setPosition(Vec3(-10.0f, -105.0f, 0.0f));
    game->theirCharacter->transform().setPosition(Vec3(10.0f, -105.0f, 0.0f));
    Drive(*game->myCharacter, 0);
    Drive(*game->theirCharacter, 60);
  }

  // Phases of 1.2 s: attack presses with the stick, then charging, then flying.
  void Drive(Character& c, std::int64_t offset) {
    const std::int64_t f = (frame + offset) % 216;
    const float dir = ((frame + offset) / 216) % 2 == 0 ? 1.0f : -1.0f;
    if (f < 72) {
      if (f % 9 == 0) c.OnAttackMobile(true);
      c.OnFlyingMobile(0.0f, 0.0f);
    } else if (f < 144) {
      if (f == 72) c.OnChargeMobile(true);
      if (f == 143) c.OnChargeMobile(false);
    } else {
      // Toward the other fighter, then back, up and down.
      const float toward = c.transform().position().x < 0.0f ? 1.0f : -1.0f;
      c.OnFlyingMobile(f < 180 ? toward : -toward * 0.3f, dir * (f < 180 ? 0.5f : -0.5f));
    }
    // Nobody wins: the fight stays live for as long as the benchmark runs.
    damageDealt += c.information.Hitpoint - c.hitpoint;
    c.hitpoint = static_cast<float>(c.information.Hitpoint);
    if (c.controller.mPower && c.controller.mPower->current > 400) c.controller.mPower->current = 100;
  }

  void Frame() {
    Drive(*game->myCharacter, 0);
    Drive(*game->theirCharacter, 60);
    engine.step();
    ++frame;
  }
};

// One frame of a live fight at 60 frames a second (target ≤ 30 µs).
void BM_LiveFightFrame(benchmark::State& state) {
  LiveFight fight;
  for (int i = 0; i < 300; ++i) fight.Frame();
  fight.damageDealt = 0.0;
  for (auto _ : state) fight.Frame();
  state.counters["damagePerFrame"] = fight.damageDealt / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LiveFightFrame)->Unit(benchmark::kMicrosecond);

// The fixed step alone: the fighters' physics-step work and the physics world step.
void BM_FightFixedStep(benchmark::State& state) {
  LiveFight fight;
  for (int i = 0; i < 300; ++i) fight.Frame();
  PhysicsSystem* physics = fight.engine.system<PhysicsSystem>();
  Character* me = fight.game->myCharacter.get();
  Character* them = fight.game->theirCharacter.get();
  for (auto _ : state) {
    me->FixedUpdate();
    them->FixedUpdate();
    physics->fixedStep(TimeState::kFixedDeltaTime);
  }
}
BENCHMARK(BM_FightFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
