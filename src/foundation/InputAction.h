// What the player asks for, whatever they press: the named actions the fight and the
// menus read. Which keys and gamepad buttons make each action is one table of scene
// data (content/kit/Controls); the on-screen buttons reach the same operations by
// their own widgets.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tempest {

enum class InputAction : std::uint8_t {
  attack,
  block,
  charge,  // charge Ki (hold)
  ki,      // a Ki blast, or the ultimate while charging
  flash,   // the flash combo
  pause,
  push,  // push in a beam clash
  back,  // one screen back, the top dialog closed, the quit question at home
  confirm,
  up,
  down,
  left,
  right,
  winShortcut,   // test shortcut: the enemy loses at once
  loseShortcut,  // test shortcut: the player loses at once
  menuBack,      // back in the menus only (the gamepad's B, which blocks in a fight)
  count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::count)> kInputActionNames{
    "attack", "block", "charge", "ki",    "flash", "pause",       "push",        "back",
    "confirm", "up",   "down",   "left",  "right", "winShortcut", "loseShortcut",
    "menuBack"};

constexpr std::string_view inputActionName(InputAction a) {
  const auto i = static_cast<std::size_t>(a);
  return i < kInputActionNames.size() ? kInputActionNames[i] : std::string_view{};
}

}  // namespace tempest
