/*
 * Builds the messages, questions and offers that share one frame. A builder describes its dialog
 * to dialogFrame, gets back the parts that were made, adds the matching component to the root and
 * stores the parts in the component's fields. Buttons come back by position and not by name, so
 * the index used in the wiring has to follow the order in the description. A dialog with a fixed
 * message turns the content field off; one whose text is set later leaves it on and passes it to
 * the component as txtContent.
 */
#include "content/dialogs/Dialogs.h"

#include "content/kit/MenuKit.h"
#include "platform/core/GameObject.h"
#include "services/Rewarded_Ad_Ref.h"
#include "shell/DialogInformation.h"
#include "shell/Dialogue_ClaimReward.h"
#include "shell/Dialogue_GoSpin.h"
#include "shell/Dialogue_Ok.h"
#include "shell/Dialogue_QuitApp.h"
#include "shell/Dialogue_WarningPacks.h"
#include "shell/Dialogue_WatchAds_LuckySpin.h"
#include "shell/Dialogue_WatchAds_Shop.h"
#include "shell/Dialogue_Yes_No.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// A round close control in the panel's top-right corner.
Button& cornerClose(GameObject& panel) {
  ui::ButtonStyle s = secondaryStyle();
  s.shape = ImageShape::ellipse;
  s.labelSize = 34;
  return ui::button(panel, "btnClose", Place::at({1, 1}, {-56, -56}, {kMinTouch, kMinTouch}), "X", s);
}

// Shared by the two notices about missing currency, which differ in texts and component type. The
// caller passes a function that adds its own component and returns it as a WarningPack, so the
// wiring is written once. It is a plain function pointer, so a lambda given here must not capture
// anything.
GameObject& warningPack(Scene& scene, const char* name, const char* heading, const char* message, WarningPack& (*add)(GameObject&)) {
  DialogParts d = dialogFrame(scene, {.name = name, .size = {780, 420}, .heading = heading, .message = message,
                                      .contentField = false, .buttons = {{"btnCancel", "OK"}}});
  WarningPack& dialog = add(*d.root);
  // The button reads OK but fills the btnCancel field; the round X fills btnClose, so the
  // component has two separate buttons to leave by.
  dialog.btnCancel = d.buttons[0];
  dialog.btnClose = &cornerClose(*d.panel);
  return *d.root;
}

}  // namespace

// The message is fixed, so only the button is wired and Dialogue_Ok's txtContent is left unset,
// unlike in BuildOkDialog.
GameObject& BuildWarningDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "warning", .heading = "SORRY",
                                      .message = "There is nothing more to tell about this yet.",
                                      .contentField = false, .buttons = {{"btnOK", "OK"}}});
  d.root->addComponent<Dialogue_Ok>().btnOK = d.buttons[0];
  return *d.root;
}

GameObject& BuildConfirmDialog(Scene& scene) {
  // Designated initializers have to keep the order in which the fields are declared, so a new one
  // must go in its proper place and not simply at the end. Fields left out keep their defaults.
  DialogParts d = dialogFrame(scene, {.name = "dialogue_confirm", .titleField = true, .buttons = {{"btnOK", "OK"}},
                                      .panelButton = true});
  auto& dialog = d.root->addComponent<DialogInformation>();
  dialog.txtTitle = d.title;
  dialog.txtContent = d.content;
  dialog.btnOK = d.buttons[0];
  // This part exists because the description asks for panelButton; the request and this assignment
  // belong together.
  dialog.btnPanel = d.panelButton;
  return *d.root;
}

GameObject& BuildYesNoDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_yes_no", .titleField = true,
                                      .buttons = {{"btnCancel", "NO", false}, {"btnOK", "YES"}}, .panelButton = true});
  auto& dialog = d.root->addComponent<Dialogue_Yes_No>();
  dialog.txtTitle = d.title;
  dialog.txtContent = d.content;
  // NO is listed first and YES second, so index 0 is the refusal. Swapping the entries above
  // without swapping these lines would turn the answers round.
  dialog.btnCancel = d.buttons[0];
  dialog.btnOK = d.buttons[1];
  dialog.btnPanel = d.panelButton;
  return *d.root;
}

// Only a fixed text with an OK button, so the plain Dialogue_Ok component is enough and no avatar
// is chosen here.
GameObject& BuildSelectAvatarDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_selectavatar", .heading = "AVATAR",
                                      .message = "Your avatar is the face on your player card.",
                                      .contentField = false, .buttons = {{"btnOK", "OK"}}});
  d.root->addComponent<Dialogue_Ok>().btnOK = d.buttons[0];
  return *d.root;
}

