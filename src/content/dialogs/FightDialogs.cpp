/*
 * Builds the canvases of the pause dialog and the fight tutorial and hands their controls to the
 * components that run them. Both builders look up the child named Panel under the canvas and place
 * their controls on it, so they depend on dialogCanvas using that name. The component goes on the
 * root, which is what the caller gets back.
 */
#include "content/dialogs/Dialogs.h"

#include <string>

#include "content/kit/MenuKit.h"
#include "platform/core/GameObject.h"
#include "shell/Dialog_Pause.h"
#include "shell/Dialogue_Tutorials.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// A switch of the pause dialog: a square box with its mark ("Checker") and a label.
Button& checkBox(GameObject& panel, const std::string& name, Vec2 at, const std::string& label, Ref<GameObject>& mark) {
  ui::ButtonStyle box = secondaryStyle();
  box.color = Color::hex(0x0e0a26);
  box.colorBottom = Color::hex(0x0e0a26);
  box.outline = {kPanelLine, 3};
  Button& b = ui::button(panel, name, Place::at({0.5f, 0.5f}, at, {96, 96}), "", box);
  Image& check = ui::image(b.gameObject(), "Checker", Place::fill(20), Color::hex(0x4fdc7a));
  check.shape = ImageShape::roundedRect;
  check.cornerRadius = 10;
  // The mark lies on top of the box, so it must let the pointer through, or a press on it would
  // miss the button.
  check.raycastTarget = false;
  mark = &check.gameObject();
  // Swaps the btn prefix for txt, so btnSoundChange gives txtSoundChange; substr throws on a name
  // shorter than three characters. The label's left edge is at 166 - 100 = 66 from the box's
  // centre, 18 past the box's edge at 48.
  Text& t = ui::text(panel, "txt" + name.substr(3), Place::at({0.5f, 0.5f}, {at.x + 166, at.y}, {200, 60}), label, 32,
                     kBody);
  t.align = HAlign::left;
  return b;
}

}  // namespace

GameObject& BuildPauseDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_pause", {720, 480});
  GameObject& panel = *root.find("Panel");
  dialogHeading(panel, "txtHeading", "PAUSED");
  auto& pause = root.addComponent<Dialog_Pause>();
  pause.btnBgMusicChange = &checkBox(panel, "btnBgMusicChange", {-230, 60}, "MUSIC", pause.bgMusicChecker);
  // The MUSIC label ends at -230 + 166 + 100 = 36 and this box starts at 90 - 48 = 42, so there
  // are only 6 units to spare between the two switches.
  pause.btnSoundChange = &checkBox(panel, "btnSoundChange", {90, 60}, "SOUND", pause.soundChecker);
  pause.btnResume = &ui::button(panel, "btnResume", Place::at({0.5f, 0}, {150, 80}, {270, 100}), "RESUME");
  Button& quit = ui::button(panel, "btnQuit", Place::at({0.5f, 0}, {-150, 80}, {270, 100}), "EXIT", secondaryStyle());
  pause.btnQuit = &quit;
  pause.txtQuit = quit.gameObject().find("Text")->getComponent<Text>();
  return root;
}

GameObject& BuildTutorialsDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_tutorials", {900, 560});
  GameObject& panel = *root.find("Panel");
  dialogHeading(panel, "txtHeading", "HOW TO FIGHT");
  Text& t = ui::text(panel, "txtHowTo", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-100, -260}},
                     "Move with the stick on the left. Tap ATTACK for combos, hold BLOCK to guard, hold CHARGE to "
                     "fill your KI, then KI for a blast or, while charging, your ultimate.",
                     30, kBody);
  t.wrap = true;
  auto& dialog = root.addComponent<Dialogue_Tutorials>();
  dialog.btnBack = &ui::button(panel, "btnBack", Place::at({0.5f, 0}, {0, 80}, {300, 100}), "FIGHT!");
  return root;
}

}  // namespace tempest
