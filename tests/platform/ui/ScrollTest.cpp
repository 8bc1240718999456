// Scroll views: drag positions, bar values, clamping, and a drag that starts on an item.
#include <gtest/gtest.h>

#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

// A vertical list of 10 rows of 100 in a viewport whose inside is 300 − 12 tall.
class ScrollTest : public PresentationTest {
 protected:
  ScrollTest() {
    scroll_ = &ui::scrollView(canvas(), "List", ui::Place::at({0.5f, 0.5f}, {0, 0}, {400, 300}), LayoutAxis::vertical);
    scroll_->inertia = false;
    auto& list = *scroll_->content->gameObject().getComponent<LayoutGroup>();
    list.spacing = 0;
    list.padding = 0;
    for (int i = 0; i < 10; ++i) {
      Button& row = ui::button(scroll_->content->gameObject(), "row" + std::to_string(i),
                               ui::Place::at({0.5f, 1}, {0, 0}, {0, 100}), "ROW");
      row.onClick.addListener([this, i] { clicked_ = i; });
    }
    scroll_->verticalScrollbar->onValueChanged.addListener([this](float v) { barValues_.push_back(v); });
    engine().step();
  }
  float range() const { return 1000 - (300 - 12); }
  void drag(Vec2 from, Vec2 to, int steps = 4) {
    input().touchDown(from);
    engine().step();
    for (int i = 1; i <= steps; ++i) {
      input().touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      engine().step();
    }
    input().touchUp();
    engine().step();
  }
  ScrollRect* scroll_;
  int clicked_ = -1;
  std::vector<float> barValues_;
};

TEST_F(ScrollTest, StartsAtTheTopAndDraggingUpScrollsDown) {
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll_->verticalScrollbar->value(), 1.0f);
  drag({640, 400}, {640, 300});  // 100 up, in pixels = canvas units here
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1 - 100 / range(), 1e-4f);
  EXPECT_NEAR(scroll_->verticalScrollbar->value(), 1 - 100 / range(), 1e-4f);
  ASSERT_FALSE(barValues_.empty());
  EXPECT_NEAR(barValues_.back(), 1 - 100 / range(), 1e-4f);
  // A drag that began on a row does not click it.
  EXPECT_EQ(clicked_, -1);
}

TEST_F(ScrollTest, DraggingPastTheEndsStopsAtTheEnds) {
  drag({640, 450}, {640, -2000}, 6);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.0f);
  drag({640, 300}, {640, 3000}, 6);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, SettingThePositionOrTheBarMovesTheContent) {
  scroll_->setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.5f, 1e-5f);
  scroll_->verticalScrollbar->setValue(0.25f);
  engine().step();
  EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-5f);
  // Row 0 sits above the viewport now; a tap in the middle reaches a later row.
  input().touchDown({640, 360});
  input().touchUp();
  engine().stepFrames(2);  // pressed for a frame, then released
  EXPECT_GT(clicked_, 0);
}

TEST_F(ScrollTest, AFlingGlidesAndSlowsDown) {
  scroll_->inertia = true;
  scroll_->setVerticalNormalizedPosition(1);
  drag({640, 400}, {640, 340}, 2);
  const float afterDrag = scroll_->verticalNormalizedPosition();
  engine().stepFrames(10);
  const float gliding = scroll_->verticalNormalizedPosition();
  EXPECT_LT(gliding, afterDrag);
  engine().stepFrames(600);
  const float stopped = scroll_->verticalNormalizedPosition();
  engine().stepFrames(10);
  EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), stopped);
}

}  // namespace
}  // namespace tempest::testing
