// The character store's list while it scrolls: one frame (the scroll moved, the
// displays switched, the screen drawn on the software renderer) at 1280×720, headless.
// Target: every frame ≤ 5 ms. The home screen alone is measured beside it; the store
// covers it (home is switched off while the store is on top).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "content/screens/ScreenList.h"
#include "economy/Character_Store.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/MemoryStore.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

void run(benchmark::State& state, ButtonID screenId, bool scroll) {
  EngineConfig config;
  config.headless = true;
  Engine engine(config);
  PresentationOptions view;
  view.headless = true;
  view.width = 1280;
  view.height = 720;
  view.drawEveryFrame = false;
  installPresentation(engine, view);
  engine.setStore(std::make_unique<MemoryStore>());
  engine.state<ConnectivitySettings>().offline = true;
  GameObject& services = engine.scenes().activeScene().createObject("Services");
  services.addComponent<UserManager>();
  services.addComponent<DialogueManager>();
  UIManager& ui = services.addComponent<UIManager>();
  BuildScreens(ui);
  engine.stepFrames(1);
  ui.NextScreen(ButtonID::home);
  if (screenId != ButtonID::home) ui.NextScreen(screenId);
  engine.stepFrames(2);
  Character_Store* store = ui.FindScreen(ButtonID::character)->getComponent<Character_Store>();
  if (!scroll) store = nullptr;
  RenderSystem& render = *engine.system<RenderSystem>();

  float value = 0, step = 0.01f;
  double worstMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    value += step;
    if (value > 1 || value < 0) step = -step;
    if (store) store->scrollBar->setValue(value);
    engine.step();
    render.drawFrame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (ms > worstMs) worstMs = ms;
  }
  state.counters["worst_ms"] = worstMs;
}
void BM_StoreListScrolling(benchmark::State& state) { run(state, ButtonID::character, true); }
void BM_Home(benchmark::State& state) { run(state, ButtonID::home, false); }
BENCHMARK(BM_Home)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StoreListScrolling)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
