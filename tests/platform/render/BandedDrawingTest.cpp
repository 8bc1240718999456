// Drawing on several threads in bands gives the same bytes as drawing at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "common/BusyScene.h"
#include "platform/app/Engine.h"
#include "platform/app/Presentation.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorkerPool.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {
namespace {

TEST(WorkerPoolTest, EveryPieceRunsExactlyOnceAndIsDoneWhenRunReturns) {
  for (int threads : {1, 3}) {
    WorkerPool pool(threads);
    EXPECT_EQ(pool.threads(), threads);
    for (int count : {0, 1, 2, 7, 200}) {
      for (int round = 0; round < 20; ++round) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        std::atomic<int> badThread{0};
        pool.run(count, [&](int index, int thread) {
          runs[static_cast<std::size_t>(index)].fetch_add(1);
          if (thread < 0 || thread >= threads) badThread.fetch_add(1);
        });
        for (int i = 0; i < count; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << count << " " << i;
        EXPECT_EQ(badThread.load(), 0);
      }
    }
    pool.stop();
    EXPECT_EQ(pool.threads(), 1);
    int done = 0;
    pool.run(5, [&](int, int thread) { done += thread == 0 ? 1 : 100; });
    EXPECT_EQ(done, 5);
  }
}

// A picture with every kind of texel: clear, translucent, opaque.
Surface checker() {
  Surface s(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      s.row(y)[x] = (x + y) % 3 == 0 ? 0u : (x + y) % 3 == 1 ? 0x80402010u : 0xff20a0e0u;
  return s;
}

// Everything the painter draws, across band edges, clipped, faded, outside the
// surface and broken (points that are not numbers), and a direct write in between.
void drawEverything(Painter& p, FontLibrary& fonts, const Surface& picture) {
  p.fillRect({0, 0, 1280, 720}, Color::hex(0x101828));
  for (int i = 0; i < 60; ++i) {
    const float x = static_cast<float>((i * 211) % 1280), y = static_cast<float>((i * 97) % 720);
    const Color c = Color::hex(0x30a0ff + static_cast<std::uint32_t>(i) * 0x050301u, 0.4f + 0.01f * static_cast<float>(i));
    p.save();
    p.translate({x, y});
    p.rotate(static_cast<float>(i) * 13.7f);
    p.fillRoundedRect({-30, -20, 60, 40}, 9, c);
    p.strokeRoundedRect({-30, -20, 60, 40}, 9, Stroke{Color::black(), 2.5f});
    p.strokeEllipse({10, 5}, {25.3f, 14.1f}, Stroke{Color::hex(0xffffff, 0.7f), 1.5f}, 20);
    p.fillCapsule({-20, 0}, {25, 7}, 6.5f, c.shade(0.3f));
    p.restore();
  }
  // Gradients: more distinct tables than are cached, a paint without stops, both kinds.
  for (int i = 0; i < 20; ++i) {
    const float x = 40.0f + static_cast<float>(i) * 61, y = 100.0f + static_cast<float>(i % 5) * 120;
    p.glow({x, y}, {70, 45}, Color::hex(0xff7000 + static_cast<std::uint32_t>(i) * 0x000c05u, 0.9f), static_cast<float>(i) * 9);
    p.fillCircle({x, y + 30}, 22, Paint::radial({x - 5, y + 25}, 25.0f, Color::white(), Color::hex(0x2233aa, 0.6f)));
    p.fillRect({x - 25, y - 60, 50, 18}, Paint::linear({x - 25, 0}, {x + 25, 0}, Color::hex(0xff0000), Color::hex(0x0000ff, 0.3f)));
  }
  Paint noStops;
  noStops.kind = Paint::Kind::linear;
  noStops.color = Color::hex(0x44ff44, 0.5f);
  p.fillEllipse({600, 360}, {300, 200}, noStops);
  // Pictures: copied, stretched smooth and sharp, tinted, added, clipped to a shape.
  p.drawTexture(picture, {500, 50, 16, 16});
  p.drawTexture(picture, {530, 40, 90, 300}, Color::hex(0xffcc88, 0.8f));
  p.drawTexture(picture, {640, 20, 64, 64}, Color::white(), BlendMode::additive, {}, false);
  const Vec2 hexagon[6] = {{800, 300}, {860, 270}, {920, 300}, {920, 380}, {860, 410}, {800, 380}};
  p.drawTextureClipped(picture, {790, 260, 140, 160}, hexagon);
  // A renderer that writes pixels itself sees everything drawn before it.
  Surface& target = p.target();
  for (int x = 0; x < target.width(); ++x) target.row(target.height() / 2)[x] ^= 0x00ffffffu;
  // Clips, fades and shapes far outside.
  p.save();
  p.clipPixels({100, 150, 900, 317});
  p.setOpacity(0.6f);
  p.fillCircle({500, 300}, 400, Color::hex(0xaa00ff, 0.5f));
  p.polyline(std::vector<Vec2>{{-500, -300}, {200, 600}, {900, 100}, {1800, 900}}, 7, Color::hex(0xffff00, 0.8f));
  p.restore();
  const Vec2 broken[4] = {{10, 10}, {NAN, 40}, {60, INFINITY}, {30, 700}};
  p.fillPolygon(broken, Color::white());
  p.fillRect({-1e9f, -1e9f, 2e9f, 1e9f + 3.5f}, Color::hex(0x00ff00, 0.25f));
  // Text, outlined and shadowed, and through a turned transform.
  if (fonts.available()) {
    TextStyle style;
    style.size = 30;
    style.outlineWidth = 2;
    style.shadowOffset = {3, 3};
    for (int i = 0; i < 12; ++i)
      p.drawText(std::to_string(i * 1234) + " HITS", {static_cast<float>(i % 4) * 300, static_cast<float>(i / 4) * 230 + 20, 300, 60}, style);
    p.save();
    p.translate({640, 600});
    p.rotate(-12);
    p.drawText("TURNED", {-200, -40, 400, 80}, style);
    p.restore();
  }
}

TEST(BandedDrawingTest, ThePainterOnThreadsGivesTheSameBytesAsAtOnce) {
  FontLibrary fonts;
  const Surface picture = checker();
  Surface once(1280, 720), banded(1280, 720);
  {
    Painter p(once, &fonts);
    drawEverything(p, fonts, picture);
  }
  WorkerPool pool(4);
  {
    Painter p(banded, &fonts);
    p.setWorkers(&pool);
    drawEverything(p, fonts, picture);
  }
  ASSERT_EQ(once.pixels().size(), banded.pixels().size());
  EXPECT_TRUE(once.pixels() == banded.pixels());
  // An odd height, and fewer rows than bands.
  for (int height : {7, 333}) {
    Surface a(1280, height), b(1280, height);
    {
      Painter p(a, &fonts);
      drawEverything(p, fonts, picture);
    }
    Painter p(b, &fonts);
    p.setWorkers(&pool);
    drawEverything(p, fonts, picture);
    p.flush();
    EXPECT_TRUE(a.pixels() == b.pixels()) << height;
  }
}

TEST(BandedDrawingTest, LinesStillToBeDrawnOutliveTheFontCacheBudget) {
  // Large lines fill the cache's budget within one frame; the recorded ones must
  // not be dropped before they are drawn.
  FontLibrary fonts;
  if (!fonts.available()) GTEST_SKIP() << "no font";
  const auto draw = [&](Painter& p) {
    TextStyle style;
    style.size = 380;
    style.align = HAlign::left;
    for (int i = 0; i < 10; ++i)
      p.drawText("WM" + std::to_string(i) + "WMWMWM", {static_cast<float>(i * 40 - 200), static_cast<float>(i * 60 - 150), 2000, 400}, style);
  };
  Surface once(1280, 720, 0xff000000u), banded(1280, 720, 0xff000000u);
  {
    Painter p(once, &fonts);
    draw(p);
  }
  fonts.clearCache();
  WorkerPool pool(3);
  Painter p(banded, &fonts);
  p.setWorkers(&pool);
  draw(p);
  p.flush();
  EXPECT_TRUE(once.pixels() == banded.pixels());
}

// The renderer benchmark's stress frame (the outlined busy scene), drawn on one
// thread and then on four.
TEST(BandedDrawingTest, TheStressFrameIsTheSameOnOneThreadAndOnFour) {
  Engine engine;
  PresentationOptions options;
  options.headless = true;
  options.drawEveryFrame = false;
  options.renderThreads = 4;
  RenderSystem& render = installPresentation(engine, options).render;
  EXPECT_EQ(render.threads(), 4);
  buildBusyScene(engine.scenes().activeScene(), true);
  engine.stepFrames(2);
  render.useThreads(false);
  render.drawFrame();
  const std::vector<std::uint32_t> once = render.frame().pixels();
  render.useThreads(true);
  for (int frame = 0; frame < 2; ++frame) {  // again on the same painter and threads
    render.drawFrame();
    EXPECT_TRUE(once == render.frame().pixels()) << frame;
  }
}

TEST(BandedDrawingTest, HeadlessFramesUseOneThreadUnlessAsked) {
  Engine engine;
  PresentationOptions options;
  options.headless = true;
  EXPECT_EQ(installPresentation(engine, options).render.threads(), 1);
}

}  // namespace
}  // namespace tempest
