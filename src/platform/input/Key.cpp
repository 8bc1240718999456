/*
 * Translates keys and gamepad buttons to and from their script names. Two tables indexed by
 * enumerator value serve both directions: a cast gives the name, and a linear search on the
 * lower-cased text gives the value.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace tempest {

namespace {
// The order must follow Key exactly, since position is the only link: Key::num0 is 27 and
// kNames[27] is "0". A new key needs its name at the same place.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::count)> kNames = {
    "unknown", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s",
    "t", "u", "v", "w", "x", "y", "z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "space", "enter",
    "escape", "backspace", "tab", "delete", "left", "right", "up", "down", "shift", "ctrl", "alt", "f1", "f2",
    "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12", "back"};
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::count)> kButtonNames = {
    "a", "b", "x", "y", "back", "start", "leftshoulder", "rightshoulder", "dpadup", "dpaddown", "dpadleft", "dpadright"};
}  // namespace

std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
  std::string lower(name);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    if (kButtonNames[i] == lower) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::string gamepadButtonNames() {
  std::string all;
  for (std::string_view n : kButtonNames) all += (all.empty() ? "" : ", ") + std::string(n);
  return all;
}

std::string_view keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "unknown";
}

std::optional<Key> keyFromName(std::string_view name) {
  std::string lower(name);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == "return") lower = "enter";
  if (lower == "esc") lower = "escape";
  // Starts at 1 to pass over "unknown", so that name gives nullopt like any unmatched text.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (kNames[i] == lower) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace tempest
