/*
 * Turns the presentation options, the environment and the stored settings into render options,
 * then adds the systems and wires them together. Rendering comes first because input needs its
 * display, and the UI needs both. The callbacks hold references to systems the engine owns through
 * pointers, so these stay valid as more systems are added.
 */
#include "platform/app/Presentation.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace tempest {

namespace {

// F11 toggles full screen, F12 writes a screenshot of the next frame.
class DesktopShortcuts : public EngineSystem {
 public:
  DesktopShortcuts(Input& input, RenderSystem& render, std::string path)
      : input_(input), render_(render), path_(std::move(path)) {}

  void beginFrame() override {
    if (input_.getKeyDown(Key::f11)) render_.display().setFullscreen(!render_.display().fullscreen());
    if (input_.getKeyDown(Key::f12)) {
      std::string path = path_;
      // The counter moves only when no path was given, so names start at 1; a given path is reused
      // for each screenshot.
      if (path.empty()) path = "tempest-screenshot-" + std::to_string(++count_) + ".png";
      render_.requestScreenshot(path);
    }
  }

 private:
  Input& input_;
  RenderSystem& render_;
  std::string path_;
  int count_ = 0;
};

// "WIDTHxHEIGHT" from $TEMPEST_WINDOW_SIZE (phone shapes for screenshots), or nothing.
bool windowSizeFromEnvironment(int& width, int& height) {
  const char* env = std::getenv("TEMPEST_WINDOW_SIZE");
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions are wanted: "2400x1080" gives 3, "2400" gives 1, and "2400x1080p"
  // gives 4 because the last %c catches trailing text.
  if (!env || std::sscanf(env, "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 160 || h < 120 || w > 8192 ||
      h > 8192) {
    if (env && *env) Log::warning(std::string("TEMPEST_WINDOW_SIZE must be like 2400x1080, not: ") + env);
    return false;
  }
  width = w;
  height = h;
  return true;
}

}  // namespace

Presentation installPresentation(Engine& engine, const PresentationOptions& options) {
  RenderOptions ro;
  ro.display.headless = options.headless;
  ro.display.width = options.width;
  ro.display.height = options.height;
  // Comes after the options are copied so that it can override them; on failure it leaves both
  // numbers untouched.
  windowSizeFromEnvironment(ro.display.width, ro.display.height);
  ro.display.fullscreen = options.fullscreen;
  ro.display.renderLines = options.renderLines;
  // A positive option wins over the setting. The stored value is range-checked before it is
  // narrowed to int.
  if (ro.display.renderLines <= 0 && engine.store())
    if (auto lines = engine.store()->getInt(kRenderLinesSetting); lines && *lines > 0 && *lines <= 8192)
      ro.display.renderLines = static_cast<int>(*lines);
  ro.fontPath = options.fontPath;
  // The "font" setting overrides where the font comes from, when there is a store.
  if (ro.fontPath.empty() && engine.store())
    if (auto setting = engine.store()->getString(kFontSetting)) ro.fontPath = *setting;
  ro.drawEveryFrame = options.drawEveryFrame;
  ro.threads = options.renderThreads;
  auto& render = engine.addSystem<RenderSystem>(ro);
  auto& inputSystem = engine.addSystem<InputSystem>(&render.display());
  render.watchActivity([&inputSystem] { return inputSystem.activity(); });
  auto& ui = engine.addSystem<UiSystem>(inputSystem.input(), &render);
  render.addOverlay([&ui](Painter& painter) { ui.draw(painter); });
  // Added last, so its beginFrame() runs after the input system's and sees this frame's key
  // presses.
  engine.addSystem<DesktopShortcuts>(inputSystem.input(), render, options.screenshotPath);
  return {render, inputSystem, inputSystem.input(), ui};
}

}  // namespace tempest
