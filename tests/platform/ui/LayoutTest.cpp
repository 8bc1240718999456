// Widget rectangles follow anchors, pivots and the canvas scale on any window size.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

struct WindowCase {
  int width, height;
  // Weight between the two scale factors: 0 follows the window's width, 1 its height.
  float match;
};

class LayoutTest : public PresentationTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // The window size has to reach the base fixture before any canvas is made, so it is taken from
  // the test parameter here.
  LayoutTest() : PresentationTest(GetParam().width, GetParam().height) {}
  // Centre in window pixels. The name must exist in the scene, as the result of find is
  // dereferenced; a failed lookup of the centre is reported and gives (0, 0).
  Vec2 centre(const char* name) {
    Vec2 p{0, 0};
    std::string error;
    EXPECT_TRUE(ui().widgetCenter(*scene().find(name), p, error)) << error;
    return p;
  }
};

TEST_P(LayoutTest, AnchoredWidgetsKeepTheirCornersAndScale) {
  const WindowCase w = GetParam();
  GameObject& c = canvas(w.match);
  // Offsets are in canvas units with y pointing up, so -20 lies below the top edge. The pivot
  // equals the anchor, which makes the offset the gap between the two corners.
  ui::image(c, "topLeft", ui::Place::at({0, 1}, {20, -20}, {100, 50}, {0, 1}), Color::white());
  ui::image(c, "bottomRight", ui::Place::at({1, 0}, {-10, 10}, {80, 80}, {1, 0}), Color::white());
  GameObject& panel = ui::widget(c, "panel", ui::Place::fill(40));
  ui::image(panel, "inner", ui::Place::at({0.5f, 0.5f}, {0, 0}, {200, 100}), Color::white());
  engine().step();

  // Pixels per canvas unit, a weighted geometric mean of the width and height ratios. For 2400 by
  // 1080 and 0.5 it is sqrt(1.875 * 1.5), about 1.677; for 800 by 600 and 0 it is 0.625.
  const float k = std::pow(w.width / 1280.0f, 1 - w.match) * std::pow(w.height / 720.0f, w.match);
  const float W = static_cast<float>(w.width), H = static_cast<float>(w.height);
  const Vec2 tl = centre("topLeft");
  // The gap of 20 plus half the width of 100, scaled to pixels.
  EXPECT_NEAR(tl.x, (20 + 50) * k, 0.01f);
  EXPECT_NEAR(tl.y, (20 + 25) * k, 0.01f);
  const Vec2 br = centre("bottomRight");
  EXPECT_NEAR(br.x, W - (10 + 40) * k, 0.01f);
  EXPECT_NEAR(br.y, H - (10 + 40) * k, 0.01f);
  // A stretched panel keeps its margins; its child stays centred at its own size.
  const auto* rt = scene().find("panel")->getComponent<RectTransform>();
  // W / k is the canvas width in units, less a margin of 40 on both sides. In the 800 by 600
  // window that is 1280 - 80 = 1200, and the height is 960 - 80 = 880.
  EXPECT_NEAR(rt->rect().w, W / k - 80, 0.01f);
  EXPECT_NEAR(rt->rect().h, H / k - 80, 0.01f);
  const Vec2 inner = centre("inner");
  EXPECT_NEAR(inner.x, W / 2, 0.01f);
  EXPECT_NEAR(inner.y, H / 2, 0.01f);
  const auto* innerRt = scene().find("inner")->getComponent<RectTransform>();
  // The corner goes through the same transform as the centre, so the distance between them proves
  // the drawn size and not just the position.
  const Vec2 corner = innerRt->toScreen().apply(innerRt->rect().max());
  EXPECT_NEAR(corner.x - inner.x, 100 * k, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTest,
                         ::testing::Values(WindowCase{1280, 720, 0.5f}, WindowCase{2400, 1080, 0.5f},
                                           WindowCase{2400, 1080, 1.0f}, WindowCase{800, 600, 0.0f}),
                         [](const ::testing::TestParamInfo<WindowCase>& p) {
                           const WindowCase& w = p.param;
                           // The match is part of the name because 2400 by 1080 occurs twice and
                           // names must be unique. It is written as a whole percentage, as in
                           // 2400x1080Match50, since a decimal point is not allowed there.
                           return std::to_string(w.width) + "x" + std::to_string(w.height) + "Match" +
                                  std::to_string(static_cast<int>(w.match * 100));
                         });

class TransformLayoutTest : public PresentationTest {};

TEST_F(TransformLayoutTest, ScaleAndRotationTurnAboutThePivotAndCarryChildren) {
  GameObject& c = canvas();
  Image& box = ui::image(c, "box", ui::Place::at({0.5f, 0.5f}, {0, 0}, {100, 40}), Color::white());
  ui::image(box.gameObject(), "tip", ui::Place::at({1, 0.5f}, {0, 0}, {10, 10}), Color::white());
  box.transform().setLocalScale({2, 2, 1});
  box.transform().setLocalEulerAngles({0, 0, 90});
  engine().step();
  Vec2 centre{0, 0}, tip{0, 0};
  std::string error;
  ASSERT_TRUE(ui().widgetCenter(box.gameObject(), centre, error));
  ASSERT_TRUE(ui().widgetCenter(*scene().find("tip"), tip, error));
  // Scale and rotation act about the middle of the box, so its own centre stays in the middle of
  // the window and only the child moves.
  EXPECT_NEAR(centre.x, 640, 0.01f);
  EXPECT_NEAR(centre.y, 360, 0.01f);
  // The right edge, 50 units out, turned a quarter counter-clockwise and doubled: 100 px up.
  EXPECT_NEAR(tip.x, 640, 0.01f);
  EXPECT_NEAR(tip.y, 260, 0.01f);
}

TEST_F(TransformLayoutTest, ListLayoutStacksChildrenAndFitsItsLength) {
  GameObject& c = canvas();
  // Stretched across the top edge with the pivot at its top, so the list grows downwards. Its
  // height starts at 0 and is left to the layout.
  GameObject& list = ui::widget(c, "list", ui::Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto& group = list.addComponent<LayoutGroup>();
  group.spacing = 10;
  group.padding = 5;
  for (int i = 0; i < 3; ++i) ui::image(list, "row" + std::to_string(i), ui::Place::at({0.5f, 1}, {0, 0}, {0, 40}), Color::white());
  // A hidden row must give up its height and its spacing; otherwise the list would come out 150
  // long instead of 100.
  scene().find("row1")->setActive(false);
  engine().step();
  EXPECT_FLOAT_EQ(list.getComponent<RectTransform>()->sizeDelta.y, 5 + 40 + 10 + 40 + 5);
  // The third row moves up into the second place: padding 5, one row of 40 and a spacing of 10
  // below the top, negative because y points up.
  EXPECT_FLOAT_EQ(scene().find("row2")->getComponent<RectTransform>()->anchoredPosition().y, -55);
}

}  // namespace
}  // namespace tempest::testing
