// The shown stack of screens, the dialogs' stack and confirm actions, and the
// application root's start-up chain and back action, on bare canvases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/time/Time.h"
#include "platform/ui/UiBuilder.h"
#include "shell/DialogueManager.h"
#include "shell/Ref_GameObjects.h"
#include "shell/UIDialogue.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

// Drives screen and dialog navigation and the start-up chain through their public calls and reads
// back names, active flags and texts. NextScreen pushes onto the screen stack and BackToPrevious
// pops it, while the dialog manager keeps a stack of its own. In the chain the root makes one
// member at a time and waits for its report before the next; after the last it loads the home
// scene and counts as complete.
class PlainDialogue : public ComponentOf<PlainDialogue, UIDialogue> {};

class NavigationTest : public testing::EngineTest {
 protected:
  NavigationTest() {
    GameObject& services = scene().createObject("Services");
    ui = &services.addComponent<UIManager>();
    dialogs = &services.addComponent<DialogueManager>();
    for (const char* name : {"home", "selectmode", "loading", "gameplay"}) ui->AddScreen(ui::canvas(scene(), name));
    for (const char* name : {"dialogue_yes_no", " DIALOGUE_OK "}) {
      GameObject& d = ui::canvas(scene(), name);
      // txtTitle stays unset, so these dialogs show only the content, even when a title such as
      // "T" is handed over.
      d.addComponent<PlainDialogue>().txtContent = &ui::text(d, "txtContent", ui::Place::fill(), "");
      dialogs->AddDialogue(d);
    }
    engine().stepFrames(1);
  }
  // Lists the names from the bottom of the stack to the top.
  std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>& s : ui->screensQueue.mList) names.push_back(s->name());
    return names;
  }
  // The id must belong to one of the four screens added above: FindScreen gives null for others
  // and the result is used unchecked.
  bool Shown(ButtonID id) const { return ui->FindScreen(id)->activeSelf(); }
  std::string Content(DialogueID id) const {
    return dialogs->FindDialogue(id)->getComponent<UIDialogue>()->txtContent->text;
  }

  UIManager* ui = nullptr;
  DialogueManager* dialogs = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(NavigationTest, ShowingStacksGoingBackHidesOneAndNeverTheBottom) {
  ui->NextScreen(ButtonID::home);
  ui->NextScreen(ButtonID::selectmode);
  EXPECT_EQ(Stack(), (Names{"home", "selectmode"}));
  EXPECT_TRUE(Shown(ButtonID::home)) << "showing does not hide the screens below";

  ui->NextScreen(ButtonID::home);  // already in the stack: it keeps its place
  EXPECT_EQ(Stack(), (Names{"home", "selectmode"}));
  // Current screen and top of the stack differ from here on: home is current but lies at the
  // bottom, with selectmode above it.
  EXPECT_EQ(ui->currentScreen, "home");
  EXPECT_EQ(ui->lastScreen, "selectmode");

  ui->NextScreen(ButtonID::home);  // the current screen: only lastScreen changes
  EXPECT_EQ(ui->lastScreen, "home");

  ui->BackToPrevious();  // the top goes, whatever the current screen is
  EXPECT_EQ(Stack(), (Names{"home"}));
  EXPECT_FALSE(Shown(ButtonID::selectmode));
  EXPECT_TRUE(ui->CompareToCurrent(ButtonID::home));

  ui->BackToPrevious();
  ui->HideLoadingScreen();
  EXPECT_EQ(Stack(), (Names{"home"})) << "the last screen stays";
  EXPECT_TRUE(Shown(ButtonID::home));
}

TEST_F(NavigationTest, AnIdWithoutAScreenIsLoggedAndShowsNothing) {
  testing::LogCapture log;
  ui->NextScreen(ButtonID::home);
  ui->NextScreen(ButtonID::shop);
  EXPECT_TRUE(log.contains("Some Error...."));
  // The name is recorded even though no screen was found, so currentScreen can hold a name that is
  // not in the stack.
  EXPECT_EQ(ui->currentScreen, "shop");
  EXPECT_EQ(Stack(), (Names{"home"}));
}

TEST_F(NavigationTest, AFightHidesTheStackAndLeavingItShowsItAgainOneBack) {
  ui->NextScreen(ButtonID::home);
  ui->NextScreen(ButtonID::selectmode);
  // Takes selectmode off, pushes loading and hides home, which keeps its place in the stack for
  // the way back.
  ui->LoadGameSceneModeNotTournament();  // the screen that asked for the fight goes
  EXPECT_EQ(Stack(), (Names{"home", "loading"}));
  EXPECT_FALSE(Shown(ButtonID::home));
  EXPECT_TRUE(Shown(ButtonID::loading));
  // Pops loading before gameplay is pushed, so that leaving the fight has only gameplay to take
  // off to reach home.
  ui->HideLoadingScreen();
  ui->NextScreen(ButtonID::gameplay);
  EXPECT_EQ(Stack(), (Names{"home", "gameplay"}));
  ui->LoadMainMenuScene();
  EXPECT_EQ(Stack(), (Names{"home"}));
  EXPECT_TRUE(Shown(ButtonID::home));
  EXPECT_EQ(ui->currentScreen, "home");
}

