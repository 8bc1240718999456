/*
 * Assembles the booster dialog as a tree of widgets and connects it to the Dialogue_Booster
 * component on its root. One helper builds a column from a small description and returns pointers
 * to the parts the component needs; the builder then copies these into the component's separate
 * fields for each booster. No profile data is read here: the counts start at x0 and the watch
 * buttons without a label.
 */
#include "content/screens/BoosterDialog.h"

#include <string>

#include "content/kit/MenuKit.h"
#include "modes/Dialogue_Booster.h"
#include "platform/core/GameObject.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// The three rectangles overlap so that no gap opens between them: the main block spans y -0.5 to
// 0.45, the band starts at 0.25 and the lowest piece ends at -0.43.
std::vector<Shape> fistIcon() {
  const Stroke line{Color::hex(0x3a0a0a), 0.09f};
  return {Shape::glow({0, 0}, {1, 1}, Color::hex(0xff5a3a, 0.5f)),
          Shape::rect({-0.55f, -0.5f, 1.1f, 0.95f}, Color::hex(0xff7a4a), line, 0.28f),
          Shape::rect({-0.55f, 0.25f, 1.1f, 0.36f}, Color::hex(0xffa07a), line, 0.16f),
          Shape::rect({-0.35f, -0.85f, 0.7f, 0.42f}, Color::hex(0xd84a2a), line, 0.1f)};
}

// The circles reach x = ±0.73 and the triangle's upper corners sit at ±0.72, so the round sides
// run into the point with hardly a step.
std::vector<Shape> heartIcon() {
  const Stroke line{Color::hex(0x0b3a1a), 0.09f};
  return {Shape::glow({0, 0}, {1, 1}, Color::hex(0x4fdc7a, 0.5f)),
          Shape::circle({-0.33f, 0.22f}, 0.4f, Color::hex(0x4fdc7a), line),
          Shape::circle({0.33f, 0.22f}, 0.4f, Color::hex(0x4fdc7a), line),
          Shape::polygon({{-0.72f, 0.08f}, {0.72f, 0.08f}, {0, -0.8f}}, Color::hex(0x4fdc7a), line),
          Shape::circle({-0.42f, 0.34f}, 0.12f, Color::hex(0xc8ffd8))};
}

std::vector<Shape> kiIcon() {
  const Stroke line{Color::hex(0x0b2a4a), 0.08f};
  return {Shape::glow({0, 0}, {1, 1}, Color::hex(0x5ad8ff, 0.55f)),
          Shape::circle({0, 0}, 0.62f, Color::hex(0x5ad8ff), line),
          Shape::circle({0, 0}, 0.36f, Color::hex(0xe8fbff)),
          Shape::polygon({{-0.12f, 0.5f}, {0.22f, 0.08f}, {0.02f, 0.04f}, {0.14f, -0.5f}, {-0.22f, -0.06f},
                          {-0.02f, -0.02f}},
                         Color::hex(0xffd45a), Stroke{Color::hex(0x5a3a06), 0.05f})};
}

std::vector<Shape> videoIcon() {
  return {Shape::rect({-0.9f, -0.65f, 1.8f, 1.3f}, Color::hex(0xff4a5a), Stroke{Color::hex(0x3a0a14), 0.12f}, 0.3f),
          Shape::polygon({{-0.25f, 0.35f}, {0.4f, 0}, {-0.25f, -0.35f}}, Color::white())};
}

// The icon is held as a function, so the shapes are made only when column() calls it.
struct Column {
  const char* key;  // widget name part
  const char* name;
  std::vector<Shape> (*icon)();
  Color accent;
};

struct ColumnWidgets {
  Button* button;
  Text* label;
  Text* count;
  GameObject* video;
};

