/*
 * Starts SDL video, opens the window and copies finished frames to it, or carries on with no
 * window at all. The constructor chooses the driver and calls openWindow(); if that fails,
 * closeWindow() leaves window_ null and the object works at the headless size. window_ and
 * renderer_ together select the mode the other methods branch on: no window, a window with a
 * renderer, or a window with only its surface. frameSize() gives the size to draw at, and
 * present() stretches the frame it gets over the whole window.
 */
#include "platform/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/log/Log.h"

namespace tempest {

// A variable that is set but empty counts as unset, so the first character is tested as well as
// the pointer.
bool Display::displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

bool Display::gpuAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  // Mesa without a render node is llvmpipe: GL on the CPU, slower and far larger than
  // presenting through the window's surface.
  std::error_code ec;
  // Given the error code, a missing /dev/dri yields an end iterator instead of an exception, so
  // the loop does not run and the answer is false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

namespace {
bool startVideo(const char* forcedDriver) {
  // Override priority is needed because an ordinary hint loses to an SDL_VIDEODRIVER environment
  // variable.
  if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
}  // namespace

Display::Display(const DisplayOptions& options)
    : headlessWidth_(std::max(1, options.width)), headlessHeight_(std::max(1, options.height)),
      renderLines_(options.renderLines > 0 ? options.renderLines : kAutomaticRenderLines) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  const bool envDummy = env && std::string(env) == "dummy";
  bool headless = options.headless || envDummy;
  // A driver named in SDL_VIDEODRIVER skips the display check, so it is tried even when no display
  // server is named.
  if (!headless && !displayAvailable() && !(env && *env)) {
    Log::info("no display found: drawing offscreen (dummy video driver)");
    headless = true;
  }
  videoStarted_ = startVideo(headless ? "dummy" : nullptr);
  // The second try is made only when the first was not already the dummy driver. The error text is
  // read before it, as another SDL call may replace it.
  if (!videoStarted_ && !headless) {
    Log::warning(std::string("video did not start (") + SDL_GetError() + "); drawing offscreen instead");
    headless = true;
    videoStarted_ = startVideo("dummy");
  }
  if (!videoStarted_) Log::error(std::string("SDL video did not start: ") + SDL_GetError());
  if (const char* d = SDL_GetCurrentVideoDriver()) driver_ = d;
  // openWindow() can fail after the window was created, so closeWindow() must drop the half-opened
  // state; otherwise windowed() would stay true.
  if (!headless && !openWindow(options)) {
    Log::warning("no window could be opened; drawing offscreen instead");
    closeWindow();
  }
}

Display::~Display() {
  // The window has to go while the video subsystem is still up, and the quit balances one
  // successful start.
  closeWindow();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::openWindow(const DisplayOptions& options) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    Log::warning(std::string("window: ") + SDL_GetError());
    return false;
  }
  fullscreen_ = options.fullscreen;
  const char* forced = std::getenv("SDL_RENDER_DRIVER");
  // Naming a driver in SDL_RENDER_DRIVER takes the renderer path even where no GPU is found.
  if (gpuAvailable() || (forced && *forced)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      Log::warning(std::string("renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  } else {
    // The window's own surface, filled by the CPU (SDL would otherwise try GL first).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_)) {
      Log::warning(std::string("window surface: ") + SDL_GetError());
      return false;
    }
    rendererName_ = "window surface";
    // Scaling on the CPU costs about what drawing the extra pixels saves: draw every
    // pixel unless told otherwise.
    if (options.renderLines <= 0) renderLines_ = std::numeric_limits<int>::max();
  }
  Log::info("window " + std::to_string(outputWidth()) + "x" + std::to_string(outputHeight()) + " on " + driver_ + ", " +
            rendererName_ + " renderer, frames drawn at " + std::to_string(width()) + "x" + std::to_string(height()));
  return true;
}

void Display::closeWindow() {
  // Released in reverse order of creation, as the texture belongs to the renderer and the renderer
  // to the window. Nulling the pointers lets the destructor call this again after a failed start.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  rendererName_.clear();
}

int Display::outputWidth() const {
  if (!window_) return headlessWidth_;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  else SDL_GetWindowSizeInPixels(window_, &w, &h);
  // Never below 1, so frameSize() can divide by the height.
  return std::max(1, w);
}

int Display::outputHeight() const {
  if (!window_) return headlessHeight_;
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  else SDL_GetWindowSizeInPixels(window_, &w, &h);
  return std::max(1, h);
}

void Display::frameSize(int& w, int& h) const {
  w = outputWidth();
  h = outputHeight();
  // A window no taller than renderLines_ is drawn pixel for pixel, never enlarged; the surface
  // path sets the limit to the largest int, so it always returns here.
  if (!window_ || h <= renderLines_) return;
  // With 720 lines, a 1366x768 window gives 1366 * 720 / 768 = 1280.6, so the frame is 1281x720.
  // Working in double keeps the product from overflowing an int.
  w = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * renderLines_ / h)));
  h = renderLines_;
}

int Display::width() const {
  int w, h;
  frameSize(w, h);
  return w;
}

int Display::height() const {
  int w, h;
  frameSize(w, h);
  return h;
}

float Display::pixelRatio() const {
  if (!window_) return 1.0f;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window 1280 units wide with a 2560x1440 drawable gives 2.0 when drawn in full, and 1.0 when
  // frames are cut to 720 lines.
  return w > 0 ? static_cast<float>(width()) / static_cast<float>(w) : 1.0f;
}

void Display::present(const Surface& frame) {
  if (!window_ || frame.empty()) return;
  const auto rowBytes = static_cast<std::size_t>(frame.width()) * 4;
  if (!renderer_) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);  // re-made by SDL after a resize
    if (!screen) return;
    // Wraps the frame's pixels without copying them. They are only read, hence the const_cast, and
    // the wrapper is freed before returning, so it never outlives the frame.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.pixels().data()),
                                                             frame.width(), frame.height(), 32,
                                                             static_cast<int>(rowBytes), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // Without this the blit would blend by the frame's alpha over what the window showed before.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    if (frame.width() == screen->w && frame.height() == screen->h) SDL_BlitSurface(source, nullptr, screen, nullptr);
    else SDL_BlitScaled(source, nullptr, screen, nullptr);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
    return;
  }
  // The texture is reused until the frame size changes. If creating it fails, texture_ is null and
  // the next call tries again.
  if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    textureWidth_ = frame.width();
    textureHeight_ = frame.height();
  }
  // Written straight into the texture's memory (SDL_UpdateTexture would copy through
  // a staging buffer first).
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  const auto* from = reinterpret_cast<const std::uint8_t*>(frame.pixels().data());
  auto* to = static_cast<std::uint8_t*>(pixels);
  // The locked memory may have padded rows. A 1281-pixel frame has 5124 bytes a row; with a pitch
  // of 5376 a single copy would skew the picture, so rows are copied one by one.
  if (static_cast<std::size_t>(pitch) == rowBytes) {
    std::memcpy(to, from, rowBytes * static_cast<std::size_t>(frame.height()));
  } else {
    for (int y = 0; y < frame.height(); ++y)
      std::memcpy(to + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch), from + y * rowBytes, rowBytes);
  }
  SDL_UnlockTexture(texture_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool Display::visible() const {
  if (!window_) return true;
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Display::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // fullscreen_ changes only when SDL succeeds, so a failed switch can be asked for again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace tempest
