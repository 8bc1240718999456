// Named actions bound to keys and gamepad buttons, read per frame.
//
// The game says "attack", "back" or "up"; a table of bindings says which keys and
// buttons make each one. A row binds one action to a key, a gamepad button or both;
// an action may have several rows, and one key or button may serve several actions
// (the gamepad's A attacks in a fight and confirms in a menu: each reader asks for
// its own action). The map does not own its table: the game's table is scene data
// with static lifetime, so maps are cheap to copy into the components that read them.
// Actions are the game's own enumeration; the map knows them by number.
//
// This frame, for an action (from Input's edges, so a key pressed and released
// between two frames is pressed and held in the next frame and released in the one
// after: every press counts):
//   pressed   one of its keys or buttons went down
//   released  one of its keys or buttons went up
//   held      one of its keys or buttons is down
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Key.h"

namespace tempest {

// GamepadButton::count in a row: no button.
inline constexpr GamepadButton kNoButton = GamepadButton::count;

struct InputBinding {
  int action = -1;
  Key key = Key::unknown;      // unknown: no key
  GamepadButton button = kNoButton;

  template <class A>
    requires std::is_enum_v<A>
  constexpr InputBinding(A a, Key k, GamepadButton b = kNoButton) : action(static_cast<int>(a)), key(k), button(b) {}
  template <class A>
    requires std::is_enum_v<A>
  constexpr InputBinding(A a, GamepadButton b) : action(static_cast<int>(a)), button(b) {}
};

class InputMap {
 public:
  constexpr InputMap() = default;
  constexpr explicit InputMap(std::span<const InputBinding> table) : table_(table) {}

  template <class A>
  bool pressed(A action, const Input& input = Input::current()) const {
    return pressedNow(static_cast<int>(action), input);
  }
  template <class A>
  bool released(A action, const Input& input = Input::current()) const {
    return releasedNow(static_cast<int>(action), input);
  }
  template <class A>
  bool held(A action, const Input& input = Input::current()) const {
    return heldNow(static_cast<int>(action), input);
  }

  // The keys and the buttons bound to an action, in table order.
  template <class A>
  std::vector<Key> keys(A action) const {
    return keysOf(static_cast<int>(action));
  }
  template <class A>
  std::vector<GamepadButton> buttons(A action) const {
    return buttonsOf(static_cast<int>(action));
  }
  std::span<const InputBinding> table() const { return table_; }
  bool empty() const { return table_.empty(); }

 private:
  // The one place where a press (and a release) this frame is counted.
  bool pressedNow(int action, const Input& input) const;
  bool releasedNow(int action, const Input& input) const;
  bool heldNow(int action, const Input& input) const;
  std::vector<Key> keysOf(int action) const;
  std::vector<GamepadButton> buttonsOf(int action) const;

  std::span<const InputBinding> table_;
};

}  // namespace tempest
