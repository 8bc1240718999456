// Every picture of the look demo is the same drawn on one thread and on four.
#include <gtest/gtest.h>

#include "content/look/LookDemo.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace tempest::look {
namespace {

TEST(LookBandedFramesTest, EveryDemoPictureIsTheSameOnOneThreadAndOnFour) {
  const std::vector<DemoShot> shots = demoShots();
  ASSERT_FALSE(shots.empty());
  for (const DemoShot& shot : shots) {
    // The shot as `tempest look-demo` takes it, drawn both ways from the same state.
    Engine engine(EngineConfig{.headless = true});
    RenderOptions options;
    options.display.headless = true;
    options.drawEveryFrame = false;
    options.threads = 4;
    auto& render = engine.addSystem<RenderSystem>(options);
    installAnimation(engine);
    engine.scenes().registerScene(1000, "look_" + shot.file, shot.build);
    engine.scenes().loadScene(1000);
    engine.stepFrames(1 + shot.frames);
    render.useThreads(false);
    render.drawFrame();
    const std::vector<std::uint32_t> once = render.frame().pixels();
    render.useThreads(true);
    ASSERT_EQ(render.threads(), 4);
    render.drawFrame();
    EXPECT_TRUE(once == render.frame().pixels()) << shot.file;
  }
}

// A picture depends on nothing the process did before its engine: the effects' random
// patterns are seeded by their objects' ids counted within the engine.
TEST(LookBandedFramesTest, AShotIsTheSameInALaterEngineOfTheSameProcess) {
  auto draw = [](const DemoShot& shot) {
    Engine engine(EngineConfig{.headless = true});
    RenderOptions options;
    options.display.headless = true;
    options.drawEveryFrame = false;
    auto& render = engine.addSystem<RenderSystem>(options);
    installAnimation(engine);
    engine.scenes().registerScene(1000, "look_" + shot.file, shot.build);
    engine.scenes().loadScene(1000);
    engine.stepFrames(1 + shot.frames);
    render.drawFrame();
    return render.frame().pixels();
  };
  for (const DemoShot& shot : demoShots()) {
    if (shot.file != "clash.png" && shot.file != "stun_flash_combo.png" && shot.file != "arena_desert.png") continue;
    const std::vector<std::uint32_t> first = draw(shot);
    EXPECT_TRUE(first == draw(shot)) << shot.file;
  }
}

}  // namespace
}  // namespace tempest::look
