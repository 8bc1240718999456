// The menus, headless on the software renderer at 1280×720: one home frame with its
// two fighter displays filmed and drawn (target ≤ 4 ms), and opening a screen and a
// dialog with their entrances (target: no frame over 16 ms). Each frame is the whole
// engine step: input, updates, tweens, the displays' cameras and the screen drawn,
// on one drawing thread and on the automatic number a window uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "MenuGame.h"
#include "platform/app/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/log/Log.h"
#include "shell/DialogueManager.h"
#include "shell/FighterDisplays.h"
#include "shell/FighterPictures.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

// The game at home, every frame drawn.
struct Menus : bench::MenuGame {
  explicit Menus(int renderThreads = 1) : MenuGame(renderThreads, 30) {}
  // One frame; its wall time in milliseconds.
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    engine->step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_HomeFrameWithFighters(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  Menus menus(static_cast<int>(state.range(1)));
  if (!menus.atHome()) {
    state.SkipWithError("the game did not reach home");
    return;
  }
  if (state.range(0) == 0) {
    const Engine::Scope scope(*menus.engine);
    FighterDisplays::Live()->HideAllCharacterCam();
    for (FighterPictures::Entry& e : UIManager::Instance()->FindScreen(ButtonID::home)->getComponent<FighterPictures>()->pictures)
      e.image->setEnabled(false);
  }
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(menus.frame());
  bench::reportPercentiles(state, frames, "ms");
}
// First argument: 1 the displays on, as home shows them; 0 off (home's own share).
// Second: threads drawing (one; the game in a window uses kAutomaticRenderThreads).
BENCHMARK(BM_HomeFrameWithFighters)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, kAutomaticRenderThreads})
    ->Unit(benchmark::kMillisecond);

// Home → shop (its entrance) → back; a message dialog opened (its entrance) and
// closed. Counters: the slowest frame and the median over all of them.
void BM_OpenScreenAndDialog(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  Menus menus(static_cast<int>(state.range(0)));
  if (!menus.atHome()) {
    state.SkipWithError("the game did not reach home");
    return;
  }
  constexpr int kEntranceFrames = 16;  // just over 0.25 s at 60 frames a second
  std::vector<double> frames;
  const auto run = [&](auto&& action) {
    {
      const Engine::Scope scope(*menus.engine);
      action();
    }
    for (int i = 0; i < kEntranceFrames; ++i) frames.push_back(menus.frame());
  };
  for (auto _ : state) {
    run([] { UIManager::Instance()->NextScreen(ButtonID::shop); });
    run([] { UIManager::Instance()->BackToPrevious(); });
    run([] { DialogueManager::Instance()->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "Hello!")); });
    run([] { DialogueManager::Instance()->HideDialogue(); });
  }
  bench::reportPercentiles(state, frames, "ms");
  state.counters["max_ms"] = *std::max_element(frames.begin(), frames.end());
}
BENCHMARK(BM_OpenScreenAndDialog)->Arg(1)->Arg(kAutomaticRenderThreads)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
