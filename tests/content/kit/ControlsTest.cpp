// The game's controls table: every key and gamepad button yields exactly the actions
// the README's controls table promises, and nothing else does.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/kit/Controls.h"
#include "foundation/InputAction.h"

namespace tempest {
namespace {

using A = InputAction;
using Actions = std::set<InputAction>;

// The actions pressed this frame, after `press` went down.
template <class Press>
Actions PressedBy(Press press) {
  const InputMap controls = GameControls();
  Input in;
  press(in);
  in.beginFrame();
  Actions out;
  for (int a = 0; a < static_cast<int>(A::count); ++a)
    if (controls.pressed(static_cast<A>(a), in)) out.insert(static_cast<A>(a));
  return out;
}

std::string Names(const Actions& actions) {
  std::string out;
  for (A a : actions) out += std::string(inputActionName(a)) + " ";
  return out;
}

TEST(ControlsTest, EachKeyYieldsItsActionsAndNoOtherKeyYieldsAny) {
  const std::map<Key, Actions> expected = {
      {Key::j, {A::attack}},      {Key::k, {A::block}},        {Key::u, {A::charge}},
      {Key::i, {A::ki}},          {Key::o, {A::flash}},        {Key::p, {A::pause}},
      {Key::space, {A::push}},    {Key::w, {A::winShortcut}},  {Key::l, {A::loseShortcut}},
      {Key::up, {A::up}},         {Key::down, {A::down}},      {Key::left, {A::left}},
      {Key::right, {A::right}},   {Key::enter, {A::confirm}},
      {Key::escape, {A::back}},   {Key::back, {A::back}},  // Escape and the phone's back button: one back
  };
  for (int k = 1; k < static_cast<int>(Key::count); ++k) {
    const Key key = static_cast<Key>(k);
    SCOPED_TRACE(std::string(keyName(key)));
    const auto it = expected.find(key);
    const Actions want = it == expected.end() ? Actions{} : it->second;
    EXPECT_EQ(Names(PressedBy([key](Input& in) { in.pressKey(key); })), Names(want));
  }
}

TEST(ControlsTest, EachGamepadButtonYieldsItsActions) {
  const std::map<GamepadButton, Actions> expected = {
      {GamepadButton::a, {A::attack, A::confirm}},  // attack in a fight, confirm in a menu
      {GamepadButton::b, {A::block, A::menuBack}},  // block in a fight, back in a menu
      {GamepadButton::x, {A::ki}},
      {GamepadButton::y, {A::flash}},
      {GamepadButton::rightShoulder, {A::charge}},
      {GamepadButton::start, {A::pause}},
      {GamepadButton::back, {A::back}},
  };
  for (int b = 0; b < static_cast<int>(GamepadButton::count); ++b) {
    const GamepadButton button = static_cast<GamepadButton>(b);
    SCOPED_TRACE(b);
    const auto it = expected.find(button);
    const Actions want = it == expected.end() ? Actions{} : it->second;
    EXPECT_EQ(Names(PressedBy([button](Input& in) { in.pressButton(button); })), Names(want));
  }
}

TEST(ControlsTest, EveryActionHasABinding) {
  const InputMap controls = GameControls();
  for (int a = 0; a < static_cast<int>(A::count); ++a) {
    SCOPED_TRACE(std::string(inputActionName(static_cast<A>(a))));
    EXPECT_FALSE(controls.keys(static_cast<A>(a)).empty() && controls.buttons(static_cast<A>(a)).empty());
  }
}

}  // namespace
}  // namespace tempest
