/*
 * Starts a versus fight straight from code: the managers go onto the kept scene, and the choices
 * are then written into the profile before the fight scene is loaded. installFightManagers must
 * run first, because loadVersusFight writes through the UserManager it returns and spends one
 * engine step on starting the managers.
 */
#include "app/harness/HeadlessFight.h"

#include <string>

#include "content/fight/GameplayScreen.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "profile/UserManager.h"
#include "shell/UIManager.h"

namespace tempest {

UserManager& installFightManagers(Engine& engine, bool hudScreen) {
  Scene& kept = engine.scenes().keptScene();
  GameObject& services = kept.createObject("Services");
  UserManager& users = services.addComponent<UserManager>();
  if (!hudScreen) services.addComponent<GamePlay>();
  services.addComponent<UIManager>();
  services.addComponent<SelectFighter>();
  if (hudScreen) BuildGameplayScreen(kept);
  return users;
}

CGame* loadVersusFight(Engine& engine, UserManager& users, std::string_view player, std::string_view enemy,
                       std::optional<Difficulty> difficulty) {
  engine.step();  // the profile manager starts (a fresh profile without a store)
  UserInformation& p = users.profiles;
  p.mSelectedMode.mode_id = Mode::versus;
  if (difficulty) p.mSelectedMode.currDiff.difficulty_id = *difficulty;
  p.mPlayerChar = std::string(player);
  p.mEnemyChar = std::string(enemy);
  // Items left selected in the profile would otherwise carry over into this fight.
  p.mSelectedItem.mList.clear();
  engine.scenes().loadScene(GameScenes::waiting_room);
  engine.stepFrames(2);  // the scene swaps in, then the match spawns
  CGame* game = CGame::Instance();
  // A match lacking either fighter counts as not started, so a non-null return guarantees the
  // caller both.
  if (!game || !game->myCharacter || !game->theirCharacter) {
    Log::error("the fight scene did not start");
    return nullptr;
  }
  return game;
}

}  // namespace tempest
