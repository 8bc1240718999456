// Actions read through a table of bindings: pressed, held and released per frame,
// from keys, gamepad buttons and SDL's own key events.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/InputMap.h"
#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

enum class Act { hit, leave, jump };

// A row may bind a key, a button or both. An action may have several rows, like leave, and one
// button may serve several actions, as a does for hit and jump.
constexpr InputBinding kTable[] = {
    {Act::hit, Key::j, GamepadButton::a},
    {Act::leave, Key::escape},
    {Act::leave, Key::back, GamepadButton::back},
    {Act::jump, GamepadButton::a},
};

// The three answers are compared as one value, so a failed check covers the whole state of the
// action. The field order must match the order in which Read fills them.
struct Reading {
  bool pressed, held, released;
  bool operator==(const Reading&) const = default;
};

Reading Read(const InputMap& map, Act a, const Input& in) { return {map.pressed(a, in), map.held(a, in), map.released(a, in)}; }

TEST(InputMapTest, AnActionIsPressedHeldAndReleasedByEachOfItsKeysAndButtons) {
  const InputMap map(kTable);
  struct Source {
    const char* name;
    std::function<void(Input&)> press, release;
  };
  const Source sources[] = {
      {"key", [](Input& in) { in.pressKey(Key::j); }, [](Input& in) { in.releaseKey(Key::j); }},
      {"button", [](Input& in) { in.pressButton(GamepadButton::a); }, [](Input& in) { in.releaseButton(GamepadButton::a); }},
  };
  for (const Source& s : sources) {
    SCOPED_TRACE(s.name);
    // Each source starts from a fresh Input, so nothing held by the key case reaches the button
    // case.
    Input in;
    s.press(in);
    // What was fed takes effect when a frame begins, so the readings below belong to the frame
    // just begun.
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{true, true, false}));
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{false, true, false}));
    s.release(in);
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{false, false, true}));
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{false, false, false}));
    EXPECT_EQ(Read(map, Act::leave, in), (Reading{false, false, false}));
    // Down and up between two frames: pressed (and held) for a frame, then released.
    s.press(in);
    s.release(in);
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{true, true, false}));
    // Nothing new was fed here: the release from before the last frame was held back so that the
    // press could be seen first.
    in.beginFrame();
    EXPECT_EQ(Read(map, Act::hit, in), (Reading{false, false, true}));
  }
}

TEST(InputMapTest, OneButtonServesEveryActionItIsBoundTo) {
  const InputMap map(kTable);
  Input in;
  in.pressButton(GamepadButton::a);
  in.beginFrame();
  EXPECT_TRUE(map.pressed(Act::hit, in));
  EXPECT_TRUE(map.pressed(Act::jump, in));
  EXPECT_FALSE(map.pressed(Act::leave, in));
  // The keys of both leave rows are gathered in table order, and the row without a button adds
  // nothing to the button list.
  EXPECT_EQ(map.keys(Act::leave), (std::vector<Key>{Key::escape, Key::back}));
  EXPECT_EQ(map.buttons(Act::leave), (std::vector<GamepadButton>{GamepadButton::back}));
  EXPECT_TRUE(map.keys(Act::jump).empty());

  const InputMap none;
  EXPECT_FALSE(none.pressed(Act::hit, in)) << "an empty map binds nothing";
}

// These cases need the engine's event loop, because the keys arrive through SDL's queue and not by
// direct calls on Input.
class InputMapSdlTest : public PresentationTest {};

TEST_F(InputMapSdlTest, EscapeAndTheAndroidBackKeyArriveAsTheirKeys) {
  const InputMap map(kTable);
  for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    SCOPED_TRACE(SDL_GetKeyName(code));
    // The event is zeroed first, so the fields not set here have defined values.
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = code;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    // The step takes the event from the queue and begins the frame in which the press can be read.
    engine().step();
    EXPECT_TRUE(map.pressed(Act::leave, input()));
    // Copying the press keeps the key code the same. The release also leaves the action up for the
    // next key in the loop.
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    engine().step();
    EXPECT_TRUE(map.released(Act::leave, input()));
  }
}

}  // namespace
}  // namespace tempest::testing
