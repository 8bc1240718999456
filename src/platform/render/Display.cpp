#include "platform/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"

namespace tempest {

bool Display::displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

namespace {
bool startVideo(const char* forcedDriver) {
  if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}
}  // namespace

Display::Display(const DisplayOptions& options)
    : headlessWidth_(std::max(1, options.width)), headlessHeight_(std::max(1, options.height)) {
  const char* env = std::getenv("SDL_VIDEODRIVER");
  const bool envDummy = env && std::string(env) == "dummy";
  bool headless = options.headless || envDummy;
  if (!headless && !displayAvailable() && !(env && *env)) {
    Log::info("no display found: drawing offscreen (dummy video driver)");
    headless = true;
  }
  videoStarted_ = startVideo(headless ? "dummy" : nullptr);
  if (!videoStarted_ && !headless) {
    Log::warning(std::string("video did not start (") + SDL_GetError() + "); drawing offscreen instead");
    headless = true;
    videoStarted_ = startVideo("dummy");
  }
  if (!videoStarted_) Log::error(std::string("SDL video did not start: ") + SDL_GetError());
  if (const char* d = SDL_GetCurrentVideoDriver()) driver_ = d;
  if (!headless && !openWindow(options)) {
    Log::warning("no window could be opened; drawing offscreen instead");
    closeWindow();
  }
}

Display::~Display() {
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
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::warning(std::string("renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) rendererName_ = info.name;
  Log::info("window " + std::to_string(width()) + "x" + std::to_string(height()) + " on " + driver_ + ", " +
            rendererName_ + " renderer");
  return true;
}

void Display::closeWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  rendererName_.clear();
}

int Display::width() const {
  if (!renderer_) return headlessWidth_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(1, w);
}

int Display::height() const {
  if (!renderer_) return headlessHeight_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::max(1, h);
}

float Display::pixelRatio() const {
  if (!window_) return 1.0f;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(width()) / static_cast<float>(w) : 1.0f;
}

void Display::present(const Surface& frame) {
  if (!renderer_ || frame.empty()) return;
  if (!texture_ || textureWidth_ != frame.width() || textureHeight_ != frame.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                 frame.height());
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureWidth_ = frame.width();
    textureHeight_ = frame.height();
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels().data(), frame.width() * 4);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool Display::visible() const {
  if (!window_) return true;
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Display::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

}  // namespace tempest
