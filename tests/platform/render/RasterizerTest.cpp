// Coverage is exact area: edges at fractions of a pixel blend in proportion.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/render/Rasterizer.h"

namespace tempest {
namespace {

// Coverage per pixel of one rasterised shape.
std::map<std::pair<int, int>, int> coverage(Rasterizer& r) {
  // Keyed by (x, y), although sweep hands over y first. Pixels that no run mentions have no entry,
  // so the tests use count() to ask for empty ones and at() for covered ones.
  std::map<std::pair<int, int>, int> out;
  r.sweep([&](int y, int x, int length, int c) {
    for (int i = 0; i < length; ++i) out[{x + i, y}] = c;
  });
  return out;
}

TEST(RasterizerTest, ARectangleOnHalfPixelsHasHalfCoveredEdges) {
  Rasterizer r;
  r.reset({0, 0, 10, 10});
  // One pixel high, from x 1.5 to 4.5. Pixels 1 and 4 are each half covered, 0.5 × 255 rounding to
  // 128, while 2 and 3 are full.
  const Vec2 quad[4] = {{1.5f, 2}, {4.5f, 2}, {4.5f, 3}, {1.5f, 3}};
  r.addContour(quad, 4);
  const auto c = coverage(r);
  EXPECT_EQ(c.at({1, 2}), 128);
  EXPECT_EQ(c.at({2, 2}), 255);
  EXPECT_EQ(c.at({3, 2}), 255);
  EXPECT_EQ(c.at({4, 2}), 128);
  EXPECT_EQ(c.count({5, 2}), 0u);
  EXPECT_EQ(c.count({2, 3}), 0u);
}

TEST(RasterizerTest, ACircleCoversItsAreaAndAnOppositeContourCutsAHole) {
  const auto circle = [](float radius, bool reverse) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 256; ++i) {
      // A negative angle walks the circle the other way round, which turns its winding and lets it
      // cancel the outer one.
      const float a = (reverse ? -1.0f : 1.0f) * static_cast<float>(i) * 2 * kPi / 256;
      pts.push_back({50 + radius * std::cos(a), 50 + radius * std::sin(a)});
    }
    return pts;
  };
  Rasterizer r;
  r.reset({0, 0, 100, 100});
  auto outer = circle(30, false);
  r.addContour(outer.data(), static_cast<int>(outer.size()));
  double total = 0;
  for (auto& [p, c] : coverage(r)) total += c / 255.0;
  // A polygon of 256 sides falls only about 0.3 short of the true 2827, well within the tolerance.
  EXPECT_NEAR(total, kPi * 30 * 30, 3.0);

  // Starts from an empty shape; otherwise the outer circle would count twice and the inner one
  // could not cancel it.
  r.reset({0, 0, 100, 100});
  auto inner = circle(10, true);
  r.addContour(outer.data(), static_cast<int>(outer.size()));
  r.addContour(inner.data(), static_cast<int>(inner.size()));
  const auto ring = coverage(r);
  EXPECT_EQ(ring.count({50, 50}), 0u);
  // Twenty pixels from the centre, so between the radii 10 and 30.
  EXPECT_EQ(ring.at({50, 30}), 255);
}

TEST(RasterizerTest, NothingOutsideTheClipAndShapesCrossingItStillFillInside) {
  Rasterizer r;
  // The rectangle is x, y, width, height: columns and rows 10 to 29, hence 400 pixels, all fully
  // covered.
  r.reset({10, 10, 20, 20});
  const Vec2 big[4] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
  r.addContour(big, 4);
  int pixels = 0;
  r.sweep([&](int y, int x, int length, int c) {
    EXPECT_GE(x, 10);
    EXPECT_LE(x + length, 30);
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 30);
    EXPECT_EQ(c, 255);
    pixels += length;
  });
  EXPECT_EQ(pixels, 400);
}

}  // namespace
}  // namespace tempest
