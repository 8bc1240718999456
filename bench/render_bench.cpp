// Rendering figures: a busy frame with the software rasteriser, text with a warm
// cache, and the start-up of window, renderer and fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

// 200 shapes of 20–120 px in the world, 50 texts and 30 widgets on a canvas.
// With `outlined`, shapes carry a 2.5 px dark outline and every fourth is a glow (the
// game's look); without, they are flat translucent fills. `threads` draw each frame.
struct BusyScene {
  std::unique_ptr<Engine> engine;
  RenderSystem* render = nullptr;

  BusyScene(bool outlined, int threads) {
    Log::setMinimumLevel(LogLevel::warning);
    engine = std::make_unique<Engine>();
    PresentationOptions options;
    options.headless = true;
    options.renderThreads = threads;
    render = &installPresentation(*engine, options).render;
    Scene& scene = engine->scenes().activeScene();
    GameObject& cam = scene.createObject("Camera");
    cam.addComponent<Camera>().orthographicSize = 360;
    Random& rnd = engine->random();
    const Color palette[] = {Color::hex(0xff5a5a, 0.9f), Color::hex(0x4cff72), Color::hex(0x3fe0ff, 0.8f),
                             Color::hex(0xffc93c), Color::hex(0xb67cff, 0.85f)};
    for (int i = 0; i < 200; ++i) {
      GameObject& o = scene.createObject("shape" + std::to_string(i));
      o.transform().setPosition({rnd.range(-640.0f, 640.0f), rnd.range(-360.0f, 360.0f), 0});
      o.transform().setEulerAngles({0, 0, rnd.range(0.0f, 360.0f)});
      const float size = rnd.range(20.0f, 120.0f);
      const Color c = outlined ? palette[i % 5] : palette[i % 5].withAlpha(0.8f);
      const Stroke ink = outlined ? Stroke{Color::black(), 2.5f} : Stroke{};
      auto& r = o.addComponent<ShapeRenderer>();
      switch (i % 4) {
        case 0: r.shapes.push_back(Shape::circle({0, 0}, size / 2, c, ink)); break;
        case 1: r.shapes.push_back(Shape::capsule({-size / 3, 0}, {size / 3, 0}, size / 6, c, ink)); break;
        case 2: r.shapes.push_back(Shape::rect({-size / 2, -size / 3, size, size * 2 / 3}, c, ink, 8)); break;
        default:
          r.shapes.push_back(outlined ? Shape::glow({0, 0}, {size / 2, size / 2}, c) : Shape::rect({-size / 2, -size / 2, size, size}, c));
          break;
      }
    }
    GameObject& canvas = ui::canvas(scene, "Canvas");
    for (int i = 0; i < 50; ++i) {
      Text& t = ui::text(canvas, "text" + std::to_string(i),
                         ui::Place::at({0, 1}, {70.0f + static_cast<float>(i % 10) * 120, -30.0f - static_cast<float>(i / 10) * 40},
                                       {120, 36}),
                         std::to_string(i * 137) + " HITS", 22);
      t.outlineWidth = 2;
    }
    for (int i = 0; i < 30; ++i) {
      const ui::Place at = ui::Place::at({0, 0}, {80.0f + static_cast<float>(i % 10) * 120, 60.0f + static_cast<float>(i / 10) * 90}, {110, 60});
      if (i % 3 == 0) ui::button(canvas, "button" + std::to_string(i), at, "GO");
      else if (i % 3 == 1) ui::bar(canvas, "bar" + std::to_string(i), at, Color::hex(0x4cff72), Color::black());
      else ui::panel(canvas, "panel" + std::to_string(i), at, Color::hex(0x2a1f5c, 0.9f), 14);
    }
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
BENCHMARK(BM_FrameDraw)->Arg(1)->Arg(2)->Arg(kAutomaticRenderThreads)->Unit(benchmark::kMillisecond);

void BM_FrameDrawFlat(benchmark::State& state) {
  BusyScene s(false, static_cast<int>(state.range(0)));
  for (auto _ : state) s.render->drawFrame();
  state.SetLabel("200 flat translucent shapes + 50 texts + 30 widgets, 1280x720");
}
BENCHMARK(BM_FrameDrawFlat)->Arg(1)->Arg(kAutomaticRenderThreads)->Unit(benchmark::kMillisecond);

void BM_FrameStep(benchmark::State& state) {
  BusyScene s(true, kAutomaticRenderThreads);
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
    fonts.clearCache();
    p.drawText("12 HITS", {100, 100, 300, 60}, style);
  }
  state.SetLabel("the same line rasterised again each time");
}
BENCHMARK(BM_TextColdCache)->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State& state) {
  Log::setMinimumLevel(LogLevel::warning);
  for (auto _ : state) {
    Engine engine;
    PresentationOptions o;
    o.headless = true;
    RenderSystem& render = installPresentation(engine, o).render;
    Surface scratch(64, 64);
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
