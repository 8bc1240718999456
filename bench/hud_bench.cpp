// The battle HUD: one rendered battle frame with the HUD at 1280×720 on the software
// renderer (target ≤ 4 ms on one thread), the same frame drawn and shown in a
// 2400×1080 window (target ≤ 8 ms for both; needs a display, e.g. xvfb-run -s
// "-screen 0 2400x1080x24" with SDL_VIDEODRIVER=x11), and the start of a fight from
// nothing to its first live frame, headless (target ≤ 300 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <memory>
#include <span>
#include <sstream>

#include "BenchSupport.h"
#include "app/commands/FightCommand.h"
#include "content/sounds/SoundBank.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppStorage.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {
namespace {

FightOptions versus() {
  FightOptions o;
  o.player = "tarvo";
  o.enemy = "zorvak";
  o.mode = Mode::versus;
  o.difficulty = Difficulty::medium;
  return o;
}

// What main does for `tempest --headless fight ...`, up to the first frame.
struct Game {
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;
  std::ostringstream out;

  Game(const std::filesystem::path& dataDir, bool drawEveryFrame, int renderThreads = 1,
       const PresentationOptions* window = nullptr) {
    auto storage = openAppStorage(dataDir.string());
    EngineConfig config;
    config.headless = true;
    engine = std::make_unique<Engine>(config);
    if (storage) engine->setStore(std::move(storage.value().store));
    PresentationOptions view;
    view.headless = true;
    view.drawEveryFrame = drawEveryFrame;
    view.renderThreads = renderThreads;
    if (window) {
      view = *window;
      view.drawEveryFrame = drawEveryFrame;
      view.renderThreads = renderThreads;
    }
    render = &installPresentation(*engine, view).render;
    installAudio(*engine, soundBank());
    installPhysics(*engine);
    installTweens(*engine);
    installAnimation(*engine);
    InstallFightCommand(*engine, versus(), true, out);
  }
  bool live() const {
    const CGame* game = CGame::Instance();
    return game && game->gameStarted;
  }
  bool spawned() const {
    const CGame* game = CGame::Instance();
    return game && game->myCharacter && game->theirCharacter;
  }
};

std::filesystem::path benchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "tempest-hud-bench";
  std::filesystem::create_directories(dir);
  return dir;
}

// The fight scene carries its camera and the look of the arena and both fighters:
// with `shown` one fighter charges with its aura; without, the battle camera is off
// and the HUD is drawn over a cleared screen.
void addBattleLook(CGame& match, bool shown) {
  if (!shown) {
    if (GameObject* camera = match.gameObject().scene().find("BattleCamera"))
      if (Camera* c = camera->getComponent<Camera>()) c->setEnabled(false);
    return;
  }
  if (Power* power = match.theirCharacter->controller.mPower.get(); power && power->ki_fx)
    power->ki_fx->setActive(true);
}

// One battle frame with every HUD widget of a fight shown (bars, avatars, both
// counters, both panels). First argument 1: the arena and fighters drawn under it;
// 0: the HUD alone over the cleared screen, its own share. Second: threads drawing
// (the game uses kAutomaticRenderThreads in a window).
void BM_BattleFrameWithHud(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  Game game(benchDir(), false, static_cast<int>(state.range(1)));
  for (int i = 0; i < 400 && !game.live(); ++i) game.engine->step();
  CGame& match = *CGame::Instance();
  addBattleLook(match, state.range(0) != 0);
  match.theirCharacter->DamageBySkill(10);
  match.myCharacter->DamageBySkill(10);
  game.engine->stepFrames(30);
  // The sound bank is made on worker threads at start; let it finish so that only
  // drawing is measured.
  if (AudioSystem* audio = AudioSystem::current()) audio->waitForClips(true);
  for (auto _ : state) game.render->drawFrame();
}
// The battle frame in a 2400×1080 window: drawn at the render lines of the first
// argument (1080: every pixel; 720: the automatic setting, scaled up when shown) by
// kAutomaticRenderThreads, then shown. Counters: the median draw and present times.
void BM_WindowBattleFrame(benchmark::State& state) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!Display::displayAvailable() || (driver && std::string(driver) == "dummy")) {
    state.SkipWithError("needs a display (xvfb-run, SDL_VIDEODRIVER=x11)");
    return;
  }
  Log::setMinimumLevel(LogLevel::warning);
  PresentationOptions window;
  window.width = 2400;
  window.height = 1080;
  window.renderLines = static_cast<int>(state.range(0));
  Game game(benchDir(), false, kAutomaticRenderThreads, &window);
  for (int i = 0; i < 400 && !game.live(); ++i) game.engine->step();
  CGame& match = *CGame::Instance();
  addBattleLook(match, true);
  game.engine->stepFrames(30);
  if (AudioSystem* audio = AudioSystem::current()) audio->waitForClips(true);
  Display& display = game.render->display();
  std::vector<double> draw, present;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    game.render->drawFrame();
    const auto t1 = Clock::now();
    display.present(game.render->frame());
    const auto t2 = Clock::now();
    draw.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    present.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  bench::reportPercentiles(state, draw, "draw_ms");
  bench::reportPercentiles(state, present, "present_ms");
  state.SetLabel(std::to_string(game.render->frame().width()) + "x" + std::to_string(game.render->frame().height()) +
                 " frame on " + display.rendererName());
}
BENCHMARK(BM_WindowBattleFrame)->Arg(1080)->Arg(720)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

