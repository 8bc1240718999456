// Screens and dialogs as the managers keep them: drawn in the order of their lists
// (not the order they were shown in), dialogs over screens, screens told when they
// are shown, dialogs showing a title and a text and emptied when hidden.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/PresentationFixture.h"
#include "shell/DialogueManager.h"
#include "shell/UIDialogue.h"
#include "shell/UIManager.h"
#include "shell/UIScreen.h"

namespace tempest::testing {
namespace {

// A page that writes down every time it is shown.
class FakePage : public ComponentOf<FakePage, UIScreen> {
 public:
  std::vector<ScreenShown> shown;
  void OnShown(const ScreenShown& s) override { shown.push_back(s); }
};

class FakeDialogue : public ComponentOf<FakeDialogue, UIDialogue> {};

enum class Seen { red, blue, green, yellow, other };
// GoogleTest calls this to print a Seen in a failure message. The value indexes the names, so both
// lists must keep the same order.
void PrintTo(Seen s, std::ostream* out) {
  static constexpr const char* kNames[] = {"red", "blue", "green", "yellow", "other"};
  *out << kNames[static_cast<int>(s)];
}

// Sets up both managers on a fixture that can draw, so the tests can check stacking by the colour
// of a pixel as well as by state. Each canvas gets one plain colour, which makes the canvas on top
// at a point recognisable.
class ScreensAndDialoguesTest : public PresentationTest {
 protected:
  ScreensAndDialoguesTest() {
    GameObject& services = scene().createObject("Services");
    ui = &services.addComponent<UIManager>();
    dialogs = &services.addComponent<DialogueManager>();
  }

  // A root canvas filled with `color` (or a centred panel of `size`), with `T` on it.
  template <class T>
  T& Canvas(const std::string& name, Color color, Vec2 size = {0, 0}) {
    GameObject& root = ui::canvas(scene(), name);
    // A size of 0,0 means the whole canvas; any other size gives a panel in the middle.
    const ui::Place place = size == Vec2(0, 0) ? ui::Place::fill() : ui::Place::at({0.5f, 0.5f}, {0, 0}, size);
    ui::image(root, "bg", place, color);
    return root.addComponent<T>();
  }

  // Draws a fresh frame on each call, so it sees changes made just before. The pixel holds red in
  // bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xffff00 splits into 255, 255 and 0 and
  // counts as yellow. Mixed colours, such as the edge of a letter, fall through to other.
  Seen At(int x, int y) {
    render().drawFrame();
    const std::uint32_t p = render().frame().pixel(x, y);
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    if (r > 200 && g > 200 && b < 60) return Seen::yellow;
    if (r > 200 && g < 60 && b < 60) return Seen::red;
    if (b > 200 && r < 60 && g < 60) return Seen::blue;
    if (g > 200 && r < 60 && b < 60) return Seen::green;
    return Seen::other;
  }

