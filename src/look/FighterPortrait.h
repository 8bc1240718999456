// Fighter portraits: the HUD's avatar, the selection cards and the store entries.
//
// A portrait is the fighter's idle figure from the figure builder, framed on the head
// the same way for every fighter (a fixed scale, the head at a fixed point), on a disc
// lit in the fighter's aura colour, cut to a circle with a dark rim. Outside the
// circle the picture is transparent.
#pragma once

#include "foundation/Enums.h"
#include "platform/render/Texture.h"

namespace tempest {
class Painter;
}

namespace tempest::look {

// Draws the portrait into the circle of radius 1 round the origin of the painter's
// current (y-up) space. Nothing is clipped: makeFighterPortrait cuts the circle.
void drawFighterPortrait(Painter& painter, CharacterIDs id);

// A `size`-pixel square picture of the portrait.
TexturePtr makeFighterPortrait(CharacterIDs id, int size);

}  // namespace tempest::look
