// A headless fight: the fight scene loaded with the managers that live across scene
// loads (profile, HUD, screen manager, fighter selection) kept beside it.
//
//   LoadFight()  the scene is built and started: both fighters spawned, nothing acts
//   Begin()      LoadFight, Ready, the 2 s opening charge, then the fight is live
//
// Header-only: test binaries that include it link the game's content library.
#pragma once

#include <string>

#include "ai/AIController.h"
#include "common/EngineFixture.h"
#include "content/fight/FightScene.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "fighter/Skill.h"
#include "foundation/Enums.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"
#include "shell/UIManager.h"

namespace tempest::testing {

class FightTest : public EngineTest {
 protected:
  FightTest() {
    auto store = SqliteStore::open(dir_.path() / SqliteStore::kFileName);
    if (store) engine().setStore(std::move(store).value());
    installFightScene(engine());
    GameObject& kept = scene().createObject("Services");
    users = &kept.addComponent<UserManager>();
    hud = &kept.addComponent<GamePlay>();
    ui = &kept.addComponent<UIManager>();
    select = &kept.addComponent<SelectFighter>();
    dontDestroyOnLoad(kept);
    engine().step();  // the profile manager loads its (new) profile when it starts
    Profile().mSelectedMode.mode_id = Mode::versus;
    Profile().mPlayerChar = "tarvo";
    Profile().mEnemyChar = "pemdo";
  }
  ~FightTest() override {
    engine().scenes().unloadAll();
    engine().setStore(nullptr);  // closed before its folder goes
  }

  UserInformation& Profile() { return users->profiles; }

  void LoadFight() {
    engine().scenes().loadScene(GameScenes::waiting_room);
    engine().step();  // the scene swaps in at the end of this frame
    engine().step();  // the match starts and spawns
    // The enemy stands still unless a test lets the AI play.
    if (AIController* ai = AIController::Instance()) ai->isActive = false;
  }

  void Begin() {
    LoadFight();
    Game().Ready();
    engine().stepSeconds(Power::kOpeningChargeTime + 0.1);
    Game().gameStarted = true;
  }

  CGame& Game() { return *CGame::Instance(); }
  Character& Me() { return *Game().myCharacter; }
  Character& Them() { return *Game().theirCharacter; }
  Power& KiOf(Character& c) { return *c.controller.mPower; }
  Skill& SkillOf(Character& c) { return *c.controller.mSkill; }
  Animator& AnimOf(Character& c) { return *c.mAnimator; }
  std::string StateOf(Character& c) { return std::string(c.mAnimator->currentStateName()); }

  // Steps frames until `done` holds (at most `maxFrames`); true if it did.
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine().step();
    }
    return done();
  }

  // Places a fighter (its body follows at the next physics step) and stops it.
  static void Place(Character& c, Vec3 position) {
    c.transform().setPosition(position);
    if (c.mRig) c.mRig->setVelocity(Vec2(0.0f));
  }
  // Both fighters back on their spawn points and still, their bodies there too.
  void PlaceAtSpawns() {
    Place(Me(), kPlayerSpawn);
    Place(Them(), kEnemySpawn);
    engine().step();
  }

  TempDir dir_;
  UserManager* users = nullptr;
  GamePlay* hud = nullptr;
  UIManager* ui = nullptr;
  SelectFighter* select = nullptr;
};

}  // namespace tempest::testing
