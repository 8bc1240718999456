// Input: edges per frame, touch phases, the SDL event path, and clicks by name.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

class InputTest : public PresentationTest {};

// Fed keys show after the next step. The down and up edges last for that one frame, while the held
// state stays until the release.
TEST_F(InputTest, KeysAreHeldAndWentDownOrUpForOneFrame) {
  input().pressKey(Key::space);
  engine().step();
  EXPECT_TRUE(input().getKeyDown(Key::space));
  EXPECT_TRUE(input().getKey(Key::space));
  engine().step();
  EXPECT_FALSE(input().getKeyDown(Key::space));
  EXPECT_TRUE(input().getKey(Key::space));
  input().releaseKey(Key::space);
  engine().step();
  EXPECT_TRUE(input().getKeyUp(Key::space));
  EXPECT_FALSE(input().getKey(Key::space));
  // Escape is the back key on desktop; so is the phone's back button.
  input().pressKey(Key::back);
  engine().step();
  EXPECT_TRUE(input().backKeyDown());
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesIsPressedForTheNextFrame) {
  input().pressKey(Key::j);
  input().releaseKey(Key::j);
  input().pressButton(GamepadButton::a);
  input().releaseButton(GamepadButton::a);
  // The touch is held back in the same way as the key and the button: it begins in one frame and
  // ends in the next, so the UI gets the press and the release separately.
  input().touchDown({100, 100}, 2);
  input().touchUp(2);
  input().pressKey(Key::k);  // fed after the others: not held back with them
  engine().step();
  EXPECT_TRUE(input().getKeyDown(Key::j));
  EXPECT_TRUE(input().getKey(Key::j));
  EXPECT_FALSE(input().getKeyUp(Key::j));
  EXPECT_TRUE(input().getButtonDown(GamepadButton::a));
  EXPECT_TRUE(input().getButton(GamepadButton::a));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).phase, TouchPhase::began);
  ASSERT_EQ(input().touchEvents().size(), 1u) << "the UI sees the press";
  EXPECT_TRUE(input().getKeyDown(Key::k));
  engine().step();
  EXPECT_TRUE(input().getKeyUp(Key::j));
  EXPECT_FALSE(input().getKey(Key::j));
  EXPECT_FALSE(input().getButton(GamepadButton::a));
  EXPECT_EQ(input().touch(0).phase, TouchPhase::ended);
  ASSERT_EQ(input().touchEvents().size(), 1u) << "and then the release";
  EXPECT_EQ(input().touchEvents()[0].phase, TouchPhase::ended);
  // This key was never released, so it stays held while the others come up.
  EXPECT_TRUE(input().getKey(Key::k));
  // A touch that has ended stays listed for the frame that reports its end and is gone one step
  // later.
  engine().step();
  EXPECT_EQ(input().touchCount(), 0);
  // Down, up and down again: the second press follows the release.
  input().pressKey(Key::j);
  input().releaseKey(Key::j);
  input().pressKey(Key::j);
  // Three events take two frames. The first shows the press, and the second shows both the release
  // and the new press, with the key held at its end.
  engine().step();
  EXPECT_TRUE(input().getKeyDown(Key::j));
  engine().step();
  EXPECT_TRUE(input().getKeyUp(Key::j));
  EXPECT_TRUE(input().getKeyDown(Key::j));
  EXPECT_TRUE(input().getKey(Key::j));
}

TEST_F(InputTest, ATouchBeginsMovesStaysAndEnds) {
  input().touchDown({100, 100}, 3);
  engine().step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).phase, TouchPhase::began);
  input().touchMove({130, 90}, 3);
  engine().step();
  EXPECT_EQ(input().touch(0).phase, TouchPhase::moved);
  // The delta is the new position minus the old one: 130 - 100 = 30 and 90 - 100 = -10.
  EXPECT_EQ(input().touch(0).deltaPosition, Vec2(30, -10));
  // A frame with no event for a finger that is down turns its phase to stationary.
  engine().step();
  EXPECT_EQ(input().touch(0).phase, TouchPhase::stationary);
  input().touchUp(3);
  engine().step();
  EXPECT_EQ(input().touch(0).phase, TouchPhase::ended);
  engine().step();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreIndependent) {
  input().touchDown({10, 10}, 1);
  input().touchDown({500, 300}, 2);
  engine().step();
  input().touchUp(1);
  // The first of these steps reports the end of finger 1 and the second drops it. Finger 2 then
  // moves to index 0, so an index does not identify a finger across frames, but its id does.
  engine().step();
  engine().step();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).fingerId, 2);
}

