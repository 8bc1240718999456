// Painter: transforms, blending, pictures and text measurement.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/EngineFixture.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Painter.h"

namespace tempest {
namespace {

// Masks off the alpha byte of a 0xAARRGGBB pixel, so that the tests compare colour alone.
std::uint32_t rgb(std::uint32_t p) { return p & 0xffffff; }

TEST(PainterTest, AYUpTransformPutsLocalYUpwardsOnScreen) {
  Surface s(100, 100, Color::black().premultiplied());
  Painter p(s);
  // The right-hand factor acts on a point first: y is negated, then moved down by 100. Local y 0
  // lands on row 100 and local y 20 on row 80, so the strip covers rows 80 to 99. That includes
  // the sampled row 95 and leaves row 50 black.
  p.setTransform(Affine2::translation({0, 100}) * Affine2::scaling({1, -1}));
  p.setYUp(true);
  p.fillRect({0, 0, 100, 20}, Color::hex(0x00ff00));  // the bottom strip
  EXPECT_EQ(rgb(s.pixel(50, 95)), 0x00ff00u);
  EXPECT_EQ(rgb(s.pixel(50, 50)), 0x000000u);
}

TEST(PainterTest, NormalBlendMixesAndAdditiveSaturates) {
  Surface s(4, 1, Color::hex(0x804020).premultiplied());
  Painter p(s);
  // Half white over 0x804020 averages each channel with 255: 128 gives about 192 (0xc0), 64 gives
  // 160 (0xa0) and 32 gives 144 (0x90). The comparison is exact, so a change in how the blend
  // rounds shows up here.
  p.fillRect({0, 0, 2, 1}, Color{1, 1, 1, 0.5f});
  Paint add = Color::hex(0xffffff, 1.0f);
  add.blend = BlendMode::additive;
  // Covers pixels 2 and 3 only, clear of the first rectangle. Red would be 128 + 255 = 383, which
  // has to stop at 255; a sum that wrapped would leave 127.
  p.fillRect({2, 0, 2, 1}, add);
  EXPECT_EQ(rgb(s.pixel(0, 0)), 0xc0a090u);
  EXPECT_EQ(rgb(s.pixel(3, 0)), 0xffffffu);
}

TEST(PainterTest, OpacityAndClipApplyToEverything) {
  Surface s(10, 10, 0xff000000u);
  Painter p(s);
  p.save();
  // Only columns 0 to 4 may change from here until restore(), though both fills ask for the full
  // width. Pixel (7, 2) therefore stays black.
  p.clipPixels({0, 0, 5, 10});
  p.setOpacity(0);
  p.fillRect({0, 0, 10, 10}, Color::white());
  // The new opacity replaces the 0 set before and does not multiply with it. Were the two
  // multiplied, the second fill would draw nothing and pixel (2, 2) would stay black.
  p.setOpacity(1);
  p.fillRect({0, 0, 10, 10}, Color::white());
  p.restore();
  EXPECT_EQ(rgb(s.pixel(2, 2)), 0xffffffu);
  EXPECT_EQ(rgb(s.pixel(7, 2)), 0x000000u);
}

TEST(PainterTest, PicturesStandUprightAndMirrorWithTheirObject) {
  Surface picture(2, 1);
  picture.pixels() = {0xffff0000u, 0xff0000ffu};  // red left, blue right
  Surface s(20, 10, 0xff000000u);
  Painter p(s);
  // Two texels stretched over ten pixels give each one five columns. Columns 2 and 8 are sampled
  // because they lie well away from the seam at x = 5.
  p.drawTexture(picture, {0, 0, 10, 10}, Color::white(), BlendMode::normal, {}, false);
  EXPECT_EQ(rgb(s.pixel(2, 5)), 0xff0000u);
  EXPECT_EQ(rgb(s.pixel(8, 5)), 0x0000ffu);
  p.translate({20, 0});
  // The scale comes after the translation, so it acts on local points first and x becomes 20 - x.
  // The same rectangle now lands on columns 10 to 19 with red on the right: local 2 goes to 18 and
  // local 8 to 12. In the opposite order x would become -(x + 20), off the surface.
  p.scale({-1, 1});  // turned 180° about the vertical axis
  p.drawTexture(picture, {0, 0, 10, 10}, Color::white(), BlendMode::normal, {}, false);
  EXPECT_EQ(rgb(s.pixel(18, 5)), 0xff0000u);
  EXPECT_EQ(rgb(s.pixel(12, 5)), 0x0000ffu);
}

TEST(PainterTest, DrawingIsByteForByteRepeatable) {
  // Each call starts from a fresh surface and painter, so nothing is carried over from one run to
  // the next. The pixels are returned as a copy, which outlives the local surface. Fractional
  // radii, a gradient, a glow and a slanted line are used because their rounding would show any
  // value that varies between runs.
  const auto draw = [] {
    Surface s(64, 64, 0xff101020u);
    Painter p(s);
    p.fillCircle({30, 30}, 20.3f, Paint::radial({25, 25}, 22.0f, Color::white(), Color::hex(0x3344ff)));
    p.glow({40, 40}, {18, 12}, Color::hex(0xff8800, 0.8f), 30);
    p.line({3, 60}, {60, 3}, 3.5f, Color::hex(0x00ff88, 0.7f));
    return s.pixels();
  };
  EXPECT_EQ(draw(), draw());
}

// Gives each test its own library built with the default font, which Painter borrows by pointer.
class TextMeasureTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
};

TEST_F(TextMeasureTest, WidthGrowsWithTextAndSizeAndLinesStack) {
  // Stops the test here if no font was loaded, because the widths below would mean nothing.
  ASSERT_TRUE(fonts.available()) << "DejaVu Sans Bold is needed (fonts-dejavu-core)";
  const int w = fonts.lineWidth("READY", 32);
  EXPECT_GT(w, 60);
  EXPECT_LT(w, 160);
  EXPECT_GT(fonts.lineWidth("READY GO", 32), w);
  // Widths are whole pixels, so doubling w also doubles its rounding error; hence a tolerance and
  // not equality.
  EXPECT_NEAR(fonts.lineWidth("READY", 64), 2 * w, 4);
  EXPECT_EQ(fonts.lineWidth("", 32), 0);
  // An empty surface is enough, since measuring needs the fonts but no pixels to draw on.
  Surface none;
  Painter p(none, &fonts);
  TextStyle style;
  style.size = 32;
  const Vec2 one = p.measureText("KO", style);
  const Vec2 two = p.measureText("KO\nKO", style);
  // Both lines hold the same text, so the height doubles exactly while the width, taken from the
  // widest line, stays that of one.
  EXPECT_FLOAT_EQ(two.y, 2 * one.y);
  EXPECT_FLOAT_EQ(two.x, one.x);
}

TEST_F(TextMeasureTest, WrappingBreaksBetweenWordsToFitTheWidth) {
  // The limit is the measured width of the expected first line, so a line that fits exactly must
  // be accepted and the next word must not. The space at the break belongs to neither line.
  const auto lines = fonts.wrap("you have unlocked a new warrior", 24, fonts.lineWidth("you have unlocked", 24));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "you have unlocked");
  EXPECT_EQ(lines[1], "a new warrior");
  // A word longer than the width gets a line of its own rather than being lost.
  EXPECT_EQ(fonts.wrap("extraordinarily", 24, 10), (std::vector<std::string>{"extraordinarily"}));
}

