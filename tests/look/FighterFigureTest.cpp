/*
 * Draws fighters straight onto surfaces, without a scene for the figure test, and compares pixels.
 * Each costume piece is put on an otherwise bare fighter and must change the figure, and those
 * that stick out of the body must also enlarge the one-colour silhouette. Portraits made from the
 * shipped palettes must be round and differ clearly from each other.
 */
#include "look/FighterFigure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "look/FighterPortrait.h"
#include "platform/render/Painter.h"
#include "platform/render/Surface.h"

namespace tempest::look {
namespace {

constexpr int kSide = 240;

// The figure in `pose`, drawn on a transparent square at 8 px per unit; `ghost`
// draws the one-colour afterimage instead.
Surface drawn(const FighterPalette& palette, PoseClip clip = PoseClip::idle, bool ghost = false) {
  Surface surface(kSide, kSide);
  {
    Painter painter(surface);
    // Puts the origin in the middle of the square and flips y, since surface rows run downwards
    // while the figure's y points up. At 8 px per unit, 240 px show 30 units.
    painter.setTransform(Affine2::translation({kSide * 0.5f, kSide * 0.5f}) * Affine2::scaling({8, -8}));
    const BodyDims dims = dimsFor(palette.build);
    const Skeleton skeleton = solveSkeleton(clipPose(clip, 0.33), dims);
    if (ghost) drawSilhouette(painter, skeleton, dims, palette, Color::white(), false);
    else drawFigure(painter, skeleton, dims, palette, figureColors(palette, 0x15132b));
    // Flushed while the painter still exists, so the surface is complete when it is returned.
    painter.flush();
  }
  return surface;
}

// Both surfaces must have the same size, as the first one's pixel count bounds the loop for both.
int differing(const Surface& a, const Surface& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
  return n;
}
int covered(const Surface& s) {
  int n = 0;
  // Counts a pixel with any alpha at all, so soft edges are included.
  for (std::uint32_t p : s.pixels()) n += (p >> 24) != 0;
  return n;
}

// Bald and without any of the pieces under test, so that a difference from it comes from the one
// piece put on.
FighterPalette plain() {
  FighterPalette f;
  f.id = CharacterIDs::tarvo;
  f.hairStyle = HairStyle::bald;
  f.accent = 0xc08030;
  return f;
}

// Every costume piece draws, in the figure and (where it reaches out of the body's
// outline) in the afterimage of a dash too.
TEST(FighterFigure, EveryCostumePieceShowsInTheFigure) {
  struct Case {
    std::string name;
    std::function<void(FighterPalette&)> wear;
    // False for pieces that lie within the body's outline, such as masks: they change the figure,
    // but the silhouette need not grow.
    bool outline;  // reaches out of the bare figure's silhouette
  };
  std::vector<Case> cases;
  // Starts at 1 because value 0 is the bare state. Each loop ends at a named last member, so a
  // member added after it is not tested until the bound moves. The lambdas copy i, as they run
  // after the loop has ended.
  for (int i = 1; i <= static_cast<int>(Headgear::ramHorns); ++i)
    cases.push_back({"headgear " + std::string(headgearName(static_cast<Headgear>(i))),
                     [i](FighterPalette& f) { f.headgear = static_cast<Headgear>(i); },
                     static_cast<Headgear>(i) != Headgear::circlet});
  for (int i = 1; i <= static_cast<int>(Mask::paint); ++i)
    cases.push_back({"mask " + std::string(maskName(static_cast<Mask>(i))),
                     [i](FighterPalette& f) { f.mask = static_cast<Mask>(i); }, false});
  for (int i = 1; i <= static_cast<int>(BackPiece::pack); ++i)
    cases.push_back({"back " + std::string(backPieceName(static_cast<BackPiece>(i))),
                     [i](FighterPalette& f) { f.back = static_cast<BackPiece>(i); }, true});
  for (int i = 1; i <= static_cast<int>(Shoulders::mantle); ++i)
    cases.push_back({"shoulders " + std::string(shouldersName(static_cast<Shoulders>(i))),
                     [i](FighterPalette& f) { f.shoulders = static_cast<Shoulders>(i); }, false});
  for (int i = 1; i <= static_cast<int>(Prop::bell); ++i)
    cases.push_back({"prop " + std::string(propName(static_cast<Prop>(i))),
                     [i](FighterPalette& f) { f.prop = static_cast<Prop>(i); }, true});
  // Starts at crop, as bald is what the bare figure already has.
  for (int i = static_cast<int>(HairStyle::crop); i <= static_cast<int>(HairStyle::braid); ++i)
    cases.push_back({"hair " + std::string(hairStyleName(static_cast<HairStyle>(i))),
                     [i](FighterPalette& f) { f.hairStyle = static_cast<HairStyle>(i); }, true});
  cases.push_back({"beard", [](FighterPalette& f) { f.beard = true; }, false});

  const Surface bare = drawn(plain(), PoseClip::attack2);
  const Surface bareGhost = drawn(plain(), PoseClip::attack2, true);
  for (const Case& c : cases) {
    FighterPalette f = plain();
    c.wear(f);
    // Asks for more than 60 changed pixels, so that a few differing edge pixels do not count as a
    // visible piece.
    EXPECT_GT(differing(drawn(f, PoseClip::attack2), bare), 60) << c.name;
    if (c.outline) {
      EXPECT_GT(covered(drawn(f, PoseClip::attack2, true)), covered(bareGhost) + 20) << c.name;
    }
  }
}

// Portraits (of the shipped palettes, read by an engine): a disc with nothing outside
// it, one per fighter, no two alike.
class FighterPortraitTest : public testing::EngineTest {};

TEST_F(FighterPortraitTest, EveryFighterHasItsOwnRoundPortrait) {
  constexpr int kSize = 96;
  std::vector<TexturePtr> portraits;
  for (int n = 1; n <= 15; ++n) {
    TexturePtr t = makeFighterPortrait(static_cast<CharacterIDs>(n), kSize);
    ASSERT_EQ(t->width(), kSize);
    const Surface& s = t->surface();
    // The four corners, and a point nearer the rim: (6, 14) is about 54 px from the centre at (48,
    // 48), outside the radius of 48.
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}, {6, 14}})
      EXPECT_EQ(s.pixel(x, y), 0u) << "outside the circle, portrait " << n;
    EXPECT_EQ(s.pixel(kSize / 2, kSize / 2) >> 24, 0xffu) << "portrait " << n;
    portraits.push_back(std::move(t));
  }
  // Compares each pair once. More than a quarter of the square, 2304 of 9216 pixels, has to
  // differ.
  for (std::size_t i = 0; i < portraits.size(); ++i)
    for (std::size_t j = i + 1; j < portraits.size(); ++j)
      EXPECT_GT(differing(portraits[i]->surface(), portraits[j]->surface()), kSize * kSize / 4)
          << "portraits " << i + 1 << " and " << j + 1 << " look alike";
}

}  // namespace
}  // namespace tempest::look