TEST_F(InputTest, TheStickIsClampedAndHeld) {
  input().setStick({2, -0.5f});
  engine().stepFrames(3);
  // Each axis is clamped on its own: 2 becomes 1 and -0.5 is unchanged, where scaling by the
  // length would have altered both. The value lasts over three frames without being set again.
  EXPECT_EQ(input().stick(), Vec2(1, -0.5f));
}

TEST_F(InputTest, SdlEventsFeedTheSamePath) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  // A left mouse press arrives as a touch with its own reserved finger id, so the same touch code
  // serves mouse and screen.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 200;
  press.button.y = 150;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  engine().step();
  EXPECT_TRUE(input().getKeyDown(Key::w));
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touch(0).fingerId, Input::kMouseFinger);
  EXPECT_EQ(input().touch(0).position, Vec2(200, 150));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // The quit event raises a request that can be read after the step. The engine object itself
  // remains usable.
  engine().step();
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(InputTest, ClickReachesAWidgetByPathOrUniqueNameAndExplainsFailures) {
  GameObject& c = canvas();
  GameObject& screen = ui::widget(c, "Home", ui::Place::fill());
  int clicks = 0;
  ui::button(screen, "btnPlay", ui::Place::at({0.5f, 0.5f}, {0, 0}, {100, 50}), "PLAY").onClick.addListener([&] { ++clicks; });
  // Two buttons share this name under different parents. The bare name is then ambiguous and is
  // refused with the number of matches, while a full path still picks one.
  ui::button(screen, "btnTwin", ui::Place::at({0, 0}, {60, 60}, {100, 50}), "A");
  ui::button(c, "btnTwin", ui::Place::at({1, 0}, {-60, 60}, {100, 50}), "B");
  ASSERT_TRUE(input().click("Canvas/Home/btnPlay"));
  // A press and its release show in separate frames, so two steps pass before the next click.
  engine().stepFrames(2);
  ASSERT_TRUE(input().click("btnPlay"));
  engine().stepFrames(2);
  EXPECT_EQ(clicks, 2);

  std::string error;
  EXPECT_FALSE(input().click("btnNothing", &error));
  EXPECT_NE(error.find("no object named 'btnNothing'"), std::string::npos) << error;
  EXPECT_FALSE(input().click("btnTwin", &error));
  EXPECT_NE(error.find("2 objects are named 'btnTwin'"), std::string::npos) << error;
  EXPECT_TRUE(input().click("Canvas/btnTwin", &error)) << error;
  // Hiding the parent is enough: the button is still found by its path, but the click is refused
  // because it is not shown.
  screen.setActive(false);
  EXPECT_FALSE(input().click("Canvas/Home/btnPlay", &error));
  EXPECT_NE(error.find("is not shown"), std::string::npos) << error;
}

TEST_F(InputTest, ReferenceCoordinatesStretchOverTheWindow) {
  start(1920, 1080);
  // The reference area is 1280 by 720, so this window scales by 1920 / 1280 = 1.5: 640 becomes 960
  // and 360 becomes 540. The way back divides by the same factor.
  EXPECT_EQ(input().referenceToPixels({640, 360}), Vec2(960, 540));
  EXPECT_EQ(input().pixelsToReference({1920, 0}), Vec2(1280, 0));
}

TEST(KeyNames, RoundTripAndAliases) {
  // The loop runs from 1 up to the count, so a key added to the enum without a name that reads
  // back to it fails here. Value 0 is left out.
  for (int i = 1; i < static_cast<int>(Key::count); ++i) {
    const Key k = static_cast<Key>(i);
    EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
  }
  EXPECT_EQ(keyFromName("Return"), Key::enter);
  // Names are also accepted in capitals, and an unknown name gives an empty result instead of some
  // default key.
  EXPECT_EQ(keyFromName("ESC"), Key::escape);
  EXPECT_FALSE(keyFromName("hyper").has_value());
}

}  // namespace
}  // namespace tempest::testing
