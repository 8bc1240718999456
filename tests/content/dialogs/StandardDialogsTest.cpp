// The standard dialogs as a player meets them: opened by id over the screens, their
// buttons pressed by short path, the confirm actions run once and in the right order
// against the close, stacked dialogs closed top first, and the entrance animation
// never in the way of a press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/dialogs/DialogueList.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ObjectLookup.h"
#include "platform/ui/PresentationFixture.h"
#include "shell/DialogueManager.h"
#include "shell/Dialogue_WatchAds_LuckySpin.h"
#include "shell/UIDialogue.h"

namespace tempest::testing {
namespace {

// Builds the full set of dialogs on one manager and records, for each confirm action, which dialog
// was on top when it ran. The size of a record therefore tells how often the action ran, and its
// content tells whether that was before or after the close.
class StandardDialogsTest : public PresentationTest {
 protected:
  StandardDialogsTest() {
    installTweens(engine());
    dialogs = &scene().createObject("Services").addComponent<DialogueManager>();
    BuildDialogues(*dialogs);
    // Short paths such as "dialogue_ok/btnOK" are looked up under this root, so tests need not
    // spell out "Services/".
    engine().state<ObjectLookupRoots>().roots = {"Services"};
    engine().step();  // the dialogs start and attach their buttons
    // Open() is evaluated when the action runs, not here: an action that runs after the last
    // dialog has closed records "none".
    dialogs->CallBack([this] { main.push_back(Open()); });
    dialogs->CallBack2([this] { sub.push_back(Open()); });
  }

  // The top dialog's name, "none" without one.
  std::string Open() const {
    const GameObject* top = dialogs->TopDialogue();
    return top ? top->name() : "none";
  }
  void Click(const std::string& path) {
    std::string why;
    // A failed assertion leaves only this helper, not the calling test, so the caller's own
    // expectations still run.
    ASSERT_TRUE(input().click(path, &why)) << why;
    // Frames for the press to take effect before the caller looks at the result.
    engine().stepFrames(2);
  }

