// Material parameters as the drawing honours them: a picture scrolled by its
// "_MainTex" offset wraps around, and "_Alpha" fades it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/Surface.h"

namespace tempest {
namespace {

constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff;

// Four vertical bands (red, green, blue, white) in the top half, black below:
// 40 × 20 texels.
Surface bands() {
  Surface s(40, 20);
  const std::uint32_t colours[] = {kRed, kGreen, kBlue, kWhite};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) s.row(y)[x] = y < 10 ? colours[x / 10] : 0xff000000;
  return s;
}

// The colour at the middle of each band of a row of `drawn`.
std::vector<std::uint32_t> bandsAt(const Surface& drawn, int y) {
  return {drawn.pixel(5, y), drawn.pixel(15, y), drawn.pixel(25, y), drawn.pixel(35, y)};
}

Surface draw(const Material& material) {
  const Surface picture = bands();
  Surface target(40, 20, 0xff000000);
  Painter painter(target);
  drawTextureWithMaterial(painter, picture, {0, 0, 40, 20}, material);
  painter.flush();
  return target;
}

TEST(Material, APictureScrolledByItsOffsetWrapsAround) {
  struct Case {
    Vec2 offset;
    std::vector<std::uint32_t> top, bottom;
  };
  const std::vector<std::uint32_t> black(4, 0xff000000);
  const Case cases[] = {
      {{0, 0}, {kRed, kGreen, kBlue, kWhite}, black},
      {{0.25f, 0}, {kGreen, kBlue, kWhite, kRed}, black},
      {{-0.25f, 0}, {kWhite, kRed, kGreen, kBlue}, black},
      {{3.5f, 0}, {kBlue, kWhite, kRed, kGreen}, black},  // whole turns count for nothing
      {{0, 0.5f}, black, {kRed, kGreen, kBlue, kWhite}},   // half a picture up: the halves swap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
    Material m;
    m.setTextureOffset(Material::kMainTex, c.offset);
    const Surface drawn = draw(m);
    EXPECT_EQ(bandsAt(drawn, 5), c.top);
    EXPECT_EQ(bandsAt(drawn, 15), c.bottom);
  }
}

TEST(Material, AlphaFadesAndUnsetPropertiesReadTheirFallback) {
  Material m;
  EXPECT_FALSE(m.hasFloat("_Glow"));
  EXPECT_EQ(m.getFloat("_Glow", 0.25f), 0.25f);
  EXPECT_EQ(m.alpha(), 1.0f);
  m.setFloat(Material::kAlpha, 0);
  EXPECT_EQ(draw(m).pixel(5, 5), 0xff000000u) << "fully faded: nothing drawn";
  m.setFloat(Material::kAlpha, 0.5f);
  const std::uint32_t half = draw(m).pixel(5, 5);
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xff), 128, 2);
  m.setFloat(Material::kAlpha, 7);
  EXPECT_EQ(m.alpha(), 1.0f) << "clamped";
}

}  // namespace
}  // namespace tempest
