#include "content/kit/Controls.h"

#include "foundation/InputAction.h"

namespace tempest {

namespace {

using A = InputAction;
using B = GamepadButton;

// Keys of a desktop (and of a phone's hardware keyboard), and a gamepad. Escape and
// the phone's back button are one back; the gamepad's Back button too. In a fight the
// arrows move through the stick (the gamepad's left stick is read as a stick, not as
// actions) and the gamepad's B blocks, so it is a back only in the menus (menuBack).
constexpr InputBinding kControls[] = {
    {A::up, Key::up},
    {A::down, Key::down},
    {A::left, Key::left},
    {A::right, Key::right},
    {A::attack, Key::j, B::a},
    {A::block, Key::k, B::b},
    {A::charge, Key::u, B::rightShoulder},
    {A::ki, Key::i, B::x},
    {A::flash, Key::o, B::y},
    {A::pause, Key::p, B::start},
    {A::push, Key::space},
    {A::winShortcut, Key::w},
    {A::loseShortcut, Key::l},
    {A::back, Key::escape, B::back},
    {A::back, Key::back},
    {A::menuBack, B::b},
    {A::confirm, Key::enter, B::a},
};

}  // namespace

std::span<const InputBinding> ControlsTable() { return kControls; }

InputMap GameControls() { return InputMap(kControls); }

}  // namespace tempest
