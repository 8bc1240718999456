// The game's lists of screens and dialogs: built in list order under their managers,
// hidden, named by their ids.
#include <gtest/gtest.h>

#include <set>

#include "common/EngineFixture.h"
#include "content/dialogs/DialogueList.h"
#include "content/screens/ScreenList.h"
#include "match/GamePlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

class ScreenListTest : public testing::EngineTest {};

TEST_F(ScreenListTest, EveryScreenIsBuiltHiddenUnderTheManagerInListOrder) {
  UIManager& ui = scene().createObject("Services").addComponent<UIManager>();
  BuildScreens(ui);
  const auto list = ScreenList();
  // Has to stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(ui.screensCreated.size(), list.size());
  std::set<ButtonID> ids;
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(std::string(enumName(list[i].id)));
    EXPECT_TRUE(ids.insert(list[i].id).second) << "listed once";
    GameObject* screen = ui.FindScreen(list[i].id);
    // Compares addresses, so the lookup by id and the place in the list must lead to the same
    // object.
    ASSERT_EQ(screen, ui.screensCreated[i].get());
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(screen->parent(), &ui.gameObject());
    // Each screen is drawn over the ones listed before it: the third, with i = 2, gets the first
    // order plus 2.
    EXPECT_EQ(screen->getComponent<Canvas>()->sortingOrder, UIManager::kFirstSortingOrder + static_cast<int>(i));
  }
  ASSERT_NE(ui.FindScreen(ButtonID::gameplay), nullptr);
  EXPECT_NE(ui.FindScreen(ButtonID::gameplay)->getComponent<GamePlay>(), nullptr) << "the battle HUD";
}

// Gives every canvas the same name, so the names checked below can only come from BuildDialogues.
GameObject& Panel(Scene& scene) { return ui::canvas(scene, "any name"); }

TEST_F(ScreenListTest, DialoguesAreNamedByTheirIdsInListOrder) {
  DialogueManager& dialogs = scene().createObject("Services").addComponent<DialogueManager>();
  const DialogueEntry list[] = {{DialogueID::dialogue_yes_no, &Panel}, {DialogueID::dialogue_ok, &Panel}};
  BuildDialogues(dialogs, list);
  ASSERT_EQ(dialogs.createdDialogues.size(), 2u);
  EXPECT_EQ(dialogs.createdDialogues[0]->name(), "dialogue_yes_no");
  EXPECT_EQ(dialogs.createdDialogues[1]->name(), "dialogue_ok");
  EXPECT_LT(dialogs.createdDialogues[0]->getComponent<Canvas>()->sortingOrder,
            dialogs.createdDialogues[1]->getComponent<Canvas>()->sortingOrder);
  // The last screen's order is the first order plus the list size minus 1. The first dialog order
  // must exceed even the sum without that minus 1, so adding screens can break this check.
  EXPECT_GT(DialogueManager::kFirstSortingOrder, UIManager::kFirstSortingOrder + static_cast<int>(ScreenList().size()))
      << "every dialog over every screen";
}

}  // namespace
}  // namespace tempest
