// A headless fight with the real battle HUD: the fight scene, and kept beside it the
// profile, the screen manager, the sound manager and the `gameplay` screen as the
// game builds it. Input is fed through the engine's input (keys, touches, clicks by
// widget name), as a player would.
//
//   LoadFight()  the scene is built and started, the HUD shown: nothing acts yet
//   Begin()      LoadFight, then the ready/go sequence run to its end: the fight is live
#pragma once

#include <string>

#include "ai/AIController.h"
#include "common/EngineFixture.h"
#include "content/fight/FightScene.h"
#include "content/fight/GameplayScreen.h"
#include "content/sounds/SoundBank.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "foundation/Enums.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/SoundManager.h"
#include "shell/UIManager.h"

namespace tempest::testing {

class HudTest : public EngineTest {
 protected:
  static PresentationOptions Headless(int width = 1280, int height = 720) {
    PresentationOptions options;
    options.headless = true;
    options.drawEveryFrame = false;
    options.width = width;
    options.height = height;
    return options;
  }

  HudTest() : HudTest(1280, 720) {}
  // A screen of that many pixels.
  HudTest(int width, int height) : presentation(installPresentation(engine(), Headless(width, height))) {
    AudioConfig silent;
    silent.driver = "none";  // sources keep their bookkeeping; nothing is synthesised
    installAudio(engine(), soundBank(), silent);
    installFightScene(engine());
    GameObject& kept = scene().createObject("Services");
    users = &kept.addComponent<UserManager>();
    ui = &kept.addComponent<UIManager>();
    select = &kept.addComponent<SelectFighter>();
    sound = &kept.addComponent<SoundManager>();
    dontDestroyOnLoad(kept);
    hud = &BuildGameplayScreen(engine().scenes().keptScene());
    engine().step();  // the managers start (the profile is read)
    Profile().mSelectedMode.mode_id = Mode::versus;
    Profile().mPlayerChar = "tarvo";
    Profile().mEnemyChar = "pemdo";
  }

  UserInformation& Profile() { return users->profiles; }
  Input& In() { return presentation.input; }

  void LoadFight() {
    hud->gameObject().setActive(false);  // leaving the last fight, if any
    engine().scenes().loadScene(GameScenes::waiting_room);
    engine().step();  // the scene swaps in at the end of this frame
    engine().step();  // the match starts and spawns
    hud->gameObject().setActive(true);
    // The enemy stands still unless a test lets the AI play.
    if (AIController* ai = AIController::Instance()) ai->isActive = false;
  }

  void Begin() {
    LoadFight();
    hud->ReadyGoEffect();
    ASSERT_TRUE(StepUntil([&] { return Game().gameStarted; }, 400));
  }

  CGame& Game() { return *CGame::Instance(); }
  Character& Me() { return *Game().myCharacter; }
  Character& Them() { return *Game().theirCharacter; }

  GameObject& Widget(const std::string& name) {
    std::string error;
    GameObject* o = findObject(name, &error);
    EXPECT_NE(o, nullptr) << error;
    return *o;
  }
  bool Shown(const std::string& name) { return isShown(Widget(name)); }
  std::string TextOf(const std::string& name) { return Widget(name).getComponent<Text>()->text; }
  float FillOf(const std::string& name) { return Widget(name).getComponent<Image>()->fillAmount; }

  void Tap(Key key) {
    In().pressKey(key);
    engine().step();
    In().releaseKey(key);
    engine().step();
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

  // Steps frames until `done` holds (at most `maxFrames`); true if it did.
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine().step();
    }
    return done();
  }

  // Gives `c` a live beam of its own at `speed` (as an ultimate would), for clashes.
  Beam& GiveBeam(Character& c, float speed) {
    GameObject& o = engine().scenes().activeScene().createObject(c.gameObject().name() + "-beam");
    Beam& beam = o.addComponent<Beam>();
    beam.speed = speed;
    c.mBeamObj = &beam;
    return beam;
  }

  Presentation presentation;
  UserManager* users = nullptr;
  UIManager* ui = nullptr;
  SelectFighter* select = nullptr;
  SoundManager* sound = nullptr;
  GamePlay* hud = nullptr;
};

}  // namespace tempest::testing