// Here x is the column's centre, measured from the panel's centre. Icon and txtName are named
// alike in each column, so a search by name from the panel cannot tell the columns apart; the
// other widgets carry the key, as in btnWatchAdsDame.
ColumnWidgets column(GameObject& panel, const Column& c, float x) {
  Image& box = menu::panel(panel, std::string("Booster") + c.key, Place::at({0.5f, 0.5f}, {x, 14}, {270, 320}));
  box.color = Color::hex(0x120c30, 0.95f);
  box.outline = {c.accent.withAlpha(0.8f), 3};
  GameObject& b = box.gameObject();
  ui::widget(b, "Icon", Place::at({0.5f, 1}, {0, -72}, {104, 104})).addComponent<ShapeGraphic>(c.icon());
  Text& name = ui::text(b, "txtName", Place::at({0.5f, 1}, {0, -150}, {240, 40}), c.name, 30, c.accent);
  name.outlineWidth = 2;
  Text& count = ui::text(b, std::string("txtItem") + c.key + "Remain", Place::at({0.5f, 1}, {0, -190}, {200, 34}), "x0",
                         26, kBody);
  ui::ButtonStyle s;
  s.labelSize = 24;
  s.cornerRadius = 18;
  Button& button = ui::button(b, std::string("btnWatchAds") + c.key, Place::at({0.5f, 0}, {0, 54}, {236, 88}), "", s);
  // This relies on the button having a child called Text even when its label is empty. It must run
  // before the rename below, after which that name no longer finds the label.
  Text* label = button.gameObject().find("Text")->getComponent<Text>();
  label->gameObject().setName(std::string("txtButtonWatchAds") + c.key);
  label->wrap = true;
  GameObject& video = ui::widget(button.gameObject(), "video", Place::at({0, 1}, {6, -6}, {44, 34}));
  video.addComponent<ShapeGraphic>(videoIcon());
  return {&button, label, &count, &video};
}

}  // namespace

GameObject& BuildBoosterDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_booster", {960, 560});
  // The canvas must already hold a child named Panel, since the whole dialog is hung on it.
  GameObject& panel = *root.find("Panel");
  Text& heading = ui::text(panel, "txtHeading", Place::at({0.5f, 1}, {0, -48}, {600, 60}), "BOOSTERS", 44, kTitle);
  heading.outlineWidth = 3;
  auto& dialog = root.addComponent<Dialogue_Booster>();
  const Column columns[] = {
      {"Dame", "+30% DMG", &fistIcon, Color::hex(0xff8a6a)},
      {"HP", "+50% HP", &heartIcon, Color::hex(0x6ae89a)},
      {"Ki", "FULL KI", &kiIcon, Color::hex(0x7fe6ff)},
  };
  // Columns 270 wide at steps of 296 leave gaps of 26, and the outer edges at ±431 stay inside the
  // panel's ±480.
  const ColumnWidgets dame = column(panel, columns[0], -296);
  const ColumnWidgets hp = column(panel, columns[1], 0);
  const ColumnWidgets ki = column(panel, columns[2], 296);
  dialog.btnWatchAdsDame = dame.button;
  dialog.txtButtonWatchAdsDame = dame.label;
  dialog.txtItemDameRemain = dame.count;
  dialog.videoDame = dame.video;
  dialog.btnWatchAdsHP = hp.button;
  dialog.txtButtonWatchAdsHP = hp.label;
  dialog.txtItemHPRemain = hp.count;
  dialog.videoHp = hp.video;
  dialog.btnWatchAdsKi = ki.button;
  dialog.txtButtonWatchAdsKi = ki.label;
  dialog.txtItemKiRemain = ki.count;
  dialog.videoKi = ki.video;
  dialog.btnBack = &ui::button(panel, "btnBack", Place::at({0.5f, 0}, {-170, 62}, {280, 96}), "BACK", secondaryStyle());
  ui::ButtonStyle fight;
  fight.color = Color::hex(0xff6a5a);
  fight.colorBottom = Color::hex(0xd6283a);
  fight.labelOutlineColor = Color::hex(0x4a0a14);
  fight.labelSize = 40;
  dialog.btnFight = &ui::button(panel, "btnFight", Place::at({0.5f, 0}, {170, 62}, {280, 96}), "FIGHT!", fight);
  return root;
}

}  // namespace tempest
