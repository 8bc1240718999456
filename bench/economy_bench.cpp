// The lucky-spin page while the wheel turns, at 1280×720 headless, drawn by the
// second argument's threads (a window uses up to 4); first argument 0: home alone,
// standing still, for reference. Counters: the whole frame (update and drawing) and
// the update alone; no audio is installed, so only the game's own work is timed.
// Target: frames ≤ 5 ms, none over 16 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "content/startup/AppScenes.h"
#include "economy/LuckySpin.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppStorage.h"
#include "platform/tween/TweenSystem.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

void BM_LuckySpinTurningFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  bench::BenchFolder folder;
  auto storage = openAppStorage(folder.path.string());
  EngineConfig config;
  config.headless = true;
  auto engine = std::make_unique<Engine>(config);
  if (storage) engine->setStore(std::move(storage.value().store));
  PresentationOptions view;
  view.headless = true;
  view.drawEveryFrame = false;
  view.renderThreads = static_cast<int>(state.range(1));
  RenderSystem& render = installPresentation(*engine, view).render;
  installPhysics(*engine);
  installTweens(*engine);
  installAnimation(*engine);
  installAppScenes(*engine);
  engine->scenes().loadScene(GameScenes::services);
  engine->stepFrames(30);
  if (state.range(0) == 0) {  // the reference: home alone, standing still
    CSingleTons::sUIManager()->BackToPrevious();
    engine->stepFrames(2);
    std::vector<double> still;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      engine->step();
      render.drawFrame();
      still.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    bench::reportPercentiles(state, still, "ms");
    return;
  }
  CSingleTons::sUIManager()->NextScreen(ButtonID::luckyspin);
  engine->stepFrames(2);
  LuckySpin* spin = CSingleTons::sLuckySpin();
  if (!spin) {
    state.SkipWithError("no lucky-spin page");
    return;
  }
  std::vector<double> frames, updates;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    if (!spin->_isStarted) spin->TurnWheelAction(true);  // a new turn whenever the last one stopped
    const auto start = Clock::now();
    engine->step();
    const auto updated = Clock::now();
    render.drawFrame();
    const auto drawn = Clock::now();
    updates.push_back(ms(start, updated));
    frames.push_back(ms(start, drawn));
  }
  bench::reportPercentiles(state, frames, "ms");
  bench::reportPercentiles(state, updates, "update_ms");
  state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.SetLabel(std::to_string(render.frame().width()) + "x" + std::to_string(render.frame().height()));
}
BENCHMARK(BM_LuckySpinTurningFrame)->Args({1, 1})->Args({1, 4})->Args({0, 1})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
