/*
 * Turns the loaded scenes into one finished picture per frame and decides when a new one is worth
 * drawing. The engine's call to render() asks whether a frame is needed, lets drawFrame() run the
 * cameras and then the overlays through one shared painter, and afterwards writes requested
 * screenshots and presents the result. The painter may record its work for worker threads, so
 * pixels are read only after a flush. In a window, each shown frame leaves behind a hash and a
 * time, which the next call uses to skip drawing.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorkerPool.h"

namespace tempest {

namespace {

// The object's world transform in the xy plane (z is depth and dropped).
Affine2 objectToWorld(const Transform& t) {
  // The columns of the rotation are the object's turned axes, so their xy parts also carry the
  // foreshortening of a tilt: scale 2 turned 60 degrees about y leaves an x axis of length 1.
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  const Vec3 s = t.lossyScale();
  const Vec3 x = r[0] * s.x, y = r[1] * s.y;
  const Vec3 p = t.position();
  return {x.x, x.y, y.x, y.y, p.x, p.y};
}

}  // namespace

RenderSystem::RenderSystem(const RenderOptions& options) : drawEveryFrame_(options.drawEveryFrame) {
  display_ = std::make_unique<Display>(options.display);
  fonts_ = std::make_unique<FontLibrary>(options.fontPath);
  frame_.resize(display_->width(), display_->height());
  painter_ = std::make_unique<Painter>(frame_, fonts_.get());
  int threads = options.threads;
  if (threads <= 0) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    threads = display_->windowed() ? std::clamp(cores, 1, kAutomaticRenderThreads) : 1;
  }
  if (threads > 1) {
    workers_ = std::make_unique<WorkerPool>(threads);
    painter_->setWorkers(workers_.get());
  }
  Camera::setScreenSize(frame_.width(), frame_.height());
}

RenderSystem::~RenderSystem() {
  // The painter's end may still draw recorded bands on the pool, so it must go before the workers.
  painter_.reset();
  workers_.reset();
}

int RenderSystem::threads() const { return workers_ && usingThreads_ ? workers_->threads() : 1; }

void RenderSystem::useThreads(bool on) {
  usingThreads_ = on;
  painter_->setWorkers(on ? workers_.get() : nullptr);
}

RenderSystem* RenderSystem::find() { return EngineContext::exists() ? EngineContext::current().system<RenderSystem>() : nullptr; }

void RenderSystem::addOverlay(std::function<void(Painter&)> draw) { overlays_.push_back(std::move(draw)); }

void RenderSystem::drawCamera(Camera& camera, Surface& target) {
  Painter& painter = *painter_;
  painter.retarget(target);
  if (camera.clearBackground) painter.clear(camera.backgroundColor);
  painter.setTransform(camera.worldToPixels(static_cast<float>(target.width()), static_cast<float>(target.height())));
  painter.setYUp(true);
  // Shared between cameras to keep its storage; the renderer pointers in it are valid only for
  // this call.
  items_.clear();
  const auto& objects = camera.gameObject().scene().objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    GameObject& o = *objects[i];
    if (o.isDestroying() || !o.activeInHierarchy() || !camera.drawsLayer(o.layer())) continue;
    for (Renderer* r : o.getComponents<Renderer>()) {
      if (!r->enabled()) continue;
      items_.push_back({r, SortingLayers::order(r->sortingLayer), r->orderInLayer, o.transform().position().z, i});
    }
  }
  // Back to front: by layer, then order, then larger z first, so z 5 is drawn before z 0 and
  // covered by it. Renderers of one object tie on everything, index included, and the stable sort
  // leaves them in component order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.index < b.index;
  });
  for (const Item& item : items_) {
    painter.save();
    painter.concat(objectToWorld(item.renderer->transform()));
    painter.multiplyOpacity(item.renderer->opacity);
    item.renderer->draw(painter);
    painter.restore();
  }
  // The target is complete before anything else reads it (a camera's texture is
  // drawn by later cameras and the UI) or clears it.
  painter.flush();
}

void RenderSystem::drawFrame() {
  if (frame_.width() != display_->width() || frame_.height() != display_->height())
    frame_.resize(display_->width(), display_->height());
  Camera::setScreenSize(frame_.width(), frame_.height());

  std::vector<Camera*> textureCameras, screenCameras;
  if (EngineContext::exists()) {
    for (Scene* scene : EngineContext::current().scenes().loadedScenes())
      for (const auto& o : scene->objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        for (Camera* c : o->getComponents<Camera>())
          if (c->enabled()) (c->targetTexture ? textureCameras : screenCameras).push_back(c);
      }
  }
  // Lower depth draws first, hence underneath; equal depths keep scene order because the sorts are
  // stable.
  const auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
  std::stable_sort(textureCameras.begin(), textureCameras.end(), byDepth);
  std::stable_sort(screenCameras.begin(), screenCameras.end(), byDepth);
  for (Camera* c : textureCameras) drawCamera(*c, c->targetTexture->surface());
  Painter& painter = *painter_;
  // Without a screen camera nothing else would clear the frame, and the overlays would land on the
  // previous picture.
  if (screenCameras.empty()) {
    painter.retarget(frame_);
    painter.clear(Color::black());
  }
  for (Camera* c : screenCameras) drawCamera(*c, frame_);

  // Drops the last camera's transform and clip, so overlays start in plain pixel coordinates.
  painter.retarget(frame_);
  for (const auto& overlay : overlays_) {
    painter.save();
    overlay(painter);
    painter.restore();
  }
  painter.flush();
  ++framesDrawn_;
}

void RenderSystem::writeScreenshot(const std::string& path) {
  std::string error;
  if (frame_.savePng(path, &error)) {
    Log::info("screenshot written: " + path);
  } else {
    Log::error("screenshot failed: " + error);
    ++failedScreenshots_;
  }
}

// Failure goes to the caller only: it is neither logged nor counted in failedScreenshots_.
bool RenderSystem::saveScreenshot(const std::string& path, std::string* error) {
  drawFrame();
  return frame_.savePng(path, error);
}

namespace {

// A hash of every other row of the frame, four lanes at a time: enough to tell a
// frame that changed from one that did not.
std::uint64_t hashFrame(const Surface& frame) {
  std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  const int w = frame.width();
  for (int y = 0; y < frame.height(); y += 2) {
    const std::uint32_t* row = frame.row(y);
    int x = 0;
    // Leftover pixels go to lane 0: with a width of 10, x 0 to 7 fill the four lanes twice and x 8
    // and 9 follow in lane 0.
    for (; x + 4 <= w; x += 4)
      for (int l = 0; l < 4; ++l) lanes[l] = (lanes[l] ^ row[x + l]) * 0x100000001B3ull;
    for (; x < w; ++x) lanes[0] = (lanes[0] ^ row[x]) * 0x100000001B3ull;
  }
  return lanes[0] ^ (lanes[1] << 1) ^ (lanes[2] << 2) ^ (lanes[3] << 3) ^ static_cast<std::uint64_t>(w) << 32 ^
         static_cast<std::uint64_t>(frame.height());
}

// Seconds on the wall clock: how often a still picture is refreshed is a matter of
// the screen, not of game time.
double wallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

bool RenderSystem::frameWanted() {
  if (!display_->windowed()) return true;
  // Returns before watched_ is updated, so a change made while the window is hidden still counts
  // once it is visible again.
  if (!display_->visible()) return false;
  Watched now;
  now.activity = activity_ ? activity_() : 0;
  now.sceneChanges = EngineContext::exists() ? EngineContext::current().scenes().changes() : 0;
  now.width = display_->width();
  now.height = display_->height();
  const bool changed = !(now == watched_);
  watched_ = now;
  // A change must be answered even after a still picture, and a moving picture keeps drawing
  // without one. The small tolerance keeps rounding in the clock difference from delaying a
  // refresh that is due.
  return changed || !still_ || wallNow() - lastShownAt_ >= kIdleRedrawSeconds - 1e-9;
}

void RenderSystem::noteShown() {
  const std::uint64_t hash = hashFrame(frame_);
  // Compare before shownHash_ is overwritten, or every frame would look still.
  still_ = hash == shownHash_;
  shownHash_ = hash;
  lastShownAt_ = wallNow();
}

void RenderSystem::render() {
  bool last = false;
  if (!endScreenshot_.empty() && EngineContext::exists()) last = EngineContext::current().lastFrame();
  if (!drawEveryFrame_ && requested_.empty() && !last) return;
  // frameWanted() also updates what was last seen, so it is asked at most once per call, and not
  // at all when only screenshots cause drawing.
  const bool wanted = !drawEveryFrame_ || frameWanted();
  // A pending screenshot overrides the skip, even for a hidden window.
  if (!wanted && requested_.empty() && !last) {
    ++framesSkipped_;
    return;
  }
  drawFrame();
  for (const std::string& path : requested_) writeScreenshot(path);
  requested_.clear();
  if (last) {
    writeScreenshot(endScreenshot_);
    // Cleared so that a further call to render() does not write the end screenshot again.
    endScreenshot_.clear();
  }
  if (drawEveryFrame_) {
    if (display_->windowed()) noteShown();
    display_->present(frame_);
  }
}

void RenderSystem::shutdown() {
  overlays_.clear();
  // Detaching the pool first makes the painter finish its recorded drawing while the threads still
  // run; after that they can stop.
  if (painter_) painter_->setWorkers(nullptr);
  if (workers_) workers_->stop();
  if (fonts_) fonts_->clearCache();
}

}  // namespace tempest
