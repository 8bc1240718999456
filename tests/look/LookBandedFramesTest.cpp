// Every picture of the look demo is the same drawn on one thread and on four, and the
// same in every engine of a process.
#include <gtest/gtest.h>

#include <memory>

#include "app/commands/LookDemo.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace tempest::look {
namespace {

// A shot as `tempest look-demo` takes it, in an engine of its own, ready to draw.
struct ShotEngine {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineConfig{.headless = true});
  RenderSystem* render = nullptr;

  ShotEngine(const DemoShot& shot, int threads) {
    RenderOptions options;
    options.display.headless = true;
    options.drawEveryFrame = false;
    options.threads = threads;
    render = &engine->addSystem<RenderSystem>(options);
    installAnimation(*engine);
    engine->scenes().registerScene(1000, "look_" + shot.file, shot.build);
    engine->scenes().loadScene(1000);
    engine->stepFrames(1 + shot.frames);
  }
  std::vector<std::uint32_t> draw() {
    render->drawFrame();
    return render->frame().pixels();
  }
};

TEST(LookBandedFramesTest, EveryDemoPictureIsTheSameOnOneThreadAndOnFour) {
  const std::vector<DemoShot> shots = demoShots();
  ASSERT_FALSE(shots.empty());
  for (const DemoShot& shot : shots) {
    ShotEngine e(shot, 4);
    e.render->useThreads(false);
    const std::vector<std::uint32_t> once = e.draw();
    e.render->useThreads(true);
    ASSERT_EQ(e.render->threads(), 4);
    EXPECT_TRUE(once == e.draw()) << shot.file;
  }
}

// A picture depends on nothing the process did before its engine: the effects' random
// patterns are seeded by their objects' ids counted within the engine.
TEST(LookBandedFramesTest, AShotIsTheSameInALaterEngineOfTheSameProcess) {
  for (const DemoShot& shot : demoShots()) {
    if (shot.file != "clash.png" && shot.file != "stun_flash_combo.png" && shot.file != "arena_desert.png") continue;
    const std::vector<std::uint32_t> first = ShotEngine(shot, 1).draw();
    EXPECT_TRUE(first == ShotEngine(shot, 1).draw()) << shot.file;
  }
}

}  // namespace
}  // namespace tempest::look