TEST_F(TextMeasureTest, TextIsDrawnCentredInItsBox) {
  Surface s(200, 60, 0xff000000u);
  Painter p(s, &fonts);
  TextStyle style;
  style.size = 30;
  // The returned rectangle is where the text went, not the box passed in; the loop below holds it
  // to that.
  const Rect drawn = p.drawText("HIT", {0, 0, 200, 60}, style);
  EXPECT_NEAR(drawn.center().x, 100, 1);
  EXPECT_NEAR(drawn.center().y, 30, 1);
  int lit = 0, litOutside = 0;
  // Sorts bright pixels by whether they lie in the returned rectangle. The three channels are
  // compared as one number, in which red weighs most, and dim edge pixels count for neither side.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      if (rgb(s.pixel(x, y)) > 0x808080u) (drawn.contains({static_cast<float>(x), static_cast<float>(y)}) ? lit : litOutside)++;
  EXPECT_GT(lit, 50);
  EXPECT_EQ(litOutside, 0);
}

TEST(FontLibraryTest, AMissingFontFallsBackAndSaysSo) {
  // The path does not exist, so a non-empty answer must be another font, which has to be installed
  // on the machine.
  EXPECT_FALSE(FontLibrary::locate("/nonexistent/font.ttf").empty());
}

// A font setting that names no usable font never stops the game: not a folder
// (whose read throws), not a device that never ends, not a pipe, not a text.
TEST(FontLibraryTest, APathThatIsNoFontFallsBackToTheDefaultWithAWarning) {
  testing::TempDir dir;
  const std::string pipe = (dir.path() / "pipe").string();
  // Nobody opens the writing end, so code that simply opened this pipe for reading would block and
  // the test would hang.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string text = (dir.path() / "notes.ttf").string();
  // The unnamed stream closes at the end of the statement, so the text is in the file before a
  // font library looks at it.
  std::ofstream(text) << "these are not the glyphs you are looking for";
  const std::string empty = (dir.path() / "empty.ttf").string();
  std::ofstream{empty};
  const struct {
    std::string path;
    const char* why;
    bool foundByItsType;  // refused by locate() without reading it
  } cases[] = {{dir.path().string(), "it is a folder", true},
               {"/dev/zero", "it is not a regular file", true},
               {pipe, "it is not a regular file", true},
               {text, "not a font", false},
               {empty, "too small", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Must exist before the library is built, because the warning is logged during construction.
    testing::LogCapture log;
    FontLibrary fonts(c.path);
    EXPECT_TRUE(fonts.available()) << "the default font";
    EXPECT_NE(fonts.path(), c.path);
    EXPECT_TRUE(log.contains("font " + c.path + " cannot be used: ")) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.contains(c.why));
    // The text file is left out, because only reading its contents reveals that it is no font.
    if (c.foundByItsType) {
      EXPECT_NE(FontLibrary::locate(c.path), c.path);
    }
  }
}

}  // namespace
}  // namespace tempest
