// Input fields: focus by a tap, typing, backspace, Enter, limits, and leaving by a tap.
#include <gtest/gtest.h>

#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

class InputFieldTest : public PresentationTest {
 protected:
  InputFieldTest() {
    field_ = &ui::inputField(canvas(), "Name", ui::Place::at({0.5f, 0.5f}, {0, 0}, {300, 60}), "Your name");
    field_->characterLimit = 5;
    field_->onEndEdit.addListener([this](const std::string& s) { ended_ = s; });
  }
  InputField* field_;
  // Starts as a dash so that an edit that ended with empty text can be told from one that never
  // ended.
  std::string ended_ = "-";
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldOnly) {
  // No field has the focus yet, so this text has to be dropped and not kept for the field tapped
  // next.
  input().typeText("ignored");
  engine().step();
  EXPECT_EQ(field_->text(), "");
  ASSERT_TRUE(input().click("Name"));
  engine().stepFrames(2);
  EXPECT_TRUE(field_->isFocused());
  EXPECT_TRUE(input().textInputWanted());
  input().typeText("Gök");
  engine().step();
  // Three code points are in, so "h" and "a" fit and the rest is cut. The ö takes two bytes in
  // UTF-8; a limit counted in bytes would already stop after the "h".
  input().typeText("hanX!");  // the limit is 5 code points
  engine().step();
  EXPECT_EQ(field_->text(), "Gökha");
  input().pressKey(Key::backspace);
  engine().step();
  EXPECT_EQ(field_->text(), "Gökh");
  input().releaseKey(Key::backspace);
  input().pressKey(Key::enter);
  engine().step();
  EXPECT_FALSE(field_->isFocused());
  EXPECT_EQ(ended_, "Gökh");
}

TEST_F(InputFieldTest, TheTextWidgetShowsTheValueAndThePlaceholderOnlyWhenEmpty) {
  engine().step();
  // The placeholder's object is switched on and off by the field's update, hence a step before
  // each check.
  EXPECT_TRUE(field_->placeholder->gameObject().activeSelf());
  field_->setText("Ana");
  engine().step();
  EXPECT_FALSE(field_->placeholder->gameObject().activeSelf());
  EXPECT_EQ(field_->textComponent->text, "Ana");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
  ASSERT_TRUE(input().click("Name"));
  engine().stepFrames(2);
  input().touchDown({10, 10});
  input().touchUp();
  engine().step();
  EXPECT_FALSE(field_->isFocused());
  // The empty string has replaced the dash, so the end of the edit was reported even though
  // nothing was typed.
  EXPECT_EQ(ended_, "");
}

}  // namespace
}  // namespace tempest::testing
