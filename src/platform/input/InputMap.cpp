/*
 * Answers questions about an action by walking the binding table row by row, with the Input test
 * passed in as a lambda. No result is kept between calls, so each answer depends just on the table
 * and the Input given.
 */
#include "platform/input/InputMap.h"

namespace tempest {

namespace {

// Whether a row of `action` has a key for which `onKey` holds or a button for which
// `onButton` holds.
template <class KeyTest, class ButtonTest>
bool anyBound(std::span<const InputBinding> table, int action, KeyTest onKey, ButtonTest onButton) {
  for (const InputBinding& b : table) {
    if (b.action != action) continue;
    // onKey is called for real keys only: unknown and values from Key::count up are passed over. A
    // row whose key fails the test still gets its button tried, and the first hit ends the walk.
    if (b.key != Key::unknown && b.key < Key::count && onKey(b.key)) return true;
    if (b.button < kNoButton && onButton(b.button)) return true;
  }
  return false;
}

}  // namespace

bool InputMap::pressedNow(int action, const Input& input) const {
  return anyBound(
      table_, action, [&](Key k) { return input.getKeyDown(k); },
      [&](GamepadButton b) { return input.getButtonDown(b); });
}

bool InputMap::releasedNow(int action, const Input& input) const {
  return anyBound(
      table_, action, [&](Key k) { return input.getKeyUp(k); }, [&](GamepadButton b) { return input.getButtonUp(b); });
}

bool InputMap::heldNow(int action, const Input& input) const {
  return anyBound(
      table_, action, [&](Key k) { return input.getKey(k); }, [&](GamepadButton b) { return input.getButton(b); });
}

std::vector<Key> InputMap::keysOf(int action) const {
  std::vector<Key> out;
  // A key bound in two rows of the same action is listed twice.
  for (const InputBinding& b : table_)
    if (b.action == action && b.key != Key::unknown) out.push_back(b.key);
  return out;
}

std::vector<GamepadButton> InputMap::buttonsOf(int action) const {
  std::vector<GamepadButton> out;
  for (const InputBinding& b : table_)
    if (b.action == action && b.button < kNoButton) out.push_back(b.button);
  return out;
}

}  // namespace tempest