// Triangles of one simple polygon by ear clipping (what a GPU path would hand to
// SDL_RenderGeometry); `out` receives index triples. O(n²), no holes.
void earClip(std::span<const Vec2> p, std::vector<int>& idx, std::vector<int>& out) {
  const int n = static_cast<int>(p.size());
  idx.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = i;
  float area = 0;
  for (int i = 0, j = n - 1; i < n; j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
  const float sign = area < 0 ? -1.0f : 1.0f;
  auto cross = [&](int a, int b, int c) {
    return sign * ((p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x));
  };
  int guard = 0;
  while (idx.size() > 3 && guard < 4 * n) {
    bool clipped = false;
    for (std::size_t k = 0; k < idx.size(); ++k) {
      const int a = idx[(k + idx.size() - 1) % idx.size()], b = idx[k], c = idx[(k + 1) % idx.size()];
      if (cross(a, b, c) <= 0) continue;  // reflex
      bool inside = false;
      for (int v : idx) {
        if (v == a || v == b || v == c) continue;
        if (cross(a, b, v) >= 0 && cross(b, c, v) >= 0 && cross(c, a, v) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    if (!clipped) ++guard, idx.erase(idx.begin());  // degenerate: drop a vertex
  }
  if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
}

// What a GPU geometry path would cost on the CPU: the battle frame's filled paths
// (1280×720) captured once, then each single-contour path ear-clipped into
// triangles. Paths of several contours (rings, holes, text outlines) would need
// bridging or a stencil and are only counted.
void BM_TessellateBattleFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  Game game(benchDir(), false, 1);
  for (int i = 0; i < 400 && !game.live(); ++i) game.engine->step();
  CGame& match = *CGame::Instance();
  addBattleLook(match, true);
  game.engine->stepFrames(30);
  std::vector<std::vector<Vec2>> simple;
  std::size_t multi = 0, points = 0;
  game.render->painter().setPathObserver([&](std::span<const Vec2> p, std::span<const int> counts) {
    points += p.size();
    if (counts.size() == 1) simple.emplace_back(p.begin(), p.end());
    else ++multi;
  });
  game.render->drawFrame();
  game.render->painter().setPathObserver(nullptr);
  std::vector<int> idx, triangles;
  for (auto _ : state) {
    triangles.clear();
    for (const auto& path : simple) earClip(path, idx, triangles);
    benchmark::DoNotOptimize(triangles.data());
  }
  state.counters["paths"] = static_cast<double>(simple.size() + multi);
  state.counters["multi_contour"] = static_cast<double>(multi);
  state.counters["points"] = static_cast<double>(points);
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
}
BENCHMARK(BM_TessellateBattleFrame)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BattleFrameWithHud)
    ->Args({1, 1})
    ->Args({1, kAutomaticRenderThreads})
    ->Args({0, 1})
    ->Args({0, kAutomaticRenderThreads})
    ->Unit(benchmark::kMillisecond)->MinTime(0.5);

// From nothing (storage, window system, fonts, audio, managers, HUD) to the first
// frame in which the fight is live: the fight scene loaded, both fighters spawned,
// the 3 s ready/go sequence run (headless frames are not paced, and only the frames
// a screenshot asks for are drawn).
void BM_StartToFirstLiveFightFrame(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  const auto dir = benchDir();
  double toSpawnMs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    Game game(dir, false);
    while (!game.spawned()) game.engine->step();
    toSpawnMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    while (!game.live()) game.engine->step();
    benchmark::DoNotOptimize(game.engine->time().frameCount());
    state.PauseTiming();
    game.engine->shutdown();
    game.engine.reset();
    state.ResumeTiming();
  }
  state.counters["to_first_fight_frame_ms"] = toSpawnMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstLiveFightFrame)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
