// Cameras, renderers and screenshots, headless.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <set>

#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

// Leaves out alpha, so an empty spot compares equal to 0.
std::uint32_t rgb(std::uint32_t p) { return p & 0xffffff; }

class RenderSystemTest : public PresentationTest {
 protected:
  // With the default camera size of 9, half the view height, 18 units fill 180 rows. That gives
  // the 10 pixels per unit on which at() depends.
  RenderSystemTest() : PresentationTest(320, 180) {}
  Camera& camera(float size = 9, Vec2 at = {0, 0}) {
    GameObject& o = scene().createObject("Camera");
    // Set back to z = -10 so that the objects at z 0 and 5 both lie in front of it.
    o.transform().setPosition({at.x, at.y, -10});
    auto& c = o.addComponent<Camera>();
    c.orthographicSize = size;
    c.backgroundColor = Color::hex(0x000000);
    return c;
  }
  // Centres a square of side 2 × half on the object's origin. The caller may append more shapes to
  // the returned renderer, in the same local space.
  ShapeRenderer& square(const char* name, Color color, Vec3 at, float half = 1) {
    GameObject& o = scene().createObject(name);
    o.transform().setPosition(at);
    auto& r = o.addComponent<ShapeRenderer>();
    r.shapes.push_back(Shape::rect({-half, -half, 2 * half, 2 * half}, color));
    return r;
  }
  // World (x, y) → pixel for the default camera: 10 pixels per unit, origin centred.
  std::uint32_t at(float x, float y) {
    // Rows grow downwards, so y is subtracted: world (4, 2) is pixel (200, 70). It reads the last
    // frame drawn, so a test must call drawFrame() after each change and before looking.
    return rgb(render().frame().pixel(static_cast<int>(160 + x * 10), static_cast<int>(90 - y * 10)));
  }
};

TEST_F(RenderSystemTest, RenderersDrawWithTheirObjectsWorldTransform) {
  camera();
  ShapeRenderer& arrow = square("arrow", Color::hex(0xff0000), {4, 2, 0});
  // Spans local x 1 to 3, which is world 5 to 7 with the object at x = 4.
  arrow.shapes.push_back(Shape::rect({1, -0.5f, 2, 1}, Color::hex(0x00ff00)));  // points along local +x
  render().drawFrame();
  EXPECT_EQ(at(4, 2), 0xff0000u);
  EXPECT_EQ(at(6, 2), 0x00ff00u);
  // A quarter turn anticlockwise carries local +x to world +y, so the green part now spans y 3 to
  // 5.
  arrow.transform().setEulerAngles({0, 0, 90});
  render().drawFrame();
  EXPECT_EQ(at(4, 4), 0x00ff00u);
  arrow.transform().setEulerAngles({0, 180, 0});  // turned around: mirrored
  render().drawFrame();
  EXPECT_EQ(at(2, 2), 0x00ff00u);
  EXPECT_EQ(at(6, 2), 0x000000u);
  arrow.transform().setEulerAngles({0, 0, 0});
  // Local x 1 to 3 becomes 2 to 6, or world 6 to 10. Unscaled, the green part would end at 7 and
  // miss the point x = 9.
  arrow.transform().setLocalScale({2, 2, 1});
  render().drawFrame();
  EXPECT_EQ(at(9, 2), 0x00ff00u);
}

TEST_F(RenderSystemTest, SortingLayersThenOrderThenDepthDecideWhatIsOnTop) {
  camera();
  ShapeRenderer& front = square("front", Color::hex(0x0000ff), {0, 0, 0});
  ShapeRenderer& back = square("back", Color::hex(0xff0000), {0, 0, 0});
  // The red square was created last, so drawing in order of creation would put it on top. Blue on
  // top shows that the layer decides.
  front.sortingLayer = "Effects";
  back.sortingLayer = "Background";
  render().drawFrame();
  EXPECT_EQ(at(0, 0), 0x0000ffu);
  back.sortingLayer = "Effects";
  // The layers are now equal, so the lower order puts red underneath.
  back.orderInLayer = -1;
  render().drawFrame();
  EXPECT_EQ(at(0, 0), 0x0000ffu);
  back.orderInLayer = 0;
  // The camera sits at z = -10, so blue is 15 away and red only 10; the nearer one covers the
  // other.
  front.transform().setPosition({0, 0, 5});  // farther away, same layer and order
  render().drawFrame();
  EXPECT_EQ(at(0, 0), 0xff0000u);
}

