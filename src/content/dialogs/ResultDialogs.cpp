/*
 * Builds the two dialogs that can end a fight: one that serves both victory and defeat, and one
 * for a lost tournament fight. Small helpers make the repeated pieces (heading, balance chip,
 * reward line, icon), and the builders place them and store pointers to them in the dialog's
 * component. The win-or-lose dialog holds the controls of both outcomes at once, so its component
 * has to be told both tints and both headings. Amounts and round texts written here are only
 * starting values, shown until something writes to those fields.
 */
#include "content/dialogs/ResultDialogs.h"

#include <string>
#include <vector>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "modes/ResultLoseTournament.h"
#include "modes/ResultSingleMode.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// The win-or-lose dialog receives both tints as values; the tournament defeat has one outcome and
// paints its panel with kLoseTint directly.
constexpr Color kWinTint = Color::hex(0x2a1d5e, 0.96f);
constexpr Color kLoseTint = Color::hex(0x3a1430, 0.96f);

void icon(GameObject& parent, std::string name, const Place& place, std::vector<Shape> shapes) {
  ui::widget(parent, std::move(name), place).addComponent<ShapeGraphic>(std::move(shapes));
}

// The place is fixed, so two headings on one panel cover each other and only one of them should be
// active.
Text& heading(GameObject& panel, std::string name, std::string value, Color color) {
  Text& t = ui::text(panel, std::move(name), Place::at({0.5f, 1}, {0, -62}, {760, 84}), std::move(value), 64, color);
  t.outlineWidth = 4;
  return t;
}

// A balance chip of the player, its amount named `name` (inside `name` + "Bar").
Text& balance(GameObject& panel, const std::string& name, float x, bool zeni) {
  Text& amount = currencyBar(panel, name + "Bar", Place::at({0.5f, 0.5f}, {x, -22}, {220, 60}), zeni);
  // The bar's text is renamed after it is built, so a search for txtZeni finds the amount itself,
  // while the chip around it is txtZeniBar.
  amount.gameObject().setName(name);
  return amount;
}

// A reward line: its caption, the coin and the amount ("x100").
Text& rewardLine(GameObject& panel, std::string caption, std::string name, float y, Color amountColor) {
  // The name is copied here and moved from further down for the amount, so the row has to be made
  // first; after the move the string's content can no longer be relied on.
  Image& row = ui::panel(panel, name + "Row", Place::at({0.5f, 0.5f}, {0, y}, {560, 76}), Color::hex(0x0e0a26, 0.75f), 20);
  GameObject& o = row.gameObject();
  Text& label = ui::text(o, "Caption", Place::at({0, 0.5f}, {30, 0}, {220, 60}, {0, 0.5f}), std::move(caption), 30, kDim);
  label.align = HAlign::left;
  icon(o, "Icon", Place::at({0.5f, 0.5f}, {40, 0}, {52, 52}), coinIcon());
  Text& amount = ui::text(o, std::move(name), Place::at({1, 0.5f}, {-30, 0}, {200, 60}, {1, 0.5f}), "x0", 40, amountColor);
  amount.align = HAlign::right;
  amount.outlineWidth = 3;
  return amount;
}

// Smaller lettering for the rebirth buttons, which carry longer labels than the others, and in one
// case a gem beside the label.
ui::ButtonStyle rebirthStyle() {
  ui::ButtonStyle s = secondaryStyle();
  s.labelSize = 26;
  return s;
}

}  // namespace

