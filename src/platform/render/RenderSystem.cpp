#include "platform/render/RenderSystem.h"

#include <algorithm>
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
    threads = display_->windowed() ? std::clamp(cores, 1, kAutomaticRenderThreads) : 1;
  }
  if (threads > 1) {
    workers_ = std::make_unique<WorkerPool>(threads);
    painter_->setWorkers(workers_.get());
  }
  Camera::setScreenSize(frame_.width(), frame_.height());
}

RenderSystem::~RenderSystem() {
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
  const auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
  std::stable_sort(textureCameras.begin(), textureCameras.end(), byDepth);
  std::stable_sort(screenCameras.begin(), screenCameras.end(), byDepth);
  for (Camera* c : textureCameras) drawCamera(*c, c->targetTexture->surface());
  Painter& painter = *painter_;
  if (screenCameras.empty()) {
    painter.retarget(frame_);
    painter.clear(Color::black());
  }
  for (Camera* c : screenCameras) drawCamera(*c, frame_);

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

bool RenderSystem::saveScreenshot(const std::string& path, std::string* error) {
  drawFrame();
  return frame_.savePng(path, error);
}

void RenderSystem::render() {
  bool last = false;
  if (!endScreenshot_.empty() && EngineContext::exists()) last = EngineContext::current().lastFrame();
  if (!drawEveryFrame_ && requested_.empty() && !last) return;
  drawFrame();
  for (const std::string& path : requested_) writeScreenshot(path);
  requested_.clear();
  if (last) {
    writeScreenshot(endScreenshot_);
    endScreenshot_.clear();
  }
  if (drawEveryFrame_) display_->present(frame_);
}

void RenderSystem::shutdown() {
  overlays_.clear();
  if (painter_) painter_->setWorkers(nullptr);
  if (workers_) workers_->stop();
  if (fonts_) fonts_->clearCache();
}

}  // namespace tempest
