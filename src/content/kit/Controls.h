// The game's controls: which keys and gamepad buttons make each named action. One
// table for the fight and the menus; the on-screen buttons and the stick are the
// widgets' own and are not listed here.
#pragma once

#include <span>

#include "platform/input/InputMap.h"

namespace tempest {

// The bindings, in the order the controls table of the README lists them.
std::span<const InputBinding> ControlsTable();

// A map over ControlsTable(), for the components that read actions.
InputMap GameControls();

}  // namespace tempest
