// The currency bars of the economy's screens: a rounded bar with a drawn coin (zeni)
// or gem (diamond) and the amount ("txtAmount"), right-aligned in the currency's
// colour.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Shape.h"
#include "platform/ui/UiBuilder.h"

namespace tempest::menu {

inline constexpr Color kZeniColor = Color::hex(0xffd45a);
inline constexpr Color kDiamondColor = Color::hex(0x7fe6ff);

// In the (-1,-1)..(1,1) square.
std::vector<Shape> zeniIcon();
std::vector<Shape> diamondIcon();

// The bar named `name` at `place`; returns its amount text.
Text& currencyBar(GameObject& parent, std::string name, const ui::Place& place, bool zeni);

}  // namespace tempest::menu
