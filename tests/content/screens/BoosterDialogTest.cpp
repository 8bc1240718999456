// The booster dialog with the real advert networks' desktop players: a booster is
// earned only by a video watched to the end, and marks follow the USE/USED button.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "content/dialogs/DialogueList.h"
#include "content/screens/BoosterDialog.h"
#include "modes/Dialogue_Booster.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "profile/UserManager.h"
#include "services/AdsBootstrap.h"
#include "services/SecondaryAdsListener.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

// Start, not SetUp, builds the engine, so a test picks the advert behaviour and may start over
// within one body.
class BoosterDialogTest : public ::testing::Test {
 protected:
  // Networks 1 and 3 have nothing; network 2 behaves as `n2`.
  void Start(AdBehaviour n2) {
    engine_.reset();  // one engine at a time: the old one leaves no current engine behind
    engine_ = std::make_unique<Engine>();
    Engine& engine = *engine_;
    device = &engine.addSystem<Device>(
        DeviceConfig{.network1 = AdBehaviour::hasNone, .network2 = n2, .network3 = AdBehaviour::hasNone});
    Scene& kept = engine.scenes().keptScene();
    GameObject& services = kept.createObject("Services");
    users = &services.addComponent<UserManager>();
    ui = &services.addComponent<UIManager>();
    dialogs = &services.addComponent<DialogueManager>();
    GameObject& ads = kept.createObject("Ads");
    ads.addComponent<AdsBootstrap>();
    ads.addComponent<SecondaryAdsListener>();
    dialogs->AddDialogue(BuildBoosterDialog(kept));
    // The dialog is added before this first stepping, so it is already registered when the
    // managers start.
    engine_->stepSeconds(1.0);  // the managers start, the adverts load
    // Set by hand after the managers have started and before the dialog is shown, so the dialog
    // opens as if online.
    ui->internetConnected = true;
    dialogs->ShowDialogue(DialogueID::dialogue_booster);
    engine_->step();
    dialog = dialogs->FindDialogue(DialogueID::dialogue_booster)->getComponent<Dialogue_Booster>();
  }
  // A missing label reads "(none)", so a comparison fails with a message and no null pointer is
  // followed.
  std::string Label(Text* t) const { return t ? t->text : "(none)"; }

  // Owns the objects behind the raw pointers below. They are valid only until the next Start,
  // which fills them again.
  std::unique_ptr<Engine> engine_;
  Device* device = nullptr;
  UserManager* users = nullptr;
  UIManager* ui = nullptr;
  DialogueManager* dialogs = nullptr;
  Dialogue_Booster* dialog = nullptr;
};

TEST_F(BoosterDialogTest, AVideoWatchedToTheEndGivesThreeUsesAndASkippedOneNothing) {
  // The skipped pass expects 0 although the watched one ended at 3. That holds because Start gives
  // each pass a new engine and a new UserManager.
  for (const AdBehaviour n2 : {AdBehaviour::hasVideo, AdBehaviour::playerSkips}) {
    SCOPED_TRACE(n2 == AdBehaviour::hasVideo ? "watched" : "skipped");
    Start(n2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Label(dialog->txtButtonWatchAdsKi.get()), "WATCH ADS For Free Booster");
    EXPECT_TRUE(dialog->videoKi->activeSelf());
    dialog->btnWatchAdsKi->click();
    ASSERT_TRUE(device->playing()) << "no watch-ads dialog here: straight to the video";
    if (n2 == AdBehaviour::playerSkips) {
      // The same six seconds as in the watched case, so a missing reward is not just one that had
      // no time to arrive.
      engine_->stepSeconds(6.0);
      EXPECT_EQ(users->profiles.mOwnedItem.CountItem("ki"), 0);
      EXPECT_EQ(Label(dialog->txtItemKiRemain.get()), "x0");
      continue;
    }
    engine_->stepSeconds(6.0);
    // One video takes the count from 0 to 3, and the same button then turns from offering a video
    // to USE.
    EXPECT_EQ(users->profiles.mOwnedItem.CountItem("ki"), 3);
    EXPECT_EQ(Label(dialog->txtItemKiRemain.get()), "x3");
    EXPECT_EQ(Label(dialog->txtButtonWatchAdsKi.get()), "USE");
    EXPECT_FALSE(dialog->videoKi->activeSelf());
    EXPECT_EQ(users->profiles.mOwnedItem.CountItem("dame"), 0) << "only the booster asked for";
  }
}

