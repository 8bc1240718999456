// Description buttons: the dialog they open and the description it shows, looked up
// again at every press for maps and modes.
#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "platform/ui/UiBuilder.h"
#include "profile/UserManager.h"
#include "shell/DialogButtonHandle.h"
#include "shell/DialogueManager.h"
#include "shell/UIDialogue.h"

namespace tempest::testing {
namespace {

// Presses description buttons and records what the opened dialog is handed. Handle() builds a
// button and lets it start, Press() clicks it, and the handle takes a description from the
// engine-wide list or from the one set on it. The dialog manager then opens the named dialog,
// whose ShownText keeps the title and content for the test, while Top() names the dialog on top.
class ShownText : public ComponentOf<ShownText, UIDialogue> {
 public:
  std::string title, content;
  void Display(const DescriptionInfo& info) override {
    title = info.title;
    content = info.content;
  }
};

DescriptionDetail Detail(ItemIDs id, const std::string& title) { return {id, {title, title + " text"}, {}}; }

class DialogButtonHandleTest : public EngineTest {
 protected:
  DialogButtonHandleTest() {
    GameObject& services = scene().createObject("Services");
    dialogs = &services.addComponent<DialogueManager>();
    users = &services.addComponent<UserManager>();
    for (DialogueID id : {DialogueID::warning, DialogueID::dialogue_confirm}) {
      GameObject& d = ui::canvas(scene(), std::string(enumName(id)));
      // Index 0 holds the warning and index 1 the confirm dialog; the tests read shown[1] on that
      // basis.
      shown[id == DialogueID::warning ? 0 : 1] = &d.addComponent<ShownText>();
      dialogs->AddDialogue(d);
    }
    items.Add(Detail(ItemIDs::mapDunmere, "DUNMERE"));
    items.Add(Detail(ItemIDs::mapVellis, "VELLIS"));
    // Shares its id with the entry before it, so a lookup that took the last match would show this
    // title instead of VELLIS.
    items.Add(Detail(ItemIDs::mapVellis, "SECOND VELLIS"));
    // The function hands out a pointer to the fixture's own list, which must live as long as a
    // press can still look something up.
    engine().state<ItemDescriptions>().list = [this] { return &items; };
  }

  // A started description button.
  DialogButtonHandle& Handle(DialogueID dialog, ItemIDs item, bool waitingRoom = false) {
    Button& b = ui::button(ui::canvas(scene(), "screen"), "btnInfo", ui::Place::fill(), "?");
    auto& handle = b.gameObject().addComponent<DialogButtonHandle>();
    handle.dialogName = dialog;
    handle.mapSelected = item;
    handle.isWaitingRoom = waitingRoom;
    // The fields have to be set before this step, because the handle starts in it: one with no
    // dialog name opens the warning right here.
    engine().step();
    return handle;
  }
  void Press(DialogButtonHandle& h) {
    h.mButton->click();
    engine().step();
  }
  std::string Top() const {
    const GameObject* top = dialogs->TopDialogue();
    return top ? top->name() : "none";
  }

  DialogueManager* dialogs = nullptr;
  UserManager* users = nullptr;
  ShownText* shown[2] = {};
  Description items;
};

TEST_F(DialogButtonHandleTest, MapsAreLookedUpAndOtherItemsKeepTheirOwnDescription) {
  DialogButtonHandle& map = Handle(DialogueID::dialogue_confirm, ItemIDs::mapVellis);
  map.SetDescription(Detail(ItemIDs::mapVellis, "SET BY HAND"));
  Press(map);
  EXPECT_EQ(Top(), "dialogue_confirm");
  EXPECT_EQ(shown[1]->title, "VELLIS") << "looked up by id (the first entry), not the one set";
  // Closed before the next press, since the manager does not open the last opened dialog again and
  // the old title would stay.
  dialogs->HideDialogue();

  DialogButtonHandle& item = Handle(DialogueID::dialogue_confirm, ItemIDs::shield);
  item.SetDescription(Detail(ItemIDs::shield, "SHIELD"));
  Press(item);
  EXPECT_EQ(shown[1]->title, "SHIELD");
  EXPECT_EQ(shown[1]->content, "SHIELD text");
}

TEST_F(DialogButtonHandleTest, TheWaitingRoomDescribesTheProfilesMap) {
  DialogButtonHandle& room = Handle(DialogueID::dialogue_confirm, ItemIDs::mapDunmere, true);
  // The button was made for mapDunmere. The profile's 2 corresponds to mapVellis, and the press
  // writes that into mapSelected, so the lookup finds VELLIS.
  users->profiles.mMapSelected = 2;
  Press(room);
  EXPECT_EQ(room.mapSelected, ItemIDs::mapVellis);
  EXPECT_EQ(shown[1]->title, "VELLIS");
}

TEST_F(DialogButtonHandleTest, NoDescriptionOrNoDialogOpensTheWarning) {
  // This id is not in the list and no description was set on the handle, so both sources come up
  // empty.
  DialogButtonHandle& bare = Handle(DialogueID::dialogue_confirm, ItemIDs::nitro);
  Press(bare);
  EXPECT_EQ(Top(), "warning") << "nothing to describe";
  dialogs->HideDialogue();

  DialogButtonHandle& unnamed = Handle(DialogueID::none, ItemIDs::nitro);
  EXPECT_EQ(Top(), "warning") << "opened when it starts";
  dialogs->HideDialogue();
  Press(unnamed);
  EXPECT_EQ(Top(), "none") << "and the button does nothing";
}

}  // namespace
}  // namespace tempest::testing
