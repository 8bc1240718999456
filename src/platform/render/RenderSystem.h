// Draws every frame: render-texture cameras, screen cameras, then overlays (the UI),
// and shows the result in the window.
//
// Drawing reads the scene and changes nothing, so a frame can be drawn again at any
// time between frames (`drawFrame`), which is how screenshots are taken on demand.
// With `drawEveryFrame` off (tests that step many frames), frames are drawn only
// when a screenshot asks for one.
//
// In a window, frames that would show nothing new are not drawn: a minimised window
// draws nothing, and once two frames in a row come out the same (a paused fight, a
// still menu) the next is drawn only when the scenes change (objects, activity),
// input or a window event arrives (the activity source), the size changes, or
// kIdleRedrawSeconds of real time have passed; a frame that then differs ends the pause in
// drawing. Headless runs draw every frame as before.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineContext.h"
#include "platform/render/Display.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Surface.h"

namespace tempest {

class Painter;
class Camera;
class Renderer;
class WorkerPool;

struct RenderOptions {
  DisplayOptions display;
  std::string fontPath;  // empty: found through fontconfig
  bool drawEveryFrame = true;
  // Threads drawing each frame, in horizontal bands, the engine's own thread
  // included; frames are the same bytes for any number. 0: chosen for the machine
  // (up to kAutomaticRenderThreads) with a window, 1 headless. 1: no extra thread.
  int threads = 0;
};

inline constexpr int kAutomaticRenderThreads = 4;
// How often a window whose picture stands still is drawn anyway, in seconds.
inline constexpr double kIdleRedrawSeconds = 0.25;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(const RenderOptions& options);
  ~RenderSystem() override;

  // The render system of the running engine, or null.
  static RenderSystem* find();

  Display& display() { return *display_; }
  FontLibrary& fonts() { return *fonts_; }
  // The painter every frame is drawn with (for measurements: its path observer).
  Painter& painter() { return *painter_; }
  // The last drawn frame (premultiplied ARGB, the size of the display).
  const Surface& frame() const { return frame_; }
  int width() const { return display_->width(); }
  int height() const { return display_->height(); }

  // Drawn over the cameras every frame, in the order added.
  void addOverlay(std::function<void(Painter&)> draw);

  // Draws the current state into frame() now; nothing is presented.
  void drawFrame();
  // Draws the current state and writes it as PNG; false (and `error`) on failure.
  bool saveScreenshot(const std::string& path, std::string* error = nullptr);
  // Writes the last frame of the run (the frame in which quit is requested or the
  // frame limit is reached) to `path`.
  void screenshotAtEnd(std::string path) { endScreenshot_ = std::move(path); }
  // Writes the next drawn frame to `path`.
  void requestScreenshot(std::string path) { requested_.push_back(std::move(path)); }
  // Screenshots asked for by screenshotAtEnd() or requestScreenshot() whose writing
  // failed (each was logged).
  int failedScreenshots() const { return failedScreenshots_; }
  bool drawEveryFrame() const { return drawEveryFrame_; }
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  std::int64_t framesDrawn() const { return framesDrawn_; }
  // Threads drawing frames (1: the engine's thread alone).
  int threads() const;
  // Draws on the engine's thread alone (false) or on all threads again (true); the
  // threads stay started either way. Frames are the same bytes.
  void useThreads(bool on);

  // What grows whenever something outside the scenes may change the picture (input
  // and window events); set by the presentation.
  void watchActivity(std::function<std::uint64_t()> activity) { activity_ = std::move(activity); }
  // Frames of a window not drawn because nothing would have changed.
  std::int64_t framesSkipped() const { return framesSkipped_; }

  void render() override;
  void shutdown() override;

 private:
  void drawCamera(Camera& camera, Surface& target);
  void writeScreenshot(const std::string& path);
  // Whether a windowed frame is worth drawing (see above); true headless.
  bool frameWanted();
  // Notes the frame just drawn in a window: whether it equals the one before.
  void noteShown();

  std::unique_ptr<Display> display_;
  std::unique_ptr<FontLibrary> fonts_;
  Surface frame_;
  std::vector<std::function<void(Painter&)>> overlays_;
  std::vector<std::string> requested_;
  std::string endScreenshot_;
  int failedScreenshots_ = 0;
  bool drawEveryFrame_ = true;
  std::int64_t framesDrawn_ = 0;
  std::int64_t framesSkipped_ = 0;
  std::function<std::uint64_t()> activity_;
  // What the last windowed frame saw, to tell when the next may differ.
  struct Watched {
    std::uint64_t activity = 0;
    std::uint64_t sceneChanges = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Watched&) const = default;
  };
  Watched watched_;
  std::uint64_t shownHash_ = 0;
  bool still_ = false;        // the last two frames drawn were the same
  double lastShownAt_ = -1e9; // wall-clock seconds of the last frame drawn
  struct Item {
    Renderer* renderer;
    int layer;
    int order;
    float z;
    std::size_t index;
  };
  std::vector<Item> items_;
  // Started with the system, joined at shutdown; null with one thread.
  std::unique_ptr<WorkerPool> workers_;
  bool usingThreads_ = true;
  // One painter for all cameras and overlays, kept so its buffers live across frames.
  std::unique_ptr<Painter> painter_;
};

}  // namespace tempest
