// The look in the real fight scene: fighters from their templates, driven through
// the fight's own control operations.
//
// With TEMPEST_LOOK_SHOTS set to a folder, the tests also write what they draw
// there (1280×720 pictures of a live fight) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/FightFixture.h"
#include "look/FightLook.h"
#include "look/FighterEffects.h"
#include "platform/render/RenderSystem.h"

namespace tempest::look {
namespace {

class FightLookTest : public tempest::testing::FightTest {
 protected:
  FightLookTest() {
    RenderOptions options;
    options.display.headless = true;
    options.display.width = shotsDir().empty() ? 320 : 1280;
    options.display.height = shotsDir().empty() ? 180 : 720;
    options.drawEveryFrame = false;
    render = &engine().addSystem<RenderSystem>(options);
  }
  static std::filesystem::path shotsDir() {
    const char* dir = std::getenv("TEMPEST_LOOK_SHOTS");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path();
  }
  // Draws the frame, and writes it when pictures were asked for.
  void draw(const char* name) {
    render->drawFrame();
    if (shotsDir().empty()) return;
    std::filesystem::create_directories(shotsDir());
    render->frame().savePng((shotsDir() / name).string());
  }
  static FighterLook& LookOf(Character& c) { return *c.gameObject().find("look")->getComponent<FighterLook>(); }

  RenderSystem* render = nullptr;
};

// Both fighters wear their figure; a mirror fight tells the sides apart by the
// outline, which each figure learns from the match.
TEST_F(FightLookTest, SpawnedFightersKnowTheirSide) {
  Profile().mEnemyChar = "tarvo";
  LoadFight();
  engine().step();
  EXPECT_EQ(LookOf(Me()).id, CharacterIDs::tarvo);
  EXPECT_EQ(LookOf(Them()).id, CharacterIDs::tarvo);
  EXPECT_FALSE(LookOf(Me()).enemySide);
  EXPECT_TRUE(LookOf(Them()).enemySide);
  draw("fight_mirror_spawn.png");
  // The view is the arena: the sky and ground cover it.
  int black = 0;
  for (std::uint32_t p : render->frame().pixels()) black += (p & 0xffffff) == 0;
  EXPECT_EQ(black, 0);
}

TEST_F(FightLookTest, TheFigureFollowsTheFightersStatesAndTheAuraComesAfterHalfASecond) {
  Begin();
  Place(Me(), {-12, -90, 0});
  Place(Them(), {12, -90, 0});
  Me().OnAttackMobile(true);
  EXPECT_TRUE(StepUntil([&] { return LookOf(Me()).input().clip == PoseClip::attack1; }, 10));
  engine().stepFrames(5);
  draw("fight_jab.png");
  Me().OnAttackMobile(false);
  engine().stepSeconds(1.0);

  Power& ki = KiOf(Me());
  Me().OnChargeMobile(true);
  engine().stepSeconds(0.3);
  EXPECT_TRUE(LookOf(Me()).input().charging);
  EXPECT_EQ(LookOf(Me()).input().clip, PoseClip::charge);
  EXPECT_FALSE(ki.ki_fx->activeSelf()) << "no aura before half a second";
  engine().stepSeconds(0.3);
  ASSERT_TRUE(ki.ki_fx->activeSelf());
  EXPECT_EQ(ki.ki_fx->getComponents<ChargeAuraLook>().size(), 2u);
  draw("fight_charge.png");
  Me().OnChargeMobile(false);
  engine().step();
  EXPECT_FALSE(LookOf(Me()).input().charging);
}

TEST_F(FightLookTest, TheKnockOutFlashesWhiteForOneFrame) {
  Begin();
  engine().step();
  Game().GameOver(Them());
  engine().step();
  int white = 0;
  render->drawFrame();
  for (std::uint32_t p : render->frame().pixels()) white += (p & 0xffffff) == 0xffffff;
  EXPECT_EQ(white, static_cast<int>(render->frame().pixels().size()));
  engine().step();
  draw("fight_after_ko.png");
  white = 0;
  for (std::uint32_t p : render->frame().pixels()) white += (p & 0xffffff) == 0xffffff;
  EXPECT_LT(white, static_cast<int>(render->frame().pixels().size()) / 10);
}

}  // namespace
}  // namespace tempest::look
