// The game's screens, in drawing order: the one place that lists them. A screen
// later in the list is drawn over the ones before it, whatever order they are shown
// in. Each entry is a screen's ButtonID and the builder of its root canvas.
#pragma once

#include <span>

#include "content/kit/BuildList.h"

namespace tempest {

class UIManager;

using ScreenEntry = BuildEntry<ButtonID>;

std::span<const ScreenEntry> ScreenList();

// Builds every screen of `list` in its order in the manager's scene, names each by
// the member name of its id and adds it to the manager (hidden).
void BuildScreens(UIManager& ui, std::span<const ScreenEntry> list = ScreenList());

}  // namespace tempest