GameObject& BuildQuitDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_quitgame", .heading = "QUIT",
                                      .buttons = {{"btnCancel", "CANCEL", false}, {"btnOK", "QUIT"}}});
  // The heading is fixed, but the question itself is left to txtContent, because no message is
  // given above.
  auto& dialog = d.root->addComponent<Dialogue_QuitApp>();
  dialog.txtContent = d.content;
  dialog.btnCancel = d.buttons[0];
  dialog.btnOK = d.buttons[1];
  return *d.root;
}

// The general message: it has no heading, its text comes through txtContent, and its size is set
// explicitly instead of using the frame's default.
GameObject& BuildOkDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_ok", .size = {720, 340}, .buttons = {{"btnOK", "OK"}}});
  auto& dialog = d.root->addComponent<Dialogue_Ok>();
  dialog.txtContent = d.content;
  dialog.btnOK = d.buttons[0];
  return *d.root;
}

GameObject& BuildClaimRewardDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_claimreward", .heading = "REWARD",
                                      .buttons = {{"btnOK", "CLAIM"}}});
  // The reward's description goes in through txtContent; the single CLAIM button takes the btnOK
  // field.
  auto& dialog = d.root->addComponent<Dialogue_ClaimReward>();
  dialog.txtContent = d.content;
  dialog.btnOK = d.buttons[0];
  return *d.root;
}

GameObject& BuildGoSpinDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_gospin", .heading = "LUCKY SPIN ONLY",
                                      .message = "This fighter can only be won on the lucky spin. Try your luck!",
                                      .contentField = false,
                                      .buttons = {{"btnBack", "LATER", false}, {"btnSpin", "SPIN"}}});
  // Both texts are fixed, so the component gets nothing but its two buttons: LATER at index 0 and
  // SPIN at index 1.
  auto& dialog = d.root->addComponent<Dialogue_GoSpin>();
  dialog.btnBack = d.buttons[0];
  dialog.btnSpin = d.buttons[1];
  return *d.root;
}

// The lambda names the concrete component, which is all that sets this notice apart from the
// diamond one besides its texts.
GameObject& BuildWarningZeniDialog(Scene& scene) {
  return warningPack(scene, "dialogue_warningzenipack", "NOT ENOUGH ZENI",
                     "Win fights, spin the wheel or visit the shop to earn more zeni.",
                     [](GameObject& o) -> WarningPack& { return o.addComponent<Dialogue_WarningZeniPack>(); });
}

GameObject& BuildWarningDiamondDialog(Scene& scene) {
  return warningPack(scene, "dialogue_warningdiamondpack", "NOT ENOUGH DIAMONDS",
                     "Spin the wheel, finish daily missions or visit the shop to earn more diamonds.",
                     [](GameObject& o) -> WarningPack& { return o.addComponent<Dialogue_WarningDiamondPack>(); });
}

GameObject& BuildWatchAdsLuckySpinDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_watchAds_luckyspin", .heading = "DOUBLE IT!",
                                      .buttons = {{"btnClaim", "CLAIM", false}, {"btnWatch", "WATCH"}}});
  auto& dialog = d.root->addComponent<Dialogue_WatchAds_LuckySpin>();
  dialog.txtContent = d.content;
  dialog.btnClaim = d.buttons[0];
  dialog.btnWatch = d.buttons[1];
  // The video request is handed over as a callback that receives the object to act for. It
  // captures nothing, so it does not depend on the local parts, which are gone once the builder
  // returns.
  dialog.requestVideo = [](GameObject& self) { CallRewardedAd(self); };
  return *d.root;
}

GameObject& BuildWatchAdsShopDialog(Scene& scene) {
  DialogParts d = dialogFrame(scene, {.name = "dialogue_watchads_shop", .heading = "FREE REWARD",
                                      .buttons = {{"btnBack", "BACK", false}, {"btnWatch", "WATCH"}}});
  // BACK is index 0 and WATCH index 1; the offer's wording is left to txtContent.
  auto& dialog = d.root->addComponent<Dialogue_WatchAds_Shop>();
  dialog.txtContent = d.content;
  dialog.btnBack = d.buttons[0];
  dialog.btnWatch = d.buttons[1];
  return *d.root;
}

}  // namespace tempest
