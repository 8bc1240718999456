// The game as a player starts it, in this process: the start-up chain to home with
// a fake clock and a real settings store in a temporary folder that outlives each
// run, so a test can close the game, move the clock and start it again.
#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "profile/ProfileFixture.h"
#include "content/startup/AppScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/SqliteStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest::testing {

class GameRunTest : public ::testing::Test {
 public:
  ~GameRunTest() override { Close(); }

  // Starts the game at `now` and runs frames until home (and what opens over it) is up.
  void Start(Ticks now) {
    Close();
    engine_ = std::make_unique<Engine>(EngineConfig{});
    auto clock = std::make_unique<FakeClock>(now);
    clock_ = clock.get();
    engine_->setClock(std::move(clock));
    auto opened = SqliteStore::open(dir_.path() / SqliteStore::kFileName);
    ASSERT_TRUE(opened) << opened.error();
    auto counting = std::make_unique<CountingStore>(std::move(opened).value());
    counting_ = counting.get();
    engine_->setStore(std::move(counting));
    installTweens(*engine_);
    installAppScenes(*engine_);
    engine_->scenes().loadScene(GameScenes::services);
    engine_->stepFrames(30);
  }
  void Close() {
    if (!engine_) return;
    engine_->setStore(nullptr);
    engine_.reset();
  }

  Engine& engine() { return *engine_; }
  FakeClock& clock() { return *clock_; }
  KeyValueStore& store() { return *engine_->store(); }
  // Commits that reached the file so far in this run.
  int commits() const { return counting_->flushes; }
  // The profile as the file holds it.
  UserInformation stored() {
    return UserInformation::CreateFromJson(store().getString(UserManager::kProfileKey, "")).value_or(UserInformation{});
  }
  UserInformation& profile() { return CSingleTons::sUserManager()->profiles; }
  UIManager& ui() { return *CSingleTons::sUIManager(); }
  DialogueManager& dialogs() { return *CSingleTons::sDialogueManager(); }

  GameObject& Screen(ButtonID id) { return *ui().FindScreen(id); }
  GameObject& Dialog(DialogueID id) { return *dialogs().FindDialogue(id); }
  template <class T>
  T& Widget(GameObject& root, std::string_view path) {
    GameObject* o = root.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<T>();
  }
  // Clicks a button as a tap does and runs two frames.
  void Click(GameObject& root, std::string_view path) {
    Widget<Button>(root, path).click();
    engine_->stepFrames(2);
  }
  std::string TopDialog() {
    GameObject* top = dialogs().TopDialogue();
    return top ? top->name() : "none";
  }
  std::string DialogText() {
    GameObject* top = dialogs().TopDialogue();
    GameObject* t = top ? top->find("Panel/txtContent") : nullptr;
    return t ? t->getComponent<Text>()->text : "";
  }
  void CloseOk() { Click(Dialog(DialogueID::dialogue_ok), "Panel/btnOK"); }

  TempDir dir_;

 private:
  std::unique_ptr<Engine> engine_;
  FakeClock* clock_ = nullptr;
  CountingStore* counting_ = nullptr;
};

}  // namespace tempest::testing

namespace tempest::testing {

// Claims the day's calendar reward when the start-up opened it, and closes the message.
inline void PastDailyReward(GameRunTest& t, UIManager& ui, GameObject& rewards, DialogueManager& dialogs) {
  if (!rewards.activeSelf() || !ui.CompareToCurrent(ButtonID::dailyrewards)) return;
  t.Click(rewards, "btnClaim");
  t.Click(*dialogs.FindDialogue(DialogueID::dialogue_ok), "Panel/btnOK");
}

}  // namespace tempest::testing
