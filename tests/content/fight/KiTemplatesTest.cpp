// The fighters' Ki templates as scene data, and what a player sees of blasts and
// beams on the battle camera.
#include <gtest/gtest.h>

#include "common/KiFixture.h"
#include "content/fight/FighterTemplates.h"
#include "content/fight/KiTemplates.h"
#include "look/KiEffects.h"
#include "fighter/KiBlastController.h"
#include "fighter/Skill.h"
#include "match/CameraController.h"
#include "match/HudFixture.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace tempest {
namespace {

class KiTemplatesTest : public testing::HudTest {};

// The templates are read right after LoadFight, with nobody firing, so each blast must still be
// switched off. An ASSERT that fails ends the whole test at that fighter, and the trace gives its
// name.
TEST_F(KiTemplatesTest, EveryFighterHasItsBlastsBeamAndCloseUp) {
  LoadFight();
  for (const Ref<Character>& templ : Game().characters) {
    const Character& c = *templ;
    SCOPED_TRACE(c.gameObject().name());
    const Skill& skill = *c.gameObject().getComponent<Skill>();
    for (const Ref<GameObject>& blast : {skill.ki_blast_left, skill.ki_blast_right}) {
      ASSERT_TRUE(blast);
      EXPECT_FALSE(blast->activeSelf());
      EXPECT_EQ(blast->tag(), "KI_BLAST");
      EXPECT_EQ(blast->layer(), kLayerProjectile);
      EXPECT_EQ(blast->parent(), &c.gameObject()) << "at the fighter's hands";
      const auto* collider = blast->getComponent<CircleCollider2D>();
      ASSERT_NE(collider, nullptr);
      EXPECT_TRUE(collider->isTrigger());
      const auto* controller = blast->getComponent<KiBlastController>();
      ASSERT_NE(controller, nullptr);
      // Back references are compared by address, so a controller wired to another fighter's
      // Character fails even if the two look alike.
      EXPECT_EQ(controller->character.get(), &c);
      ASSERT_TRUE(controller->goFX && controller->effectMuzzlePre);
      EXPECT_EQ(controller->goFX->parent(), blast.get());
      EXPECT_FALSE(controller->goFX->activeSelf());
      EXPECT_NE(blast->getComponent<look::KiBlastLook>(), nullptr);
    }
    ASSERT_TRUE(c.mBeam);
    const Beam& beam = *c.mBeam;
    ASSERT_TRUE(beam.head && beam.midle && beam.end && beam.line);
    // The beam refers to the fighter's GameObject, while its head refers to the Character
    // component, hence the two different addresses compared here and below.
    EXPECT_EQ(beam.character.get(), &c.gameObject());
    EXPECT_EQ(beam.head->layer(), kLayerProjectile);
    const BeamCollision& head = *beam.head->getComponent<BeamCollision>();
    EXPECT_EQ(head.character.get(), &c);
    EXPECT_EQ(head.mBeam.get(), &beam);
    EXPECT_TRUE(head.effectExplosionPre && head.effectClashPre);
    ASSERT_TRUE(c.mCamUlti);
    EXPECT_EQ(&c.mCamUlti->gameObject(), c.objBeamCamera.get());
  }
}

// Draws the battle view and reads it at world points.
class KiLookTest : public testing::HudTest {
 protected:
  void SetUp() override {
    Begin();
    hud->ShowGamePlayUI(false);  // the view alone
    PlaceAtSpawns();
  }
  // Draws a new frame before reading, so the pixel shows the present state without stepping the
  // engine. The screen point is cut to whole pixels and not checked against the frame's bounds, so
  // callers must pass points inside the view.
  std::uint32_t PixelAt(Vec3 world) {
    RenderSystem& render = presentation.render;
    render.drawFrame();
    const Vec2 p = CameraController::Instance()->mCam->worldToScreenPoint(world);
    return render.frame().pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

TEST_F(KiLookTest, BlastsAndBeamsAreDrawnWhereTheyFly) {
  Scene& fight = engine().scenes().activeScene();
  Me().controller.mSkill->KiBlastRight(Me().transform());
  ASSERT_TRUE(StepUntil([&] {
    const auto blasts = testing::LiveRootsTagged(fight, "KI_BLAST");
    return !blasts.empty() && blasts[0]->transform().position().x >= 0.0f;
  }, 60));
  // The position is copied while the blast lives, because the same point is read again once the
  // blast is gone.
  const Vec3 at = testing::LiveRootsTagged(fight, "KI_BLAST")[0]->transform().position();
  const std::uint32_t withBlast = PixelAt(at);
  ASSERT_TRUE(StepUntil([&] { return testing::LiveRootsTagged(fight, "KI_BLAST").empty(); }, 60));
  engine().stepSeconds(0.5);
  EXPECT_NE(PixelAt(at), withBlast) << "the blast showed where it flew";

  // A point on the beam's way, between the fighters.
  const Vec3 onTheWay{0.0f, -95.0f, 0.0f};
  // Must be read before the ultimate starts, as it is the picture without a beam.
  const std::uint32_t before = PixelAt(onTheWay);
  Beam* beam = testing::UltimateBeam(engine(), Me());
  ASSERT_NE(beam, nullptr);
  // With its head beyond x = 15 the beam has passed the sampled point at x = 0, so the pixel there
  // shows the body and not the head.
  ASSERT_TRUE(StepUntil([&] { return beam->head->transform().position().x > 15.0f; }, 60));
  // The HUD is hidden again just before the reading, so that a changed pixel comes from the battle
  // view.
  hud->ShowGamePlayUI(false);
  EXPECT_NE(PixelAt(onTheWay), before) << "the body from the rear to the head";
  EXPECT_EQ(beam->midle->getComponent<look::BeamLook>()->endWorld(), beam->line->GetPosition(1))
      << "the look draws the beam's own segment";
}

}  // namespace
}  // namespace tempest
