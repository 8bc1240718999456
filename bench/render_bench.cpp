// Rendering figures: a busy frame with the software rasteriser, text with a warm
// cache, and the start-up of window, renderer and fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/BusyScene.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {
namespace {

// The busy scene (see BusyScene.h), outlined or flat; `threads` draw each frame.
struct BusyScene {
  // Behind a pointer so that the constructor body can set the log level before the engine is
  // built.
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;

  // The steps depend on their order: the presentation gives `render`, the scene goes into the
  // engine's active scene, and only then do frames run. All of it happens before the timed loops,
  // so no set-up is in the figures.
  BusyScene(bool outlined, int threads) {
    Log::setMinimumLevel(LogLevel::warning);
    engine = std::make_unique<Engine>();
    PresentationOptions options;
    options.headless = true;
    options.renderThreads = threads;
    render = &installPresentation(*engine, options).render;
    buildBusyScene(engine->scenes().activeScene(), outlined);
    engine->stepFrames(2);  // wake everything, warm the text cache
  }
};

// Argument: threads drawing the frame (1: the engine's thread alone; the game uses
// kAutomaticRenderThreads in a window).
void BM_FrameDraw(benchmark::State& state) {
  BusyScene s(true, static_cast<int>(state.range(0)));
  for (auto _ : state) s.render->drawFrame();
  state.SetLabel("200 outlined shapes and glows + 50 texts + 30 widgets, 1280x720");
}
// Three runs: state.range(0) is 1, then 2, then kAutomaticRenderThreads.
BENCHMARK(BM_FrameDraw)->Arg(1)->Arg(2)->Arg(kAutomaticRenderThreads)->Unit(benchmark::kMillisecond);

// Same as BM_FrameDraw but with `outlined` false, so at equal thread counts the gap between the
// two is the price of outlines and glows.
void BM_FrameDrawFlat(benchmark::State& state) {
  BusyScene s(false, static_cast<int>(state.range(0)));
  for (auto _ : state) s.render->drawFrame();
  state.SetLabel("200 flat translucent shapes + 50 texts + 30 widgets, 1280x720");
}
BENCHMARK(BM_FrameDrawFlat)->Arg(1)->Arg(kAutomaticRenderThreads)->Unit(benchmark::kMillisecond);

void BM_FrameStep(benchmark::State& state) {
  BusyScene s(true, kAutomaticRenderThreads);
  // step() rather than drawFrame(), so the work around the drawing is timed as well.
  for (auto _ : state) s.engine->step();
  state.SetLabel("a whole engine frame: input, UI, updates, drawing");
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMillisecond);

void BM_TextWarmCache(benchmark::State& state) {
  FontLibrary fonts;
  Surface target(1280, 720, 0xff000000u);
  Painter p(target, &fonts);
  TextStyle style;
  style.size = 28;
  style.outlineWidth = 2;
  // One untimed draw with the same text, box and style fills the cache; without it the first
  // iteration would include rasterising the line.
  p.drawText("12 HITS", {100, 100, 300, 60}, style);
  for (auto _ : state) p.drawText("12 HITS", {100, 100, 300, 60}, style);
  state.SetLabel("one outlined 28 px line, cached");
}
BENCHMARK(BM_TextWarmCache)->Unit(benchmark::kMicrosecond);

void BM_TextColdCache(benchmark::State& state) {
  FontLibrary fonts;
  Surface target(1280, 720, 0xff000000u);
  Painter p(target, &fonts);
  TextStyle style;
  style.size = 28;
  style.outlineWidth = 2;
  for (auto _ : state) {
    // Inside the timed loop, so the clearing counts too; cleared only once before it, every draw
    // but the first would be warm.
    fonts.clearCache();
    p.drawText("12 HITS", {100, 100, 300, 60}, style);
  }
  state.SetLabel("the same line rasterised again each time");
}
BENCHMARK(BM_TextColdCache)->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  for (auto _ : state) {
    // Built anew on each pass and destroyed at the end of it, so the figure includes the shutdown.
    Engine engine;
    PresentationOptions o;
    o.headless = true;
    RenderSystem& render = installPresentation(engine, o).render;
    Surface scratch(64, 64);
    // Draws with the render system's own fonts, not a separate FontLibrary, so that opening them
    // is part of the sample.
    Painter p(scratch, &render.fonts());
    p.drawText("READY", {0, 0, 64, 64}, TextStyle{});
    benchmark::DoNotOptimize(render.fonts().cachedLines());
  }
  state.SetLabel("engine + headless display + input + UI + font located and opened + first text");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tempest

BENCHMARK_MAIN();
