// A headless engine with the presentation installed (window size chosen per test),
// frames drawn only on demand, and helpers to find what is shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "platform/app/Presentation.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"

namespace tempest::testing {

class PresentationTest : public ::testing::Test {
 protected:
  explicit PresentationTest(int width = 1280, int height = 720) { start(width, height); }

  // Replaces the engine with one whose window has this size.
  void start(int width, int height) {
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineConfig{});
    PresentationOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.drawEveryFrame = false;
    installPresentation(*engine_, options);
  }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scenes().activeScene(); }
  Input& input() { return Input::current(); }
  RenderSystem& render() { return *engine_->system<RenderSystem>(); }
  UiSystem& ui() { return *engine_->system<UiSystem>(); }
  // A canvas matching width and height equally.
  GameObject& canvas(float match = 0.5f) {
    ui::CanvasDef def;
    def.matchWidthOrHeight = match;
    return ui::canvas(scene(), "Canvas", def);
  }
  // Window pixels of a point in canvas reference units when the window is 1280×720.
  static Vec2 at(float x, float yFromTop) { return {x, yFromTop}; }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace tempest::testing
