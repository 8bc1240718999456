// A headless engine with rendering (frames drawn on demand) and animators, a camera
// helper and pixel probes, for the look's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/EngineFixture.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

namespace tempest::look::testing {

class LookTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  LookTest() {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    RenderOptions options;
    options.display.headless = true;
    options.display.width = kWidth;
    options.display.height = kHeight;
    options.drawEveryFrame = false;
    render_ = &engine_->addSystem<RenderSystem>(options);
    installAnimation(*engine_);
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scenes().activeScene(); }
  RenderSystem& render() { return *render_; }

  // A camera looking at `centre` showing 2 × size units of height (10 px per unit
  // for size 9 at 180 px).
  Camera& camera(Vec2 centre = {0, 0}, float size = 9, std::uint32_t background = 0xff00ff) {
    GameObject& o = scene().createObject("Camera");
    o.transform().setPosition({centre.x, centre.y, -10});
    auto& c = o.addComponent<Camera>();
    c.orthographicSize = size;
    c.backgroundColor = Color::hex(background);
    camera_ = &c;
    return c;
  }
  // The pixel (0xRRGGBB) where world point (x, y) lands in the last drawn frame.
  std::uint32_t pixelAt(Vec2 world) const {
    const Vec2 p = camera_->worldToScreenPoint({world.x, world.y, 0});
    const int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1);
    const int y = std::clamp(static_cast<int>(p.y), 0, kHeight - 1);
    return render_->frame().pixel(x, y) & 0xffffff;
  }
  // Pixels of the last frame that differ from `background`.
  int countNot(std::uint32_t background) const {
    int n = 0;
    for (std::uint32_t p : render_->frame().pixels()) n += (p & 0xffffff) != background;
    return n;
  }
  // Leftmost and rightmost columns holding a pixel other than `background`.
  std::pair<int, int> extent(std::uint32_t background) const {
    int lo = kWidth, hi = -1;
    const Surface& f = render_->frame();
    for (int y = 0; y < f.height(); ++y)
      for (int x = 0; x < f.width(); ++x)
        if ((f.pixel(x, y) & 0xffffff) != background) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return {lo, hi};
  }

 private:
  std::unique_ptr<Engine> engine_;
  RenderSystem* render_ = nullptr;
  Camera* camera_ = nullptr;
};

// Red, green and blue channels of 0xRRGGBB.
inline int red(std::uint32_t c) { return static_cast<int>(c >> 16 & 0xff); }
inline int green(std::uint32_t c) { return static_cast<int>(c >> 8 & 0xff); }
inline int blue(std::uint32_t c) { return static_cast<int>(c & 0xff); }

}  // namespace tempest::look::testing
