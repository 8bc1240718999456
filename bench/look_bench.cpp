// The look: one battle frame drawn by the software renderer at 1280×720 — both
// fighters, the arena and effects (a charge aura with its ground ring, a blast with
// its muzzle flash, a beam, sparks, the full-gauge crackle, stun stars).
// Target: ≤ 3 ms per frame here, so that the whole battle frame with the HUD stays
// within 6 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/commands/LookDemo.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace {

using namespace tempest;

struct Rig {
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;

  explicit Rig(SceneBuilder build) {
    engine = std::make_unique<Engine>(EngineConfig{});
    RenderOptions options;
    options.display.headless = true;
    options.drawEveryFrame = false;
    render = &engine->addSystem<RenderSystem>(options);
    installAnimation(*engine);
    engine->scenes().registerScene(50, "bench", std::move(build));
    engine->scenes().loadScene(50);
    engine->stepFrames(3);
  }
};

// The whole battle frame of the look (what the HUD is drawn over).
void BM_LookBattleFrame(benchmark::State& state) {
  const auto map = static_cast<look::ArenaMap>(state.range(0));
  Rig rig([map](Scene& s) { look::buildBattleShowcase(s, map); });
  for (auto _ : state) rig.render->drawFrame();
  state.SetLabel(std::string(look::arenaMapName(map)));
}
BENCHMARK(BM_LookBattleFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The arena alone (sky, far and middle layers, ground), two idle fighters.
void BM_LookArenaAndIdleFighters(benchmark::State& state) {
  Rig rig([](Scene& s) {
    look::buildShowcase(s, look::ArenaMap::waiting_room, {},
                        {{.id = CharacterIDs::tarvo, .position = {-14, -88}},
                         {.id = CharacterIDs::zorvak, .enemySide = true, .position = {14, -88}, .facingRight = false}});
  });
  for (auto _ : state) rig.render->drawFrame();
}
BENCHMARK(BM_LookArenaAndIdleFighters)->Unit(benchmark::kMillisecond);

// Posing one fighter: pose evaluation and skeleton (per fighter per frame).
void BM_LookPoseOneFighter(benchmark::State& state) {
  look::PoseInput in{.clip = look::PoseClip::attack3, .normalizedTime = 0.2, .time = 1.0, .lean = 0.3f};
  const look::BodyDims dims = look::dimsFor(look::Build::normal);
  for (auto _ : state) {
    in.normalizedTime += 0.001;
    benchmark::DoNotOptimize(look::solveSkeleton(look::evaluatePose(in), dims));
  }
}
BENCHMARK(BM_LookPoseOneFighter)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
