// Everything the player sees and touches, installed into an engine in one call.
//
// Adds, in this order: the render system (window or headless frames, fonts), the
// input system (SDL events → Input), the UI system (canvases drawn over the cameras,
// touches delivered to widgets) and the desktop shortcuts (F11 full screen, F12
// screenshot). Call it once, right after creating the engine and before loading
// scenes. $TEMPEST_WINDOW_SIZE ("2400x1080") overrides the window or frame size, to
// see the game in a phone's shape.
#pragma once

#include <string>

#include "platform/app/Engine.h"

namespace tempest {

class Input;
class InputSystem;
class RenderSystem;
class UiSystem;

// The settings key whose text, when set, is the font file to use.
inline constexpr const char* kFontSetting = "font";
// The most lines a frame is drawn at in a window (an int; absent or 0: automatic).
inline constexpr const char* kRenderLinesSetting = "render_lines";

struct PresentationOptions {
  bool headless = false;  // dummy video driver, no window; frames still drawn
  int width = 1280;       // pixels
  int height = 720;
  bool fullscreen = false;
  std::string fontPath;          // empty: the "font" setting, else found through fontconfig
  bool drawEveryFrame = true;    // false: draw only for screenshots (fast tests)
  std::string screenshotPath;    // where F12 writes; empty: tempest-screenshot-N.png
  int renderThreads = 0;         // threads drawing frames; 0: automatic (1 headless)
  int renderLines = 0;           // in a window: lines a frame is drawn at; 0: the setting, else automatic
};

struct Presentation {
  RenderSystem& render;
  InputSystem& inputSystem;
  Input& input;
  UiSystem& ui;
};

Presentation installPresentation(Engine& engine, const PresentationOptions& options = {});

}  // namespace tempest
