// The window the frames are shown in, or none (headless).
//
// Headless runs, and runs without a display (no DISPLAY or WAYLAND_DISPLAY), use
// SDL's dummy video driver and no window: frames are still drawn, into the frame
// surface, and can be saved.
//
// In a window the frame is drawn at a logical size — at most `renderLines` lines
// (automatic: kAutomaticRenderLines), the window's aspect kept — and scaled to the
// window when shown: on a GPU by SDL_Renderer from a streaming texture the frame is
// copied into while locked; on a machine with no GPU straight into the window's
// surface, with no renderer (so no GL driver is loaded just to find there is none).
// Headless frames are always the headless size.
#pragma once

#include <string>

#include "platform/render/Surface.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tempest {

struct DisplayOptions {
  bool headless = false;
  int width = 1280;  // pixels; the window can be resized afterwards
  int height = 720;
  std::string title = "Tempest Duel";
  bool fullscreen = false;
  // In a window: the most lines a frame is drawn at (0: automatic); the window's
  // renderer scales it to the window.
  int renderLines = 0;
};

// Lines of the frame in a window presented by a GPU when not set: keeps a frame of
// the battle under its budget on a phone-sized screen (2400×1080 is drawn at
// 1600×720). Without a GPU the frame is drawn at the window's size unless set.
inline constexpr int kAutomaticRenderLines = 720;

class Display {
 public:
  explicit Display(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // True when frames go to a window; false when headless.
  bool windowed() const { return window_ != nullptr; }
  // SDL's name for the video driver in use ("dummy" headless).
  const std::string& driver() const { return driver_; }
  // The renderer presenting frames ("software", "opengl", ...); empty headless.
  const std::string& rendererName() const { return rendererName_; }

  // Size of a frame in pixels: the window's drawable size brought down to the render
  // lines, or the headless size.
  int width() const;
  int height() const;
  // The window's drawable size in pixels (the headless size without a window).
  int outputWidth() const;
  int outputHeight() const;
  // Frame pixels per window coordinate unit (above 1 on high-density screens,
  // below 1 when the frame is drawn smaller than the window).
  float pixelRatio() const;
  int renderLines() const { return renderLines_; }
  // Whether the machine has a GPU to present with (else the window surface is used).
  static bool gpuAvailable();

  void present(const Surface& frame);
  // False while the window is minimised or hidden (nothing shown would be seen);
  // true headless.
  bool visible() const;
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);

  // Whether this process can open a window at all (a display server is named).
  static bool displayAvailable();

 private:
  bool openWindow(const DisplayOptions& options);
  void closeWindow();
  void frameSize(int& w, int& h) const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int headlessWidth_ = 0, headlessHeight_ = 0;
  int renderLines_ = kAutomaticRenderLines;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
  std::string driver_;
  std::string rendererName_;
};

}  // namespace tempest
