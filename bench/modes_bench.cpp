// The road to a fight through the menus, headless at 1280×720 on the software
// renderer: a frame of fighter selection with its two live fighter pictures (target
// ≤ 5 ms), and from the booster dialog's FIGHT! to the fight (target ≤ 300 ms to the
// first frame of the fight, both fighters spawned and drawn; the loading bar's 3.3 s
// and the 3 s ready/go are game time a player waits through, reported apart).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "MenuGame.h"
#include "match/CGame.h"
#include "match/CharacterMainManager.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

// The game at home.
struct Menus : bench::MenuGame {
  explicit Menus(int renderThreads = 1) : MenuGame(renderThreads) {}
  // Versus: the mode screen, then fighter selection with both pictures live.
  void ToSelection() {
    UIManager& ui = *CSingleTons::sUIManager();
    CSingleTons::sUserManager()->profiles.mIsCompleteTutorial = true;
    ui.NextScreen(ButtonID::selectmode);
    engine->stepFrames(2);
    ui.NextScreen(ButtonID::selectfighter);
    engine->stepFrames(2);
    CSingleTons::sSelectFighter()->ChooseClick();
    engine->stepFrames(30);
  }
  Button* Find(const char* path) {
    GameObject* o = findObject(path);
    return o ? o->getComponent<Button>() : nullptr;
  }
};

// First argument: 0 the frame drawn, 1 the whole frame (update and draw), 2 drawn
// with both pictures off (their share), 3 home for comparison. Second: threads
// drawing (the game uses kAutomaticRenderThreads in a window).
void BM_SelectFighterFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  Menus menus(static_cast<int>(state.range(1)));
  if (state.range(0) == 3) {
    for (auto _ : state) menus.render->drawFrame();  // home, for comparison
    state.SetLabel("home");
    return;
  }
  menus.ToSelection();
  if (state.range(0) == 2) {
    CSingleTons::sCharactersCamManager()->HideAllCharacterCam();  // the share of the two live pictures
    for (auto _ : state) menus.render->drawFrame();
  } else if (state.range(0) == 0) {
    for (auto _ : state) menus.render->drawFrame();
  } else {
    for (auto _ : state) menus.engine->step();  // update, the two display cameras, the frame
  }
  state.SetLabel(state.range(0) == 0 ? "draw only" : state.range(0) == 1 ? "whole frame" : "draw, pictures off");
}
BENCHMARK(BM_SelectFighterFrame)
    ->Args({0, 1})->Args({1, 1})->Args({2, 1})->Args({3, 1})->Args({0, kAutomaticRenderThreads})->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_FightButtonToFirstFightFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  using Clock = std::chrono::steady_clock;
  double toFirstFrameMs = 0, toLiveMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Menus menus;
    menus.ToSelection();
    CSingleTons::sSelectFighter()->FightClick();
    menus.engine->stepFrames(2);
    Button* fight = menus.Find("Ref_GameObjects/DialogueManager/dialogue_booster/Panel/btnFight");
    state.ResumeTiming();
    const auto t0 = Clock::now();
    if (fight) fight->click();
    auto spawned = [] {
      const CGame* game = CGame::Instance();
      return game && game->myCharacter && game->theirCharacter;
    };
    while (!spawned()) menus.engine->step();
    menus.engine->step();  // its first frame drawn
    toFirstFrameMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // The loading bar, the tap as soon as it may, the ready/go sequence.
    for (int i = 0; i < 2000 && !CGame::Instance()->gameStarted; ++i) {
      if (Button* tap = menus.Find("Ref_GameObjects/UIManager/loading/btnTapToContinue");
          tap && tap->gameObject().activeInHierarchy())
        tap->click();
      menus.engine->step();
    }
    toLiveMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    state.PauseTiming();
    menus.engine->shutdown();
    menus.engine.reset();
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["to_first_fight_frame_ms"] = toFirstFrameMs / n;
  state.counters["to_live_incl_6s_game_time_ms"] = toLiveMs / n;
}
BENCHMARK(BM_FightButtonToFirstFightFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
