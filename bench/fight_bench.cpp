// The fight's simulation cost: one frame of a live fight and one fixed step, headless
// and without rendering; one frame with Ki in the air (20 blasts and two clashing
// beams), simulated and rendered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "content/fight/FightScene.h"
#include "app/harness/HeadlessFight.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "fighter/Skill.h"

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
    game = loadVersusFight(engine, installFightManagers(engine, false), "dravelpink", "ozzipurple");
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

// Ki in the air: both fighters' beams locked in a clash (the HUD has no push button
// here, so nobody pushes and the heads stay where they met) and 20 blasts crossing
// the arena above them in rows that never meet, sent round again as they leave the
// view and replaced when their 10 s are up. With `drawn`, the frames can be drawn
// at 1280×720 (the fight scene carries the arena and the fighters' figures).
struct KiStorm {
  QuietLog quiet;
  Engine engine;
  RenderSystem* render = nullptr;
  CGame* game = nullptr;
  struct Lane {
    Ref<GameObject> blast;
    const GameObject* templ;
    Vec3 start;
    Quat rotation;
  };
  std::vector<Lane> lanes;
  std::int64_t respawns = 0;

  explicit KiStorm(bool drawn) {
    if (drawn) {
      PresentationOptions view;
      view.headless = true;
      view.drawEveryFrame = false;
      render = &installPresentation(engine, view).render;
    }
    installFightScene(engine);
    game = loadVersusFight(engine, installFightManagers(engine, false), "dravelpink", "ozzipurple");
    game->gameStarted = true;
    Character& me = *game->myCharacter;
    Character& them = *game->theirCharacter;
    me.transform().setPosition(Vec3(-40.0f, -105.0f, 0.0f));
    them.transform().setPosition(Vec3(40.0f, -105.0f, 0.0f));
    engine.step();
    for (Character* c : {&me, &them}) c->OnChargeMobile(true);
    engine.stepFrames(2);
    for (Character* c : {&me, &them}) {
      c->controller.mPower->current = 100;
      c->OnKiMobile(true);
    }
    for (int i = 0; i < 300 && !clashing(); ++i) engine.step();
    if (!clashing()) std::fprintf(stderr, "KiStorm: the beams did not clash\n");
    const Quat right = me.transform().rotation(), left = them.transform().rotation();
    for (int i = 0; i < 10; ++i) {
      lanes.push_back({nullptr, me.controller.mSkill->ki_blast_left.get(), Vec3(-120.0f + 24.0f * static_cast<float>(i), -85.0f + 5.0f * static_cast<float>(i), 0.0f), right});
      lanes.push_back({nullptr, them.controller.mSkill->ki_blast_left.get(), Vec3(120.0f - 24.0f * static_cast<float>(i), -35.0f + 5.0f * static_cast<float>(i), 0.0f), left});
    }
    Recycle();
  }

  bool clashing() const {
    const Beam* a = game->myCharacter->mBeamObj.get();
    const Beam* b = game->theirCharacter->mBeamObj.get();
    return a && b && a->head->getComponent<BeamCollision>()->isPushing && b->head->getComponent<BeamCollision>()->isPushing;
  }

  // Keeps 20 blasts in flight and in view.
  void Recycle() {
    Scene& scene = engine.scenes().activeScene();
    for (Lane& lane : lanes) {
      if (!lane.blast) {
        GameObject& b = instantiateInto(*lane.templ, scene, nullptr, &lane.start, &lane.rotation);
        b.setActive(true);
        lane.blast = &b;
        ++respawns;
      } else if (std::abs(lane.blast->transform().position().x) > 125.0f) {
        lane.blast->transform().setPosition(Vec3(lane.start.x > 0.0f ? 120.0f : -120.0f, lane.start.y, 0.0f));
      }
    }
  }

  int blastsInFlight() const {
    int n = 0;
    for (const Lane& lane : lanes) n += lane.blast ? 1 : 0;
    return n;
  }

  void Frame() {
    engine.step();
    Recycle();
  }
};

// One frame with 20 blasts and two clashing beams in flight (target ≤ 60 µs).
void BM_KiStormFrame(benchmark::State& state) {
  KiStorm storm(false);
  for (int i = 0; i < 120; ++i) storm.Frame();
  const std::int64_t respawned = storm.respawns;
  for (auto _ : state) storm.Frame();
  state.counters["blasts"] = storm.blastsInFlight();
  state.counters["clashing"] = storm.clashing() ? 1 : 0;
  state.counters["respawnsPerFrame"] =
      static_cast<double>(storm.respawns - respawned) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KiStormFrame)->Unit(benchmark::kMicrosecond);

// Drawing that frame at 1280×720 on the software renderer: arena, both figures,
// 20 blasts, two beams and the clash light (target ≤ 6 ms).
void BM_KiStormRenderedFrame(benchmark::State& state) {
  KiStorm storm(true);
  for (int i = 0; i < 120; ++i) storm.Frame();
  for (auto _ : state) storm.render->drawFrame();
  state.counters["blasts"] = storm.blastsInFlight();
  state.counters["clashing"] = storm.clashing() ? 1 : 0;
}
BENCHMARK(BM_KiStormRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
