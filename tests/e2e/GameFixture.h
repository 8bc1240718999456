// The whole game in the test's process, headless, as a player starts it: the
// start-up chain to the home screen, the menus, the fights behind the loading
// screen, with the desktop advert networks. The profile lives in a store in memory;
// Restart() starts the game again on what was saved, as a relaunch would.
//
//   Click(path)      a widget pressed and released, two frames
//   EnterFight()     from the loading screen to a live fight (tapped, ready/go run)
//   EndFight(win)    the W or L key, then the knock-out and the banner run out
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "common/EngineFixture.h"
#include "content/startup/AppScenes.h"
#include "fighter/Character.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/json/JsonRecord.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/MemoryStore.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/Graphic.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest::testing {

inline constexpr const char* kUi = "Ref_GameObjects/UIManager/";
inline constexpr const char* kDialogs = "Ref_GameObjects/DialogueManager/";

class GameTest : public ::testing::Test {
 protected:
  ~GameTest() override { Stop(); }

  // Starts the game on `savedProfile` (none: a first run) and runs it to home.
  void Start(std::optional<std::string> savedProfile = std::nullopt, int width = 1280, int height = 720) {
    EngineConfig config;
    config.headless = true;
    config.paced = false;
    config.seed = 11;
    engine_ = std::make_unique<Engine>(config);
    auto store = std::make_unique<MemoryStore>();
    if (savedProfile) store->setString(UserManager::kProfileKey, *savedProfile);
    // Today's calendar reward counts as claimed, so the start-up stops at home rather
    // than opening the daily rewards over it.
    store->setString(std::string(UIManager::kDailyRewardKey) + std::to_string(engine_->clock().dayOfYear()),
                     UIManager::kDailyRewardKey);
    engine_->setStore(std::move(store));
    PresentationOptions options;
    options.headless = true;
    options.drawEveryFrame = false;
    options.width = width;
    options.height = height;
    presentation_.emplace(app::installGameSystems(*engine_, options));
    engine_->state<ConnectivitySettings>().offline = true;
    installAppScenes(*engine_);
    engine_->scenes().loadScene(GameScenes::services);
    for (int i = 0; i < 600 && !AtHome(); ++i) engine_->step();
    ASSERT_TRUE(AtHome()) << "the start-up did not reach home";
    // The rewarded videos of network 2 (the others are not set up in the menus yet).
    Device::get().network2().initialize("tests");
    engine_->stepSeconds(1.0);
  }
  // The game killed: nothing more is saved. Then started again on what was saved.
  void Restart() {
    const std::string saved = Saved();
    Stop();
    Start(saved);
  }
  void Stop() {
    presentation_.reset();
    if (engine_) engine_->shutdown();
    engine_.reset();
  }

  bool AtHome() {
    UIManager* ui = UIManager::Instance();
    return ui && ui->CompareToCurrent(ButtonID::home) && ui->FindScreen(ButtonID::home) &&
           ui->FindScreen(ButtonID::home)->activeSelf();
  }

  Engine& engine() { return *engine_; }
  Input& In() { return presentation_->input; }
  UserInformation& Profile() { return UserManager::Instance()->profiles; }
  UIManager& Ui() { return *UIManager::Instance(); }
  CGame* Game() { return CGame::Instance(); }
  GamePlay& Hud() { return *GamePlay::Instance(); }

  // The profile as saved (`tempest profile show` prints it), pretty.
  std::string Saved() { return engine_->store()->getString(UserManager::kProfileKey).value_or(""); }
  std::string SavedPretty() { return prettyJson(Saved()).value_or("(not JSON) " + Saved()); }
  static std::string Pretty(const UserInformation& p) { return prettyJson(p.SaveToString()).value_or(""); }
  UserInformation SavedProfile() { return UserInformation::CreateFromJson(Saved()).value_or(UserInformation()); }

  // The profile a player has after a few fights: tutorials seen, some currency.
  void SetUpPlayer(Mode mode, std::int32_t reward, RewardType type = RewardType::zeni) {
    UserInformation& p = Profile();
    p.mIsShowTutorials = true;
    p.mIsCompleteTutorial = true;
    p.mZeni = 1000;
    p.mDiamond = 5;
    p.mSelectedMode.mode_id = mode;
    p.mSelectedMode.currDiff = DifficultyInfo{Difficulty::easy, type, reward};
    p.mPlayerChar = "tarvo";
    p.mEnemyChar = "pemdo";
    UserManager::Instance()->SaveData();
  }

  void Click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(In().click(path, &error)) << error;
    engine_->stepFrames(2);
  }
  bool Shown(const std::string& path) {
    GameObject* o = findObject(path);
    return o && isShown(*o);
  }
  std::string TextOf(const std::string& path) {
    GameObject* o = findObject(path);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
  std::string TopDialog() {
    GameObject* top = DialogueManager::Instance()->TopDialogue();
    return top ? top->name() : "none";
  }

  // A fight from the menus as quick fight starts it, with the profile's choices.
  void LoadFight() {
    Ui().LoadGameScene();
    engine_->stepFrames(3);
  }
  // The loading screen tapped once full, then the ready/go sequence to a live fight.
  void EnterFight() {
    engine_->stepSeconds(3.5);
    Click("btnTapToContinue");
    for (int i = 0; i < 60 * 10 && !(Game() && Game()->gameStarted); ++i) engine_->step();
    ASSERT_TRUE(Game() && Game()->gameStarted) << "the fight did not start";
  }
  // Ends the live fight (W: the player wins, L: he loses), then the knock-out and
  // the banner run out: the result is up.
  void EndFight(bool playerWins) {
    In().pressKey(playerWins ? Key::w : Key::l);
    engine_->step();
    In().releaseKey(playerWins ? Key::w : Key::l);
    engine_->stepSeconds(4.2);
  }
  // The current state drawn and written as PNG; false with the reason logged.
  bool Screenshot(const std::string& path) {
    std::string error;
    const bool ok = presentation_->render.saveScreenshot(path, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }
  // A rewarded video played to its end (or skipped, as the network does).
  // Frames run until the advert has gone and its reward arrived.
  void WatchVideo() {
    for (int i = 0; i < 60 * 10 && Device::get().playing(); ++i) engine_->step();
    engine_->stepFrames(2);
  }

 private:
  std::unique_ptr<Engine> engine_;
  std::optional<Presentation> presentation_;
};

}  // namespace tempest::testing
