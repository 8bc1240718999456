#include <gtest/gtest.h>

#include "look/LookBuilders.h"
#include "app/commands/LookDemo.h"
#include "look/LookFixture.h"
#include "platform/core/SceneManager.h"

namespace tempest::look {
namespace {

using testing::LookTest;

class LookEffectsTest : public LookTest {
 protected:
  GameObject& root(const char* name = "player", Vec2 at = {0, 0}) {
    GameObject& r = scene().createObject(name);
    r.transform().setPosition({at.x, at.y, 0});
    return r;
  }
};

// The fighter's effect objects start hidden where the fight expects them; the
// shadow shows (a fight hides it) and the figure follows the root.
TEST_F(LookEffectsTest, AFighterGetsItsFigureAndHiddenEffects) {
  GameObject& r = root();
  const FighterLookParts parts = addFighterLook(r, CharacterIDs::gorm, true);
  ASSERT_NE(parts.look, nullptr);
  EXPECT_EQ(parts.look->id, CharacterIDs::gorm);
  EXPECT_TRUE(parts.look->enemySide);
  for (GameObject* hidden : {parts.chargeAura, parts.groundAura, parts.fullGauge, parts.stunStars, parts.moveStreak,
                             parts.hitSpark, parts.blockSpark}) {
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_EQ(hidden->parent(), &r) << hidden->name();
  }
  EXPECT_TRUE(parts.shadow->activeSelf());
  EXPECT_TRUE(parts.figure->activeSelf());
  EXPECT_EQ(parts.groundAura->transform().localPosition(), kFeetLocal);
  EXPECT_LT(parts.hitSpark->transform().localPosition().x, 0) << "sparks show on the facing side";
  EXPECT_LT(parts.blockSpark->transform().localPosition().x, parts.hitSpark->transform().localPosition().x);
  EXPECT_EQ(parts.chargeAura->getComponents<ChargeAuraLook>().size(), 2u);
}

// A copy of a spark template shows for 0.2 s and then removes itself.
TEST_F(LookEffectsTest, SparkCopiesRemoveThemselves) {
  GameObject& r = root();
  const FighterLookParts parts = addFighterLook(r, CharacterIDs::tarvo, false);
  for (GameObject* templ : {parts.hitSpark, parts.blockSpark}) {
    GameObject& copy = instantiate(*templ, templ->transform().position(), templ->transform().rotation());
    copy.setActive(true);
    Ref<GameObject> alive = &copy;
    engine().stepSeconds(0.15);
    EXPECT_TRUE(alive) << templ->name();
    engine().stepSeconds(0.1);
    EXPECT_FALSE(alive) << templ->name();
  }
  EXPECT_TRUE(Ref<GameObject>(parts.hitSpark)) << "the template stays";
}

TEST_F(LookEffectsTest, EffectsLastTheirTime) {
  struct Case {
    const char* name;
    EffectRenderer* effect;
    float lifetime;
  };
  GameObject& o = root("fx");
  auto& hit = o.addComponent<HitSparkLook>();
  hit.destroyWhenDone = false;
  auto& block = o.addComponent<BlockSparkLook>();
  block.destroyWhenDone = false;
  auto& muzzle = o.addComponent<MuzzleFlashLook>();
  auto& impact = o.addComponent<ImpactLook>();
  GameObject& big = root("explosion");
  addImpactLook(big, CharacterIDs::tarvo, true);
  const Case cases[] = {{"hit", &hit, 0.2f},
                        {"block", &block, 0.2f},
                        {"muzzle", &muzzle, 0.12f},
                        {"impact", &impact, 0.2f},
                        {"explosion", big.getComponent<ImpactLook>(), 0.45f}};
  engine().stepSeconds(0.1);
  for (const Case& c : cases) EXPECT_EQ(c.effect->done(), c.lifetime <= 0.1f) << c.name;
  engine().stepSeconds(0.4);
  for (const Case& c : cases) EXPECT_EQ(c.effect->done(), c.lifetime <= 0.5f) << c.name;
  // Showing an effect again starts it over.
  o.setActive(false);
  o.setActive(true);
  EXPECT_FALSE(hit.done());
  EXPECT_FLOAT_EQ(hit.age(), 0.0f);
}

// The aura shows in the fighter's aura colour round the body; the ground aura is a
// ring while charging and landing dust otherwise.
TEST_F(LookEffectsTest, ChargeAuraAndGroundAura) {
  GameObject& r = root();
  const FighterLookParts parts = addFighterLook(r, CharacterIDs::zorvakred, false);
  parts.shadow->setActive(false);
  parts.look->manual = PoseInput{.clip = PoseClip::charge, .charging = true};
  camera({0, 0}, 12, 0x000000);
  engine().step();
  render().drawFrame();
  const int bare = countNot(0x000000);
  parts.chargeAura->setActive(true);
  parts.groundAura->setActive(true);
  engine().stepSeconds(0.3);
  render().drawFrame();
  EXPECT_GT(countNot(0x000000), bare + 2000) << "the aura surrounds the body";
  // Beside the body, where only the aura is, the pixel is reddish (zorvakred's aura).
  const std::uint32_t beside = pixelAt({5.8f, 1.0f});
  EXPECT_GT(testing::red(beside), testing::blue(beside) + 20);
  EXPECT_TRUE(parts.groundAura->getComponent<GroundAuraLook>()->showsRing());
  parts.look->manual->charging = false;
  engine().step();
  EXPECT_FALSE(parts.groundAura->getComponent<GroundAuraLook>()->showsRing());
}

TEST_F(LookEffectsTest, StunStarsCircleTheHead) {
  GameObject& r = root();
  const FighterLookParts parts = addFighterLook(r, CharacterIDs::tarvo, false);
  parts.shadow->setActive(false);
  parts.look->manual = PoseInput{.clip = PoseClip::stun, .normalizedTime = 0.2};
  camera({0, 4}, 8, 0x000000);
  engine().stepFrames(6);  // past the blend from the hover into the stun pose
  render().drawFrame();
  const auto figure = countNot(0x000000);
  parts.stunStars->setActive(true);
  engine().step();
  render().drawFrame();
  EXPECT_GT(countNot(0x000000), figure + 30);
  // Over the head nothing but stars: yellow.
  int yellow = 0;
  for (std::uint32_t p : render().frame().pixels()) {
    const std::uint32_t c = p & 0xffffff;
    yellow += testing::red(c) > 200 && testing::green(c) > 200 && testing::blue(c) < 160;
  }
  EXPECT_GT(yellow, 30);
}

// The KO flash covers the whole view for exactly the frame it was triggered in.
TEST_F(LookEffectsTest, KoFlashLastsOneFrame) {
  Camera& cam = camera({0, 0}, 9, 0x000000);
  ScreenFlash& flash = addKoFlash(cam.gameObject());
  engine().step();
  render().drawFrame();
  EXPECT_EQ(countNot(0xffffff), kWidth * kHeight);
  flash.trigger();
  render().drawFrame();
  EXPECT_EQ(countNot(0xffffff), 0);
  engine().step();
  render().drawFrame();
  EXPECT_EQ(countNot(0xffffff), kWidth * kHeight);
}

// The beam runs from its rear to its head, white-hot along its middle.
TEST_F(LookEffectsTest, BeamRunsFromItsRearToItsHead) {
  GameObject& beam = root("beam");
  GameObject& rear = scene().createObject("end", &beam);
  rear.transform().setPosition({-20, 0, 0});
  GameObject& head = scene().createObject("head", &beam);
  head.transform().setPosition({6, 0, 0});
  addBeamLook(beam, rear, head, CharacterIDs::tarvo);
  camera({0, 0}, 9, 0x000000);
  engine().step();
  render().drawFrame();
  EXPECT_EQ(pixelAt({-8, 0}), 0xffffffu);
  const auto dark = [](std::uint32_t c) { return testing::red(c) + testing::green(c) + testing::blue(c) < 60; };
  EXPECT_TRUE(dark(pixelAt({-8, 6})));
  EXPECT_TRUE(dark(pixelAt({16, 0}))) << "nothing past the head";
  head.transform().setPosition({20, 0, 0});
  render().drawFrame();
  EXPECT_EQ(pixelAt({12, 0}), 0xffffffu) << "the beam follows its head";
}

// Each demo picture builds and draws something in every part of the frame.
TEST_F(LookEffectsTest, EveryDemoShotBuildsAndDraws) {
  const std::vector<DemoShot> shots = demoShots();
  ASSERT_GE(shots.size(), 15u);
  int index = 500;
  for (const DemoShot& shot : shots) {
    engine().scenes().registerScene(index, shot.file, shot.build);
    engine().scenes().loadScene(index++);
    engine().stepFrames(1 + shot.frames);
    render().drawFrame();
    std::set<std::uint32_t> colours;
    for (std::uint32_t p : render().frame().pixels()) colours.insert(p & 0xffffff);
    EXPECT_GT(colours.size(), 40u) << shot.file;
  }
}

}  // namespace
}  // namespace tempest::look