  DialogueManager* dialogs = nullptr;
  // What the top dialog was when each confirm action ran.
  std::vector<std::string> main, sub;
};

// Every row starts and must end with no dialog open, so one manager serves the whole table.
TEST_F(StandardDialogsTest, EachButtonClosesAndConfirmsInItsOrder) {
  struct Case {
    DialogueID id;
    const char* button;
    int mainRuns, subRuns;
    // Only meaningful where a run count is above 0; in the other rows both records stay empty and
    // the loops over them check nothing.
    bool confirmBeforeClose;  // the action runs while the dialog is still open
  };
  // The first row expects main to be {"dialogue_yes_no"}, confirmed while open. The claimreward
  // row expects {"none"}, confirmed after the close. The shop's btnWatch is the one row that uses
  // the second action.
  const Case cases[] = {
      {DialogueID::dialogue_yes_no, "btnOK", 1, 0, true},
      {DialogueID::dialogue_yes_no, "btnCancel", 0, 0, false},
      {DialogueID::dialogue_yes_no, "btnPanel", 0, 0, false},
      {DialogueID::dialogue_confirm, "btnOK", 0, 0, false},
      {DialogueID::dialogue_confirm, "btnPanel", 0, 0, false},
      {DialogueID::dialogue_quitgame, "btnOK", 1, 0, true},
      {DialogueID::dialogue_quitgame, "btnCancel", 0, 0, false},
      {DialogueID::dialogue_ok, "btnOK", 0, 0, false},
      {DialogueID::warning, "btnOK", 0, 0, false},
      {DialogueID::dialogue_claimreward, "btnOK", 1, 0, false},
      {DialogueID::dialogue_gospin, "btnSpin", 1, 0, false},
      {DialogueID::dialogue_gospin, "btnBack", 0, 0, false},
      {DialogueID::dialogue_warningzenipack, "btnCancel", 0, 0, false},
      {DialogueID::dialogue_warningzenipack, "btnClose", 0, 0, false},
      {DialogueID::dialogue_warningdiamondpack, "btnCancel", 0, 0, false},
      {DialogueID::dialogue_warningdiamondpack, "btnClose", 0, 0, false},
      {DialogueID::dialogue_watchAds_luckyspin, "btnClaim", 1, 0, false},
      {DialogueID::dialogue_watchads_shop, "btnWatch", 0, 1, true},
      {DialogueID::dialogue_watchads_shop, "btnBack", 0, 0, false},
      {DialogueID::dialogue_selectavatar, "btnOK", 0, 0, false},
  };
  for (const Case& c : cases) {
    // The enum's name is also the name of the dialog's object, so it serves for the comparison
    // with Open() and as the start of the button's path.
    const std::string name(enumName(c.id));
    SCOPED_TRACE(name + "/" + c.button);
    // The records outlive a row, so without clearing, the counts would add up over the table.
    main.clear();
    sub.clear();
    dialogs->ShowDialogue(c.id, DescriptionInfo("A TITLE", "some text"));
    engine().step();
    // Stops the whole test, since a dialog that did not open would make the later rows misleading.
    ASSERT_EQ(Open(), name);
    Click(name + "/" + c.button);
    EXPECT_EQ(Open(), "none") << "closed";
    EXPECT_EQ(main.size(), static_cast<std::size_t>(c.mainRuns));
    EXPECT_EQ(sub.size(), static_cast<std::size_t>(c.subRuns));
    const std::string during = c.confirmBeforeClose ? name : "none";
    for (const std::string& seen : main) EXPECT_EQ(seen, during);
    for (const std::string& seen : sub) EXPECT_EQ(seen, during);
  }
}

// Goes through two stacks: one closed by its own buttons, then one where the confirm action closes
// a dialog as well.
TEST_F(StandardDialogsTest, StackedDialogsCloseTopFirstAndShowTheirOwnTexts) {
  dialogs->ShowDialogue(DialogueID::dialogue_yes_no, DescriptionInfo("CONFIRM TO REFRESH", "Do you want to refresh now?"));
  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "first"));
  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "second"));  // the last opened: ignored
  engine().step();
  // Three calls leave two entries, and the text below is still "first", so the repeated call
  // neither stacked the dialog nor rewrote it.
  EXPECT_EQ(dialogs->dialoguesQueue.size(), 2u);
  EXPECT_EQ(findObject("dialogue_ok/txtContent")->getComponent<Text>()->text, "first");
  EXPECT_EQ(findObject("dialogue_yes_no/txtTitle")->getComponent<Text>()->text, "CONFIRM TO REFRESH");

  Click("dialogue_ok/btnOK");
  EXPECT_EQ(Open(), "dialogue_yes_no") << "only the top one closed";
  // Empty although dialogue_yes_no is still open, so this field does not tell which dialog is on
  // top; TopDialogue() does.
  EXPECT_TRUE(dialogs->currentDialogue.empty());
  EXPECT_EQ(findObject("dialogue_ok/txtContent")->getComponent<Text>()->text, "") << "emptied when hidden";
  EXPECT_TRUE(isShown(*findObject("dialogue_yes_no/btnOK")));

  // A question confirms once; an action that closes a dialog itself makes two
  // closes, the second taking the next dialog below.
  Click("dialogue_yes_no/btnCancel");
  ASSERT_EQ(Open(), "none");
  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "below"));
  dialogs->ShowDialogue(DialogueID::dialogue_yes_no, DescriptionInfo("AGAIN", "on top"));
  int runs = 0;
  // This question confirms before it closes. With two dialogs open, the action's HideDialogue
  // takes dialogue_yes_no, then the button's own close takes dialogue_ok, which leaves none after
  // a single run.
  dialogs->CallBack([&] {
    ++runs;
    dialogs->HideDialogue();
  });
  engine().step();
  Click("dialogue_yes_no/btnOK");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Open(), "none") << "the question's own close took the message below it";
}