TEST_F(BoosterDialogTest, MarkingThenUnmarkingLeavesNoMarkAndShowingAgainResetsTheLabelKeepingTheMark) {
  Start(AdBehaviour::hasVideo);
  // The list holds one string per use, so three equal entries count as 3. It is written directly,
  // so UpdateInfo has to be called for the dialog to take it in.
  users->profiles.mOwnedItem.mList = {"hitpoint", "hitpoint", "hitpoint"};
  dialog->UpdateInfo();
  // A click toggles the mark: the first adds one entry to mSelectedItem, the second removes it.
  // The owned uses stay at 3 throughout, as marking spends nothing.
  dialog->btnWatchAdsHP->click();
  EXPECT_EQ(Label(dialog->txtButtonWatchAdsHP.get()), "USED");
  EXPECT_EQ(users->profiles.mSelectedItem.CountItem("hitpoint"), 1);
  dialog->btnWatchAdsHP->click();
  EXPECT_EQ(Label(dialog->txtButtonWatchAdsHP.get()), "USE");
  EXPECT_EQ(users->profiles.mSelectedItem.CountItem("hitpoint"), 0);
  EXPECT_EQ(users->profiles.mOwnedItem.CountItem("hitpoint"), 3);

  // Leaves one mark behind when the dialog closes. On reopening the label starts at USE while that
  // mark is kept, so the next click adds to it: 1 + 1 = 2.
  dialog->btnWatchAdsHP->click();
  dialog->btnBack->click();
  engine_->step();
  dialogs->ShowDialogue(DialogueID::dialogue_booster);
  engine_->step();
  EXPECT_EQ(Label(dialog->txtButtonWatchAdsHP.get()), "USE");
  dialog->btnWatchAdsHP->click();
  EXPECT_EQ(users->profiles.mSelectedItem.CountItem("hitpoint"), 2) << "a second mark";
}

TEST_F(BoosterDialogTest, FightRunsTheRegisteredStartOnceAndBackRunsNothing) {
  Start(AdBehaviour::hasVideo);
  int started = 0;
  dialogs->CallBack([&] { ++started; });
  dialog->btnBack->click();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(dialogs->TopDialogue(), nullptr);
  // No callback is registered again before this second showing, so Back must have left the first
  // one in place for FIGHT to run.
  dialogs->ShowDialogue(DialogueID::dialogue_booster);
  engine_->step();
  dialog->btnFight->click();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(dialogs->TopDialogue(), nullptr);
}

TEST(BoosterDialogOrder, WhatTheBoosterDialogOpensIsDrawnOverIt) {
  Engine engine;
  DialogueManager& dialogs = engine.scenes().activeScene().createObject("Services").addComponent<DialogueManager>();
  BuildDialogues(dialogs);
  auto order = [&](DialogueID id) {
    const GameObject* dialog = dialogs.FindDialogue(id);
    // A missing dialog yields -1. The first assertion then stops the test if the booster dialog is
    // absent, and an absent dialogue_ok fails too, since -1 is not above an order of 0 or more.
    return dialog ? dialog->getComponent<Canvas>()->sortingOrder : -1;
  };
  ASSERT_GE(order(DialogueID::dialogue_booster), 0);
  EXPECT_GT(order(DialogueID::dialogue_ok), order(DialogueID::dialogue_booster)) << "the no-connection message";
  // This dialog may be absent from the list, so its order is compared only when it was built.
  if (dialogs.FindDialogue(DialogueID::dialogue_watchads_shop)) {
    EXPECT_GT(order(DialogueID::dialogue_watchads_shop), order(DialogueID::dialogue_booster)) << "the video offer";
  }
}

}  // namespace
}  // namespace tempest
