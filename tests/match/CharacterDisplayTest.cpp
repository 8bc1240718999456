// Menu fighter displays and the movement streak.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "match/CharacterMainManager.h"
#include "match/FXShadowAndMovement.h"

namespace tempest {
namespace {

class CharacterDisplayTest : public testing::EngineTest {
 protected:
  CharacterDisplayTest() {
    for (CharacterIDs id : {CharacterIDs::tarvo, CharacterIDs::pemdo, CharacterIDs::gorm}) {
      GameObject& model = scene().createObject(std::string(enumName(id)) + "_model");
      GameObject& cam = scene().createObject(std::string(enumName(id)) + "_cam");
      manager.charCamList.push_back(CharacterCam{id, &model, &cam});
    }
    manager.HideAllCharacterCam();
  }
  bool Shown(CharacterIDs id) {
    CharacterCam* c = manager.GetCharacterCam(id);
    return c && c->character->activeSelf() && c->camera->activeSelf();
  }
  CharacterMainManager& manager = scene().createObject("displays").addComponent<CharacterMainManager>();
};

TEST_F(CharacterDisplayTest, SwitchingOneFighterLeavesTheOthers) {
  EXPECT_EQ(manager.GetCharacterCam(CharacterIDs::ozzi), nullptr);
  manager.GetCharacterCam(CharacterIDs::pemdo)->CharacterCamStatus(true);
  manager.GetCharacterCam(CharacterIDs::pemdo)->CharacterCamStatus(true);
  manager.GetCharacterCam(CharacterIDs::gorm)->CharacterCamStatus(true);
  EXPECT_TRUE(Shown(CharacterIDs::pemdo));
  manager.GetCharacterCam(CharacterIDs::gorm)->CharacterCamStatus(false);
  EXPECT_TRUE(Shown(CharacterIDs::pemdo));
  EXPECT_FALSE(Shown(CharacterIDs::gorm));
  EXPECT_FALSE(Shown(CharacterIDs::tarvo));
  manager.HideAllCharacterCam();
  EXPECT_FALSE(Shown(CharacterIDs::pemdo));
  EXPECT_EQ(CSingleTons::sCharactersCamManager(), &manager);
}

TEST_F(CharacterDisplayTest, StreakMovesBetweenItsAnchors) {
  GameObject& fighter = scene().createObject("fighter");
  FXShadowAndMovement& fx = fighter.addComponent<FXShadowAndMovement>();
  GameObject& streak = scene().createObject("streak", &fighter);
  GameObject& left = scene().createObject("left", &fighter);
  GameObject& right = scene().createObject("right", &fighter);
  GameObject& shadow = scene().createObject("shadow", &fighter);
  left.transform().setLocalPosition(Vec3(-5, 8, 0));
  right.transform().setLocalPosition(Vec3(5, 8, 0));
  right.transform().setLocalEulerAngles(Vec3(0, 0, 30));
  streak.setActive(false);
  fx.move_fx = &streak;
  fx.move_fx_position1 = &left;
  fx.move_fx_position2 = &right;
  fx.shadow_fx = &shadow;

  fx.FXMovement(0);
  EXPECT_FALSE(streak.activeSelf());
  fx.FXMovement(-3);
  EXPECT_TRUE(streak.activeSelf());
  EXPECT_EQ(streak.transform().position(), left.transform().position());
  fx.FXMovement(7);
  EXPECT_EQ(streak.transform().position(), right.transform().position());
  EXPECT_NEAR(streak.transform().eulerAngles().z, 30.0f, 1e-3);
  fx.OffFX();
  EXPECT_FALSE(streak.activeSelf());
  fx.OffShadow();
  EXPECT_FALSE(shadow.activeSelf());
}

}  // namespace
}  // namespace tempest
