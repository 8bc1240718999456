// Menu fighter displays.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "match/CharacterMainManager.h"

namespace tempest {
namespace {

// Builds one manager holding three fighters, each an entry that pairs a model object with a camera
// object, and starts with all of them hidden. The test then switches single entries on and off and
// checks that the others keep their state. Shown counts a fighter as visible only when model and
// camera are both active, and gives false for an id without an entry.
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
  // Initialised before the constructor body runs, which is why the body can already fill
  // charCamList.
  CharacterMainManager& manager = scene().createObject("displays").addComponent<CharacterMainManager>();
};

TEST_F(CharacterDisplayTest, SwitchingOneFighterLeavesTheOthers) {
  EXPECT_EQ(manager.GetCharacterCam(CharacterIDs::ozzi), nullptr);
  manager.GetCharacterCam(CharacterIDs::pemdo)->CharacterCamStatus(true);
  // Showing an entry a second time must change nothing.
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

}  // namespace
}  // namespace tempest
