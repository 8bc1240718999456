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

// The coin (zeni) and the gem (diamond) of every balance and price, in the
// (-1,-1)..(1,1) square.
std::vector<Shape> coinIcon();
std::vector<Shape> gemIcon();

// The bar named `name` at `place`; returns its amount text.
Text& currencyBar(GameObject& parent, std::string name, const ui::Place& place, bool zeni);

}  // namespace tempest::menu
