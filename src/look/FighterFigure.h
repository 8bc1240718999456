// Draws a posed fighter: bold flat shapes, a dark outline and one lighter rim on the
// side toward the light, with the costume pieces its palette names (FighterPalette.h).
// Cloth and ribbons flutter with the game time passed in, never with a random source.
//
// The figure is drawn in pose space (FighterPose.h: +x the facing side, origin the
// body centre, arena units); the caller sets the painter's transform so that pose
// space lands where the fighter is. The light comes from the top left of the screen
// whatever way the figure is turned (the rim is worked out from the painter's
// transform), so a fighter facing right is not lit from the other side.
#pragma once

#include "look/FighterPalette.h"
#include "look/FighterPose.h"
#include "platform/render/Color.h"

namespace tempest {
class Painter;
}

namespace tempest::look {

// The colours of one fighter on one side, worked out once from its palette.
struct FigureColors {
  Color outline;
  Color skin, skinRim;
  Color hair, hairLight, hairDark;
  Color main, mainRim;
  Color trim, trimRim;
  Color eyes;
  Color aura;
  Color accent, accentRim;  // props, helms, horns
};
FigureColors figureColors(const FighterPalette& palette, std::uint32_t outline);

struct FigureStyle {
  float outlineWidth = 0.3f;  // units (≈ 2.7 px at 720p with the battle camera)
  float rimWidth = 0.16f;     // units: half the widest part of the lit crescent
  float backShade = 0.22f;    // how much darker the far arm and leg are
};

// The whole figure, back limbs first. `time` (game seconds) drives the orb's shimmer.
void drawFigure(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                const FigureColors& colors, const FigureStyle& style = {}, double time = 0);

// The figure as one flat shape in `color` (afterimages of a dash), no outline.
void drawSilhouette(Painter& painter, const Skeleton& skeleton, const BodyDims& dims, const FighterPalette& palette,
                    Color color, bool additive);

}  // namespace tempest::look
