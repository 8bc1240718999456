// Buttons: clicks, hold press/release, interactable, and changes from inside a click.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ObjectLookup.h"
#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

class ButtonTest : public PresentationTest {
 protected:
  // The button sits in the middle of the window, so a touch at (640, 360) hits it. The three
  // listeners write to one log, which lets the tests compare the order of events and not just
  // their number.
  ButtonTest() {
    GameObject& c = canvas();
    button_ = &ui::button(c, "btnFire", ui::Place::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "FIRE");
    button_->onPress.addListener([this] { log_.push_back("press"); });
    button_->onRelease.addListener([this] { log_.push_back("release"); });
    button_->onClick.addListener([this] { log_.push_back("click"); });
  }
  Button* button_;
  std::vector<std::string> log_;
};

TEST_F(ButtonTest, ClickByNameRunsPressReleaseAndClickInOrder) {
  std::string error;
  // One call asks for a whole tap, but its two halves are spread over frames: the press comes with
  // the first step, the release and the click with the second.
  ASSERT_TRUE(input().click("btnFire", &error)) << error;
  engine().step();
  EXPECT_EQ(log_, (std::vector<std::string>{"press"}));
  EXPECT_TRUE(button_->isPressed());
  engine().step();
  EXPECT_EQ(log_, (std::vector<std::string>{"press", "release", "click"}));
  EXPECT_FALSE(button_->isPressed());
}

TEST_F(ButtonTest, HoldKeepsPressedUntilTheFingerLiftsAndSlidingOffGivesNoClick) {
  input().touchDown({640, 360});
  engine().stepFrames(30);
  // One entry after 30 frames: press reports the change to pressed and is not repeated while the
  // finger rests.
  EXPECT_EQ(log_, (std::vector<std::string>{"press"}));
  input().touchMove({1100, 100});  // off the button: a hold button still releases
  input().touchUp();
  engine().step();
  EXPECT_EQ(log_, (std::vector<std::string>{"press", "release"}));
}

TEST_F(ButtonTest, DownAndUpWithinOneFrameStillClicks) {
  // The press counts for the frame (a hold button is held through it); the release
  // and the click come with the next frame.
  input().touchDown({640, 360});
  // Both touches arrive before the step, so the button must not lose the press by looking only at
  // the final state.
  input().touchUp();
  engine().step();
  EXPECT_EQ(log_, (std::vector<std::string>{"press"}));
  engine().step();
  EXPECT_EQ(log_, (std::vector<std::string>{"press", "release", "click"}));
}

TEST_F(ButtonTest, NotInteractableDoesNothingButStillTakesTheTouch) {
  button_->interactable = false;
  std::vector<std::string> below;
  // A button underneath, on a canvas drawn first.
  ui::CanvasDef back;
  // Below the fixture's canvas, and its button is larger and shares the centre, so a touch let
  // through by btnFire would surely land on it.
  back.sortingOrder = -1;
  GameObject& c = ui::canvas(scene(), "Back", back);
  Button& under = ui::button(c, "btnUnder", ui::Place::at({0.5f, 0.5f}, {0, 0}, {300, 120}), "UNDER");
  under.onClick.addListener([&] { below.push_back("click"); });
  ASSERT_TRUE(input().click("btnFire"));
  engine().stepFrames(2);
  // Two empty logs together make the point: the disabled button neither reacts nor passes the
  // touch on.
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(below.empty());
  EXPECT_FALSE(isInteractable(button_->gameObject()));
  button_->interactable = true;
  EXPECT_TRUE(isInteractable(button_->gameObject()));
}

TEST_F(ButtonTest, HidingAHeldButtonReleasesIt) {
  input().touchDown({640, 360});
  engine().step();
  button_->gameObject().setActive(false);
  // Checked without another step: the release is sent from within setActive, and no click follows,
  // since the finger was never lifted on the button.
  EXPECT_EQ(log_, (std::vector<std::string>{"press", "release"}));
  input().touchUp();
  engine().step();
  // Lifting the finger later must not release the hidden button a second time.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(ButtonTest, ReplacingTheClickActionsFromInsideAClickLeavesExactlyOne) {
  int pushes = 0;
  button_->onClick.removeAllListeners();
  // A named std::function, since the listener has to refer to itself in order to add itself again.
  std::function<void()> push = [&] {
    ++pushes;
    // Clears the list while one of its listeners is still running, so the button must cope with
    // its list changing in the middle of a call.
    button_->onClick.removeAllListeners();
    button_->onClick.addListener(push);
  };
  button_->onClick.addListener(push);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(input().click("btnFire"));
    engine().stepFrames(2);
  }
  // One push per click. A listener added during a click that also ran in that same click would
  // push the count above 3, and a lost one would leave it at 1.
  EXPECT_EQ(pushes, 3);
  EXPECT_EQ(button_->onClick.listenerCount(), 1u);
}

TEST_F(ButtonTest, TheClickSoundHookPlaysBeforeTheActions) {
  // The hook is reached through the class and not through one button, so it applies beyond the
  // button of this test.
  Button::defaultClickSound() = [this] { log_.push_back("sound"); };
  ASSERT_TRUE(input().click("btnFire"));
  engine().stepFrames(2);
  // The hook captures this test object, so it has to be cleared before the object is gone.
  Button::defaultClickSound() = nullptr;
  EXPECT_EQ(log_, (std::vector<std::string>{"press", "release", "sound", "click"}));
}

}  // namespace
}  // namespace tempest::testing
