// The mode screen `selectmode` (SelectMode) and its drawn currency icons.
#pragma once

#include <vector>

#include "platform/render/Shape.h"

namespace tempest {

class GameObject;
class Scene;

GameObject& BuildSelectModeScreen(Scene& scene);

// Icons in the (-1,-1)..(1,1) square: a zeni coin and a diamond.
std::vector<Shape> ZeniIcon();
std::vector<Shape> DiamondIcon();

}  // namespace tempest