TEST_F(NavigationTest, DialogsStackAndCloseTopFirst) {
  dialogs->ShowDialogue(DialogueID::dialogue_yes_no, DescriptionInfo("T", "first"));
  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "on top"));
  EXPECT_EQ(Content(DialogueID::dialogue_ok), "on top") << "a name in capitals with blanks serves the id";
  dialogs->ShowDialogue(DialogueID::dialogue_ok, DescriptionInfo("", "again"));
  EXPECT_EQ(Content(DialogueID::dialogue_ok), "on top") << "the last opened is not opened again";

  // Hides the top dialog only. The one below stays open, yet currentDialogue becomes empty and
  // does not fall back to its name.
  dialogs->HideDialogue();
  EXPECT_FALSE(dialogs->FindDialogue(DialogueID::dialogue_ok)->activeSelf());
  EXPECT_EQ(Content(DialogueID::dialogue_ok), "") << "emptied when hidden";
  EXPECT_TRUE(dialogs->FindDialogue(DialogueID::dialogue_yes_no)->activeSelf());
  EXPECT_EQ(dialogs->currentDialogue, "");
  dialogs->HideDialogue();
  dialogs->HideDialogue();  // none shown: only empties the name
  EXPECT_EQ(dialogs->dialoguesQueue.size(), 0u);
}

TEST_F(NavigationTest, ConfirmActionsStayUntilReplaced) {
  int main = 0, sub = 0;
  // The two actions sit in separate slots: running one leaves the other's count alone, and running
  // does not clear it, so two calls make main 2.
  dialogs->CallBack([&] { ++main; });
  dialogs->CallBack2([&] { ++sub; });
  dialogs->DoCallBack();
  dialogs->DoCallBack();
  dialogs->DoCallBack2();
  EXPECT_EQ(main, 2);
  EXPECT_EQ(sub, 1);
  // An empty function replaces the registered one, which is how an action is taken away.
  dialogs->CallBack({});
  dialogs->DoCallBack();  // nothing registered: nothing runs
  EXPECT_EQ(main, 2);
}

// A start-up member that reports when it starts, writing down the frame.
class Member : public ComponentOf<Member, CSingleTons> {
 public:
  // Points to the fixture's vector. It must be set between adding the component and its Start,
  // which uses it unchecked.
  std::vector<std::int64_t>* starts = nullptr;
  void Start() override {
    // Writes the frame down before reporting, because the report is what lets the chain go on to
    // the next member.
    starts->push_back(Time::frameCount());
    reportStartupComplete(gameObject());
  }
};

class StartupChainTest : public testing::EngineTest {
 protected:
  StartupChainTest() {
    // The chain ends by loading the home scene, so an empty one has to be registered for
    // isComplete to become true.
    engine().scenes().registerScene(GameScenes::home, "home", [](Scene&) {});
    root = &scene().createObject("Ref_GameObjects").addComponent<Ref_GameObjects>();
    // Each entry pairs a name with a function that fills the object made for it; that object is
    // found under the root by the same name.
    for (const char* name : {"First", "Second", "Third"})
      root->mMethods.push_back({name, [this](GameObject& o) { o.addComponent<Member>().starts = &starts; }});
  }
  Ref_GameObjects* root = nullptr;
  std::vector<std::int64_t> starts;
};

TEST_F(StartupChainTest, MembersAreMadeOneAFrameEachAfterTheOneBeforeReported) {
  testing::LogCapture log;
  engine().stepFrames(1);
  EXPECT_EQ(root->completedMethod, 1);
  engine().stepFrames(10);
  // Asserted first, since the comparisons below index three entries. Strictly rising frames mean
  // that no two members started in the same one.
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_LT(starts[0], starts[1]);
  EXPECT_LT(starts[1], starts[2]);
  for (const char* name : {"First", "Second", "Third"}) EXPECT_NE(root->gameObject().find(name), nullptr) << name;
  std::vector<std::string> chain;
  // Keeps only the chain's own messages, so other log lines cannot upset the exact comparison.
  for (const std::string& line : log.lines())
    if (line.find("completedMethod") != std::string::npos || line.find("Complete All") != std::string::npos)
      chain.push_back(line);
  EXPECT_EQ(chain, (Names{"completedMethod: 1", "completedMethod: 2", "completedMethod: 3", "Complete All "}));
  EXPECT_TRUE(root->isComplete) << "once the home scene is loaded";
}

TEST_F(StartupChainTest, BackDuringTheChainDoesNothing) {
  // As a fourth entry it is reached after three reports, and the root then waits for good, which
  // keeps the start-up unfinished for the back action.
  root->mMethods.push_back({"Silent", [](GameObject&) {}});  // never reports: the chain stops there
  engine().stepFrames(10);
  root->OnBackPressed();
  EXPECT_FALSE(root->isComplete);
  EXPECT_FALSE(root->isRequestQuit);
  EXPECT_FALSE(engine().quitRequested());
}

}  // namespace
}  // namespace tempest