TEST_F(RenderSystemTest, InactiveDisabledAndCulledThingsAreNotDrawn) {
  Camera& cam = camera();
  ShapeRenderer& a = square("a", Color::white(), {-4, 0, 0});
  ShapeRenderer& b = square("b", Color::white(), {0, 0, 0});
  ShapeRenderer& c = square("c", Color::white(), {4, 0, 0});
  a.gameObject().setActive(false);
  b.setEnabled(false);
  c.gameObject().setLayer(3);
  // Clears bit 3 alone, so the camera still sees the other layers and skips the one that c was
  // moved to.
  cam.cullingMask = ~(1u << 3);
  render().drawFrame();
  EXPECT_EQ(at(-4, 0), 0u);
  EXPECT_EQ(at(0, 0), 0u);
  EXPECT_EQ(at(4, 0), 0u);
  cam.setEnabled(false);
  render().drawFrame();  // no camera: black, nothing else
  // Compares the whole pixel, alpha included: the frame must be opaque black.
  EXPECT_EQ(render().frame().pixel(0, 0), 0xff000000u);
}

TEST_F(RenderSystemTest, ACameraIntoATextureFeedsAnImageTheSameFrame) {
  camera();
  // At x = 100 the filmed square is far outside the main view, which reaches 16 units either side,
  // so its colour can arrive only through the image.
  Camera& film = camera(1, {100, 0});
  film.targetTexture = Texture::makeRenderTarget("portrait", 16, 16);
  film.backgroundColor = Color::hex(0x00ff00);
  // One unit wide in a view of two, so it fills the middle half of the texture and leaves the
  // green background around it.
  square("filmed", Color::hex(0xff00ff), {100, 0, 0}, 0.5f);
  Image& img = ui::image(canvas(), "portrait", ui::Place::fill(), Color::white());
  img.picture = film.targetTexture;
  // A single call has to render the film before the image that shows it, or the frame would hold
  // the texture's earlier content.
  render().drawFrame();
  EXPECT_EQ(rgb(render().frame().pixel(160, 90)), 0xff00ffu);  // the filmed square, in the middle
  EXPECT_EQ(rgb(render().frame().pixel(5, 5)), 0x00ff00u);     // the film's background
}

TEST_F(RenderSystemTest, AHeadlessScreenshotIsAValidPngOfTheWindowSizeAndNotBlank) {
  camera();
  square("thing", Color::hex(0xffcc00), {0, 0, 0}, 3);
  ui::text(canvas(), "label", ui::Place::at({0.5f, 1}, {0, -20}, {300, 40}), "HELLO", 28);
  TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  std::string error;
  // No drawFrame() comes before this, so saving has to produce the frame itself.
  ASSERT_TRUE(render().saveScreenshot(path, &error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  // Gives a known layout, in which each pixel reads as one 0xAARRGGBB number whatever format the
  // loader chose.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  std::set<std::uint32_t> colours;
  // The pitch is in bytes and may include padding, so it is divided by 4 to step through 32-bit
  // pixels.
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      colours.insert(static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x]);
  // Background and square make two colours; the blended edges of the text supply the rest.
  EXPECT_GT(colours.size(), 10u);
  EXPECT_TRUE(colours.count(0xffffcc00u));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);
  // Drawing again gives the same bytes.
  const auto first = render().frame().pixels();
  // Nothing in the scene has changed since the screenshot, so no byte of the frame may change
  // either.
  render().drawFrame();
  EXPECT_EQ(render().frame().pixels(), first);
}

TEST_F(RenderSystemTest, AnUnwritableScreenshotIsAnErrorNotACrash) {
  std::string error;
  EXPECT_FALSE(render().saveScreenshot("/nonexistent-dir/shot.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(RenderSystemTest, ScreenPointsAndWorldPointsConvert) {
  Camera& cam = camera(9, {2, 1});
  // The camera looks at (2, 1), so that point falls on the middle of the 320 × 180 window.
  const Vec2 p = cam.worldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(p.x, 160, 1e-3f);
  EXPECT_NEAR(p.y, 90, 1e-3f);
  // Ten pixels right of the middle and ten above it is one unit each way: (2 + 1, 1 + 1).
  const Vec3 w = cam.screenToWorldPoint({170, 80});
  EXPECT_NEAR(w.x, 3, 1e-4f);
  EXPECT_NEAR(w.y, 2, 1e-4f);
}

}  // namespace
}  // namespace tempest::testing
