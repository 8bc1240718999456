// Touches go to the topmost widget that takes them; blockers and groups stop them.
#include <gtest/gtest.h>

#include "platform/ui/ObjectLookup.h"
#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

class HitTestTest : public PresentationTest {
 protected:
  HitTestTest() {
    root_ = &canvas();
    auto& screen = ui::widget(*root_, "Screen", ui::Place::fill());
    lower_ = &ui::button(screen, "btnLower", ui::Place::at({0.5f, 0.5f}, {0, 0}, {300, 100}), "LOWER");
    upper_ = &ui::button(screen, "btnUpper", ui::Place::at({0.5f, 0.5f}, {100, 0}, {300, 100}), "UPPER");
    lower_->onClick.addListener([this] { ++lowerClicks_; });
    upper_->onClick.addListener([this] { ++upperClicks_; });
  }
  // A tap within one frame: pressed for that frame, released (and clicked) the next.
  void tap(Vec2 p) {
    input().touchDown(p);
    input().touchUp();
    engine().stepFrames(2);
  }
  GameObject* root_;
  Button* lower_;
  Button* upper_;
  int lowerClicks_ = 0, upperClicks_ = 0;
};

TEST_F(HitTestTest, TheLaterSiblingIsOnTopWhereTheyOverlap) {
  tap({640, 360});  // both cover it: the upper one wins
  tap({540, 360});  // only the lower one
  EXPECT_EQ(upperClicks_, 1);
  EXPECT_EQ(lowerClicks_, 1);
  EXPECT_EQ(ui().hitTest({10, 10}), nullptr);
  // Labels do not take touches: the hit is the button itself.
  EXPECT_EQ(ui().hitTest({700, 360}), &upper_->gameObject());
}

TEST_F(HitTestTest, ABlockerDialogStopsTouchesBelowUntilHidden) {
  GameObject& dialog = ui::widget(*root_, "Dialog", ui::Place::fill());
  ui::blocker(dialog, "Blocker", Color{0, 0, 0, 0.5f});
  Button& ok = ui::button(dialog, "btnOk", ui::Place::at({0.5f, 0}, {0, 60}, {160, 60}), "OK");
  int okClicks = 0;
  ok.onClick.addListener([&] { ++okClicks; });
  tap({640, 360});
  tap({640, 720 - 60});
  EXPECT_EQ(upperClicks_ + lowerClicks_, 0);
  EXPECT_EQ(okClicks, 1);
  dialog.setActive(false);
  tap({640, 360});
  EXPECT_EQ(upperClicks_, 1);
}

TEST_F(HitTestTest, AGroupThatDoesNotBlockLetsTouchesThroughAndAFadedGroupHides) {
  auto& group = upper_->gameObject().addComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  tap({640, 360});
  EXPECT_EQ(upperClicks_, 0);
  EXPECT_EQ(lowerClicks_, 1);
  group.alpha = 0;
  EXPECT_FALSE(isShown(upper_->gameObject()));
  group.interactable = false;
  group.alpha = 1;
  EXPECT_FALSE(isInteractable(upper_->gameObject()));
}

TEST_F(HitTestTest, RoundButtonsHitOnlyInsideTheirCircle) {
  ui::ButtonStyle round;
  round.shape = ImageShape::ellipse;
  Button& dot = ui::button(*root_, "btnRound", ui::Place::at({0, 0}, {100, 100}, {100, 100}), "", round);
  EXPECT_EQ(ui().hitTest({100, 620}), &dot.gameObject());
  EXPECT_EQ(ui().hitTest({55, 665}), nullptr);  // inside the square, outside the circle
}

TEST_F(HitTestTest, AHigherSortingOrderCanvasIsOnTop) {
  ui::CanvasDef top;
  top.sortingOrder = 5;
  GameObject& overlay = ui::canvas(scene(), "Overlay", top);
  Button& cover = ui::button(overlay, "btnCover", ui::Place::at({0.5f, 0.5f}, {0, 0}, {100, 100}), "");
  EXPECT_EQ(ui().hitTest({640, 360}), &cover.gameObject());
}

}  // namespace
}  // namespace tempest::testing