GameObject& BuildResultSingleModeDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_resultsinglemode", {920, 640});
  GameObject& panel = *root.find("Panel");
  auto& dialog = root.addComponent<ResultSingleMode>();
  dialog.panelbg = panel.getComponent<Image>();
  dialog.winColor = kWinTint;
  dialog.loseColor = kLoseTint;
  dialog.txtWin = &heading(panel, "txtWin", "YOU WIN!", kTitle).gameObject();
  dialog.txtLose = &heading(panel, "txtLose", "YOU LOSE", Color::hex(0xff7a8a)).gameObject();
  // The losing heading lies on the same rectangle as the winning one, so it starts hidden;
  // otherwise both would be drawn over each other.
  dialog.txtLose->setActive(false);
  dialog.txtValueReward = &rewardLine(panel, "REWARD", "txtValueReward", 150, kZeniColor);
  // Lines are 76 high, so this one spans 28 to 104 and the reward line above it 112 to 188, which
  // leaves a gap of 8. The balance chips below reach up to 8.
  dialog.txtBonusReward = &rewardLine(panel, "VIDEO BONUS", "txtBonusReward", 66, Color::hex(0xffe9a8));
  // What the player has now.
  dialog.txtZeni = &balance(panel, "txtZeni", -120, true);
  // The last argument picks the currency: true for zeni, false for diamonds. The chips are 220
  // wide around -120 and 120, so 20 units stay free between them.
  dialog.txtDiamond = &balance(panel, "txtDiamond", 120, false);

  // A defeat: the rebirth, for diamonds or for a video.
  dialog.btnRebornByDiamond = &ui::button(panel, "btnRebornByDiamond", Place::at({0.5f, 0}, {-145, 196}, {270, 92}),
                                          "REBORN  5", rebirthStyle());
  icon(dialog.btnRebornByDiamond->gameObject(), "Gem", Place::at({1, 0.5f}, {-34, 0}, {40, 40}), gemIcon());
  // Moves the label left to make room for the gem, which covers 81 to 121 from the centre of the
  // 270-wide button.
  dialog.btnRebornByDiamond->gameObject().find("Text")->getComponent<RectTransform>()->setAnchoredPosition({-18, 0});
  dialog.btnRebornWatchAds = &ui::button(panel, "btnRebornWatchAds", Place::at({0.5f, 0}, {145, 196}, {270, 92}),
                                         "REBORN  VIDEO", rebirthStyle());
  // Leaving: double the reward for a video, or collect it.
  ui::ButtonStyle bonus = secondaryStyle();
  // Both ends of the gradient are replaced; changing one alone would blend the green with the
  // secondary style's colour.
  bonus.color = Color::hex(0x2fbf71);
  bonus.colorBottom = Color::hex(0x16874a);
  dialog.btnBonus = &ui::button(panel, "btnBonus", Place::at({0.5f, 0}, {-145, 84}, {270, 96}), "x2  VIDEO", bonus);
  dialog.btnMenu = &ui::button(panel, "btnMenu", Place::at({0.5f, 0}, {145, 84}, {270, 96}), "MENU");
  return root;
}

// A tournament defeat shows no reward or balance, just the round, the rebirth question and the way
// back to the tournament. The rebirth buttons have the same names and places as in the other
// result dialog, so a search by name should start at the root of the dialog that is meant.
GameObject& BuildResultLoseTournamentDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_resulttournamentlose", {860, 540});
  GameObject& panel = *root.find("Panel");
  panel.getComponent<Image>()->color = kLoseTint;
  auto& dialog = root.addComponent<ResultLoseTournament>();
  heading(panel, "txtHeading", "DEFEATED", Color::hex(0xff7a8a));
  Text& round = ui::text(panel, "txtRoundValue", Place::at({0.5f, 1}, {0, -138}, {760, 56}), "TOURNAMENT SEMI FINAL", 36,
                         kTitle);
  round.outlineWidth = 2.5f;
  dialog.txtRoundValue = &round;
  Text& info = ui::text(panel, "txtInfoReborn", Place::at({0.5f, 0.5f}, {0, 20}, {760, 56}), "Do you want to reborn?", 32,
                        kBody);
  dialog.txtInfoReborn = &info;
  dialog.btnRebornByDiamond = &ui::button(panel, "btnRebornByDiamond", Place::at({0.5f, 0}, {-145, 196}, {270, 92}),
                                          "REBORN  5", rebirthStyle());
  icon(dialog.btnRebornByDiamond->gameObject(), "Gem", Place::at({1, 0.5f}, {-34, 0}, {40, 40}), gemIcon());
  // The same shift as in the other result dialog, again to clear the gem.
  dialog.btnRebornByDiamond->gameObject().find("Text")->getComponent<RectTransform>()->setAnchoredPosition({-18, 0});
  dialog.btnRebornWatchAds = &ui::button(panel, "btnRebornWatchAds", Place::at({0.5f, 0}, {145, 196}, {270, 92}),
                                         "FREE REBORN", rebirthStyle());
  // The only way out besides a rebirth, so it is centred instead of paired. It reaches up to 84 +
  // 48 = 132 from the panel's bottom, and the rebirth buttons start at 196 - 46 = 150.
  dialog.btnTournament = &ui::button(panel, "btnTournament", Place::at({0.5f, 0}, {0, 84}, {360, 96}), "TOURNAMENT");
  return root;
}

}  // namespace tempest
