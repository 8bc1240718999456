// Engine core: frame-loop overhead and routine resumption.
#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"

namespace {

using namespace tempest;

struct Idle : ComponentOf<Idle> {
  int frames = 0;
  void Update() override { ++frames; }
};

// One frame of the loop with 1 000 idle components on 100 objects (target ≤ 50 µs).
void BM_FrameWithThousandIdleComponents(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().activeScene();
  for (int o = 0; o < 100; ++o) {
    GameObject& obj = scene.createObject("o" + std::to_string(o));
    for (int c = 0; c < 10; ++c) obj.addComponent<Idle>();
  }
  engine.step();
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_FrameWithThousandIdleComponents)->Unit(benchmark::kMicrosecond);

// One frame of a scene shaped like a fight's: 500 inactive objects (pools, hidden
// effects and screens) with 3 components each, and 30 active objects with 2 idle
// components each; the loop visits only the active ones (target ≤ 2 µs).
void BM_FrameWithMostObjectsInactive(benchmark::State& state) {
  Engine engine;
  Scene& scene = engine.scenes().activeScene();
  for (int o = 0; o < 530; ++o) {
    GameObject& obj = scene.createObject("o" + std::to_string(o));
    const bool active = o % 18 == 0 && o / 18 < 30;
    for (int c = 0; c < (active ? 2 : 3); ++c) obj.addComponent<Idle>();
    if (!active) obj.setActive(false);
  }
  engine.step();
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_FrameWithMostObjectsInactive)->Unit(benchmark::kMicrosecond);

Routine waitOneFrame() {
  for (;;) co_await NextFrame();
}

// One frame in which 1 000 routines each resume once.
void BM_ResumeThousandRoutines(benchmark::State& state) {
  Engine engine;
  auto& owner = engine.scenes().activeScene().createObject("owner").addComponent<Idle>();
  for (int i = 0; i < 1000; ++i) owner.startCoroutine(waitOneFrame());
  engine.step();
  for (auto _ : state) engine.step();
}
BENCHMARK(BM_ResumeThousandRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
