// Fill amounts: clamped values, and the part of the image that is drawn.
#include <gtest/gtest.h>

#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

class FillTest : public PresentationTest {
 protected:
  // The image is 200 by 200 pixels around the window's centre. Returning it by reference lets a
  // test change the amount and draw again. The amount goes through setFillAmount, which clamps it;
  // a direct write to the field would not show that.
  Image& filled(FillMethod method, int origin, float amount, ImageShape shape = ImageShape::rect) {
    Image& img = ui::image(canvas(), "fill", ui::Place::at({0.5f, 0.5f}, {0, 0}, {200, 200}), Color::hex(0xff0000));
    img.shape = shape;
    img.fillMethod = method;
    img.fillOrigin = origin;
    img.setFillAmount(amount);
    return img;
  }
  // Red is read from bits 16 to 23 and the lowest byte must be small as well, so that a white
  // pixel does not pass for a red one.
  bool red(int x, int y) {
    const std::uint32_t p = render().frame().pixel(x, y);
    return ((p >> 16) & 0xff) > 200 && (p & 0xff) < 40;
  }
};

TEST_F(FillTest, AmountsAreClampedToZeroToOne) {
  Image& img = filled(FillMethod::horizontal, 0, 1.7f);
  EXPECT_FLOAT_EQ(img.fillAmount, 1.0f);
  img.setFillAmount(-0.2f);
  EXPECT_FLOAT_EQ(img.fillAmount, 0.0f);
}

struct FillCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from case to case.
  const char* name;
  FillMethod method;
  // The meaning depends on the method: 0 is left for horizontal but bottom for vertical and
  // radial; 1 is right or top, and radial uses 2 for the top.
  int origin;
  float amount;
  Vec2 inside, outside;  // window pixels; the image covers 540..740 × 260..460
};

class FillDrawTest : public FillTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillDrawTest, OnlyTheFilledPartIsDrawn) {
  const FillCase c = GetParam();
  filled(c.method, c.origin, c.amount);
  render().drawFrame();
  // The pixel rows count downwards, so a fill from the bottom covers the larger y values.
  EXPECT_TRUE(red(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)));
  EXPECT_FALSE(red(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)));
}

// The points lie on either side of each fill's edge. A quarter from the left fills x from 540 to
// 590, so 560 is drawn and 620 is not; 0.3 from the top fills y from 260 to 320. A radial quarter
// clockwise from the top is the upper right quadrant, and three quarters from the bottom leave out
// the lower right one.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillDrawTest,
    ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::horizontal, 0, 0.25f, {560, 360}, {620, 360}},   // from the left
                      FillCase{"HorizontalFromRight", FillMethod::horizontal, 1, 0.25f, {720, 360}, {660, 360}},   // from the right
                      FillCase{"VerticalFromBottom", FillMethod::vertical, 0, 0.5f, {640, 440}, {640, 300}},      // from the bottom
                      FillCase{"VerticalFromTop", FillMethod::vertical, 1, 0.3f, {640, 270}, {640, 360}},      // from the top
                      FillCase{"RadialFromTopClockwise", FillMethod::radial, 2, 0.25f, {700, 300}, {580, 300}},       // top, clockwise
                      FillCase{"RadialFromBottomClockwise", FillMethod::radial, 0, 0.75f, {580, 420}, {700, 420}},       // bottom, clockwise
                      FillCase{"NoFillDrawsAll", FillMethod::none, 0, 0.1f, {735, 455}, {745, 360}}),     // no fill: whole
    [](const ::testing::TestParamInfo<FillCase>& p) { return std::string(p.param.name); });

TEST_F(FillTest, ZeroDrawsNothingAndFullDrawsAll) {
  Image& img = filled(FillMethod::radial, 0, 0);
  render().drawFrame();
  EXPECT_FALSE(red(640, 360));
  img.setFillAmount(1);
  render().drawFrame();
  // A point close to the corner: a full radial fill has to cover the whole square, not just a
  // circle within it.
  EXPECT_TRUE(red(545, 265));
}

}  // namespace
}  // namespace tempest::testing
