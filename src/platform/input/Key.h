// Keys the game knows, with the names scripts use ("a", "7", "space", "escape", "f12").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tempest {

enum class Key : std::uint8_t {
  unknown,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  num0, num1, num2, num3, num4, num5, num6, num7, num8, num9,
  space, enter, escape, backspace, tab, del,
  left, right, up, down,
  shift, ctrl, alt,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  back,  // the phone's back button
  count
};

// Lower-case names; digits are "0".."9", `del` is "delete".
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);

enum class GamepadButton : std::uint8_t { a, b, x, y, back, start, leftShoulder, rightShoulder, dpadUp, dpadDown, dpadLeft, dpadRight, count };
// "a", "b", "x", "y", "back", "start", "leftshoulder", ... "dpadright" (any case).
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name);
// Every button's name, comma separated (for messages).
std::string gamepadButtonNames();

}  // namespace tempest
