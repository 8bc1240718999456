// The window the frames are shown in, or none (headless).
//
// Headless runs, and runs without a display (no DISPLAY or WAYLAND_DISPLAY), use
// SDL's dummy video driver and no window: frames are still drawn, into the frame
// surface, and can be saved. A window presents each frame through SDL_Renderer,
// accelerated when the machine has it, else the software renderer.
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
};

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

  // Size of a frame in pixels: the window's drawable size, or the headless size.
  int width() const;
  int height() const;
  // Pixels per window coordinate unit (above 1 on high-density screens).
  float pixelRatio() const;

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

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  int headlessWidth_ = 0, headlessHeight_ = 0;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
  std::string driver_;
  std::string rendererName_;
};

}  // namespace tempest