  UIManager* ui = nullptr;
  DialogueManager* dialogs = nullptr;
};

TEST_F(ScreensAndDialoguesTest, ScreensDrawInListOrderAndHearWhenTheyAreShown) {
  // Built in one order, listed in the other: the list decides.
  FakePage& shop = Canvas<FakePage>("shop", Color::hex(0x0000ff));
  FakePage& home = Canvas<FakePage>("Home", Color::hex(0xff0000));
  // Home is added first and shop second, the reverse of how they were built; the drawing check
  // below depends on this order.
  ui->AddScreen(home.gameObject());
  ui->AddScreen(shop.gameObject());
  ASSERT_EQ(ui->screensCreated.size(), 2u);
  for (const Ref<GameObject>& s : ui->screensCreated) {
    EXPECT_FALSE(s->activeSelf()) << s->name() << ": created hidden";
    // Adding a screen also moves its canvas under the manager's object.
    EXPECT_EQ(s->parent(), &ui->gameObject());
  }
  EXPECT_EQ(ui->FindScreen(ButtonID::home), &home.gameObject()) << "names compare trimmed and upper-cased";
  EXPECT_EQ(ui->FindScreen(" SHOP "), &shop.gameObject());
  EXPECT_EQ(ui->FindScreen(ButtonID::luckyspin), nullptr);

  // The reason and the previous name are passed on to the page as given; the page records them,
  // and the checks compare both.
  UIScreen::Show(*ui->FindScreen(ButtonID::shop), {ScreenShown::By::opened, "home"});
  ASSERT_EQ(shop.shown.size(), 1u);
  EXPECT_EQ(shop.shown[0].by, ScreenShown::By::opened);
  EXPECT_EQ(shop.shown[0].previous, "home");
  EXPECT_TRUE(home.shown.empty());

  UIScreen::Show(*ui->FindScreen(ButtonID::home), {ScreenShown::By::opened, "shop"});
  EXPECT_EQ(At(640, 360), Seen::blue) << "shop is later in the list: over home, though home was shown last";

  // With shop out of the way home becomes visible, although its place in the list has not changed.
  shop.gameObject().setActive(false);
  UIScreen::Show(home.gameObject(), {ScreenShown::By::returned, "shop"});
  // The second entry comes from the second Show; hiding shop added nothing to home's record.
  ASSERT_EQ(home.shown.size(), 2u);
  EXPECT_EQ(home.shown[1].by, ScreenShown::By::returned);
  EXPECT_EQ(At(640, 360), Seen::red);
  EXPECT_EQ(shop.shown.size(), 1u) << "only the screen shown hears it";
}

TEST_F(ScreensAndDialoguesTest, DialoguesShowTheirTextsOverTheScreensInListOrder) {
  FakePage& screen = Canvas<FakePage>("home", Color::hex(0x0000ff));
  ui->AddScreen(screen.gameObject());
  // yes/no: a large green panel with a title and a text; ok: a small yellow one with a text only.
  FakeDialogue& yesNo = Canvas<FakeDialogue>("dialogue_yes_no", Color::hex(0x00ff00), {600, 400});
  yesNo.txtTitle = &ui::text(yesNo.gameObject(), "txtTitle", ui::Place::at({0.5f, 0.5f}, {0, 150}, {500, 50}), "");
  yesNo.txtContent = &ui::text(yesNo.gameObject(), "txtContent", ui::Place::at({0.5f, 0.5f}, {0, 0}, {500, 50}), "");
  FakeDialogue& ok = Canvas<FakeDialogue>("dialogue_ok", Color::hex(0xffff00), {200, 100});
  ok.txtContent = &ui::text(ok.gameObject(), "txtContent", ui::Place::at({0.5f, 0.5f}, {0, 0}, {180, 40}), "");
  // Yes/no comes before ok in the list, so ok is drawn over it wherever the two overlap.
  dialogs->AddDialogue(yesNo.gameObject());
  dialogs->AddDialogue(ok.gameObject());
  EXPECT_EQ(dialogs->FindDialogue(DialogueID::dialogue_ok), &ok.gameObject());
  EXPECT_EQ(dialogs->FindDialogue(DialogueID::dialogue_pause), nullptr);

  UIScreen::Show(screen.gameObject(), {});
  // The title is empty and ok has no title label, so only the content has a place to appear.
  const DescriptionInfo message("", "Not enough money!");
  UIDialogue::Show(*dialogs->FindDialogue(DialogueID::dialogue_ok), &message);
  const DescriptionInfo question("CONFIRM TO REFRESH", "Do you want to refresh now?");
  UIDialogue::Show(*dialogs->FindDialogue(DialogueID::dialogue_yes_no), &question);
  EXPECT_EQ(ok.txtContent->text, "Not enough money!");
  EXPECT_EQ(yesNo.txtTitle->text, "CONFIRM TO REFRESH");
  EXPECT_EQ(yesNo.txtContent->text, "Do you want to refresh now?");
  // Counted from a centre at 640,360, the ok panel covers y 310 to 410 and its text 340 to 380, so
  // this point meets plain yellow and no letters.
  EXPECT_EQ(At(640, 320), Seen::yellow) << "ok is later in the list: over yes/no, though shown first";
  // Inside the 600 by 400 panel but outside the small one. The point 40,40 below lies outside both
  // and shows the screen.
  EXPECT_EQ(At(400, 500), Seen::green) << "yes/no over the screen";
  EXPECT_EQ(At(40, 40), Seen::blue);

  // Deactivating the object is enough to empty the texts; the manager's HideDialogue is not
  // involved.
  yesNo.gameObject().setActive(false);
  EXPECT_EQ(yesNo.txtTitle->text, "") << "hidden, a dialog empties its texts";
  EXPECT_EQ(yesNo.txtContent->text, "");
  // Texts are passed by pointer, and null is allowed: the dialog opens with the labels left empty.
  UIDialogue::Show(yesNo.gameObject(), nullptr);
  EXPECT_EQ(yesNo.txtContent->text, "") << "opened without texts it shows none";
  EXPECT_EQ(ok.txtContent->text, "Not enough money!") << "the other dialog keeps its own";
}

TEST_F(ScreensAndDialoguesTest, ManagersFoundThroughTheRegistry) {
  // The fixture does no registering of its own: adding the two components is enough for these
  // static lookups to return them.
  EXPECT_EQ(CSingleTons::sUIManager(), ui);
  EXPECT_EQ(CSingleTons::sDialogueManager(), dialogs);
}

}  // namespace
}  // namespace tempest::testing
