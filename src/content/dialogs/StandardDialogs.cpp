#include "content/dialogs/StandardDialogs.h"

#include "content/kit/MenuKit.h"
#include "platform/core/GameObject.h"
#include "shell/Dialogue_Ok.h"
#include "shell/Dialogue_QuitApp.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

Text& content(GameObject& panel, float top) {
  Text& t = ui::text(panel, "txtContent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, top}, {-80, -160}}, "", 30, kBody);
  t.wrap = true;
  return t;
}

}  // namespace

GameObject& BuildQuitDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_quitgame", {760, 380});
  GameObject& panel = *root.find("Panel");
  Text& heading = ui::text(panel, "txtHeading", Place::at({0.5f, 1}, {0, -56}, {600, 60}), "QUIT", 40, kTitle);
  heading.outlineWidth = 3;
  auto& dialog = root.addComponent<Dialogue_QuitApp>();
  dialog.txtContent = &content(panel, 10);
  dialog.btnCancel = &ui::button(panel, "btnCancel", Place::at({0.5f, 0}, {-150, 76}, {260, 96}), "CANCEL",
                                 secondaryStyle());
  dialog.btnOK = &ui::button(panel, "btnOK", Place::at({0.5f, 0}, {150, 76}, {260, 96}), "QUIT");
  return root;
}

GameObject& BuildOkDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_ok", {720, 340});
  GameObject& panel = *root.find("Panel");
  auto& dialog = root.addComponent<Dialogue_Ok>();
  dialog.txtContent = &content(panel, 40);
  dialog.btnOK = &ui::button(panel, "btnOK", Place::at({0.5f, 0}, {0, 76}, {260, 96}), "OK");
  return root;
}

}  // namespace tempest