// The quit dialog is left open on purpose, so that the second half can show that a failed request
// does not disturb it.
TEST_F(StandardDialogsTest, TheQuitQuestionShowsOnlyItsTextAndAnIdWithoutADialogOnlyLogs) {
  dialogs->ShowDialogue(DialogueID::dialogue_quitgame,
                        DescriptionInfo("QUIT THE APPLICATION", "DO YOU WANT TO QUIT THE APPLICATION?"));
  engine().step();
  EXPECT_EQ(findObject("dialogue_quitgame/txtContent")->getComponent<Text>()->text,
            "DO YOU WANT TO QUIT THE APPLICATION?");
  EXPECT_EQ(findObject("dialogue_quitgame/txtTitle", nullptr), nullptr) << "no title line";

  // Created after the first dialog was shown, so it holds only lines logged from here on.
  LogCapture log;
  dialogs->ShowDialogue(DialogueID::dialogue_achievements);  // never built: scene data lacks it
  engine().step();
  EXPECT_TRUE(log.contains("no dialog dialogue_achievements"));
  EXPECT_EQ(Open(), "dialogue_quitgame") << "nothing opened, nothing closed";
}

// Covers the entrance from two sides: a press before it has finished, and its progress while game
// time stands still.
TEST_F(StandardDialogsTest, TheEntranceNeverHoldsAPress) {
  dialogs->ShowDialogue(DialogueID::dialogue_yes_no, DescriptionInfo("Q", "?"));
  engine().step();
  const CanvasGroup* fade = findObject("Services/dialogue_yes_no")->getComponent<CanvasGroup>();
  ASSERT_NE(fade, nullptr);
  // Must be checked before the click, as it proves that the press below lands during the fade.
  EXPECT_LT(fade->alpha, 1.0f) << "still coming in";
  Click("dialogue_yes_no/btnOK");
  EXPECT_EQ(main.size(), 1u) << "pressed while coming in";

  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "paused"));
  // Set before the dialog's first frame, so the whole entrance runs at time scale 0. Reaching full
  // alpha and scale within 0.25 s is possible only if it does not follow scaled time.
  engine().time().setTimeScale(0);  // a dialog over a paused fight still comes in
  engine().stepSeconds(0.25);
  EXPECT_EQ(findObject("Services/dialogue_ok")->getComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(findObject("dialogue_ok/Panel")->transform().localScale().x, 1.0f);
}

// Plays the video offer by hand, from the request to the reward message, then checks the back
// action on the plain reward dialog.
TEST_F(StandardDialogsTest, AWatchedVideoDoublesClosesAndPaysOnceAndBackClaims) {
  auto* offer = findObject("Services/dialogue_watchAds_luckyspin")->getComponent<Dialogue_WatchAds_LuckySpin>();
  ASSERT_NE(offer, nullptr);
  int asked = 0, doubled = 0;
  // Takes the place of a video player and only counts the request, so the reward cannot arrive
  // until the test sends the message itself.
  offer->requestVideo = [&](GameObject& screen) {
    ++asked;
    EXPECT_EQ(&screen, &offer->gameObject()) << "the offer itself receives the reward";
  };
  offer->SetDoubled = [&] { ++doubled; };
  dialogs->ShowDialogue(DialogueID::dialogue_watchAds_luckyspin, DescriptionInfo("", "Watch ads to x2 your reward (50 Zeni)!!"));
  engine().step();
  Click("dialogue_watchAds_luckyspin/btnWatch");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Open(), "dialogue_watchAds_luckyspin") << "waiting for the video";
  // No frame is stepped after the message, so doubling, closing and paying must all have happened
  // by the time it returns.
  offer->gameObject().sendMessage("VideoWatches");
  EXPECT_EQ(doubled, 1);
  // One comparison checks both points: a second payment would add an entry, and paying before the
  // close would record the offer's name.
  EXPECT_EQ(main, std::vector<std::string>{"none"}) << "paid once, after closing";

  // Drops the entry left by the video offer, so the last check counts only the claim made through
  // back.
  main.clear();
  dialogs->ShowDialogue(DialogueID::dialogue_claimreward, DescriptionInfo("", "100 Zeni"));
  // Called directly, with no frame since the dialog was shown, so the claim must not depend on the
  // entrance or on a later update.
  UIDialogue::Back(*dialogs->TopDialogue());
  EXPECT_EQ(main, std::vector<std::string>{"none"}) << "back claims the reward too";
}

}  // namespace
}  // namespace tempest::testing
