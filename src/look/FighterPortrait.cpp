#include "look/FighterPortrait.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "look/FighterFigure.h"
#include "look/FighterPalette.h"
#include "look/FighterPose.h"
#include "platform/render/Painter.h"

namespace tempest::look {

namespace {
// The frame, in pose units: the portrait's radius, and where its centre sits from the
// head's centre (a little forward and down, so the face and the shoulders show).
constexpr float kRadiusUnits = 5.4f;
constexpr Vec2 kCentreFromHead{-0.1f, -1.0f};
}  // namespace

void drawFighterPortrait(Painter& painter, CharacterIDs id) {
  const FighterPalettes& all = sharedPalettes();
  const FighterPalette& palette = all.of(id);
  const FigureColors colors = figureColors(palette, all.playerOutline);
  const Color aura = Color::hex(palette.aura);

  painter.fillCircle({0, 0}, 1.0f, Paint::radial({0, 0.25f}, 1.15f, aura.shade(0.3f), aura.shade(-0.6f)));
  painter.glow({0, 0.2f}, {0.85f, 0.85f}, aura.withAlpha(0.45f));

  const BodyDims dims = dimsFor(palette.build);
  // The hover with the fists lowered, so that no hand covers the face.
  PoseKey pose = clipPose(PoseClip::idle, 0);
  pose.frontArm = {15, 35};
  pose.backArm = {5, 30};
  const Skeleton skeleton = solveSkeleton(pose, dims);
  const Vec2 centre = skeleton.head + kCentreFromHead;
  painter.save();
  painter.scale(Vec2{1.0f / kRadiusUnits});
  painter.translate(-centre);
  drawFigure(painter, skeleton, dims, palette, colors, {}, 0);
  painter.restore();
}

TexturePtr makeFighterPortrait(CharacterIDs id, int size) {
  auto texture = std::make_shared<Texture>("portrait_" + std::string(enumName(id)), size, size);
  Surface& surface = texture->surface();
  const float half = static_cast<float>(size) * 0.5f;
  {
    Painter painter(surface);
    painter.setTransform(Affine2::translation({half, half}) * Affine2::scaling({half, -half}));
    drawFighterPortrait(painter, id);
    painter.flush();
  }
  // Cut to the circle, with a soft edge one pixel wide.
  const float r = half - 0.5f;
  for (int y = 0; y < size; ++y) {
    std::uint32_t* row = surface.row(y);
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
      const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      if (cover >= 1) continue;
      const std::uint32_t p = row[x];
      const auto ch = [&](int s) {
        return static_cast<std::uint32_t>(static_cast<float>(p >> s & 0xff) * cover + 0.5f) << s;
      };
      row[x] = ch(24) | ch(16) | ch(8) | ch(0);
    }
  }
  {
    Painter painter(surface);
    painter.setTransform(Affine2::translation({half, half}) * Affine2::scaling({half, -half}));
    painter.fillRing({0, 0}, 1.0f - 3.0f / half, 1.0f - 0.5f / half, Color::hex(sharedPalettes().playerOutline));
  }
  return texture;
}

}  // namespace tempest::look
