/*
 * Builds the mode selection canvas and hands its widgets to a SelectMode component on the same
 * root. This code only lays things out: the mode's title, description, difficulty and reward
 * amount start as empty strings, and SelectMode gets pointers to those texts and to the buttons.
 * Lists given to SelectMode are matched by position, so the order in which widgets are created and
 * appended is part of the contract.
 */
#include "content/screens/ModeScreen.h"

#include <string>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "modes/ModeTable.h"
#include "modes/SelectMode.h"
#include "platform/core/GameObject.h"
#include "shell/UIScreen.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// One row of the button table: the object's name, the caption on it, and the two ends of its
// colour gradient.
struct ModeButton {
  const char* name;
  const char* label;
  Color top, bottom;
};

}  // namespace

GameObject& BuildSelectModeScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "selectmode");
  title(root, "CHOOSE MODE");
  backButton(root);
  SelectMode& select = root.addComponent<SelectMode>();
  select.modeInfos = ModeTable();
  // The balances at the bottom, beside the next button.
  select.txtZeni = &currencyBar(root, "ZeniBar", Place::at({0, 0}, {460, kSafeMargin + 16}, {200, 68}, {0, 0}), true);
  // The first balance spans x 460 to 660, so starting this one at 676 leaves a gap of 16. The last
  // argument is what differs in kind between the two bars.
  select.txtDiamond = &currencyBar(root, "DiamondBar", Place::at({0, 0}, {676, kSafeMargin + 16}, {200, 68}, {0, 0}), false);

  // The five modes down the left, in Mode value order.
  const ModeButton modes[] = {
      {"btnVersus", "VERSUS", Color::hex(0xff6a5a), Color::hex(0xd6283a)},
      {"btnTournament", "TOURNAMENT", Color::hex(0xffb627), Color::hex(0xf0780a)},
      {"btnArcade", "ARCADE", Color::hex(0x5ab4ff), Color::hex(0x2a62d6)},
      {"btnSurvival", "SURVIVAL", Color::hex(0xb45aff), Color::hex(0x6a28d6)},
      {"btnTraining", "TRAINING", Color::hex(0x4fdc7a), Color::hex(0x1f9a4a)},
  };
  // The count must match the rows of the table above. Each button is 92 high on a step of 104,
  // which leaves 12 between them: row 0 starts 150 below the top, row 4 starts at 566.
  for (int i = 0; i < 5; ++i) {
    ui::ButtonStyle s;
    s.color = modes[i].top;
    s.colorBottom = modes[i].bottom;
    s.labelSize = 32;
    s.cornerRadius = 22;
    Button& b = ui::button(root, modes[i].name,
                           Place::at({0, 1}, {kSafeMargin, -150 - 104 * static_cast<float>(i)}, {340, 92}, {0, 1}),
                           modes[i].label, s);
    // The chosen mode's button cannot be pressed: it keeps its colour and wears a
    // bright ring and a mark.
    b.disabledTint = Color::white();
    // Full opacity goes with the white tint: without both, the disabled button would not keep its
    // own colours.
    b.disabledOpacity = 1;
    // The negative inset puts the ring 6 outside the button, and its corner radius of 26 is larger
    // than the button's 22 to follow the curve.
    GameObject& chosen = ui::widget(b.gameObject(), "imgChosen", Place::fill(-6));
    Image& ring = chosen.addComponent<Image>();
    // Clear fill, so the button shows through and only the outline is seen.
    ring.color = Color::clear();
    ring.shape = ImageShape::roundedRect;
    ring.cornerRadius = 26;
    ring.outline = {Color::hex(0xfff2c0), 5};
    ring.raycastTarget = false;
    Image& mark = ui::image(chosen, "imgMark", Place::at({1, 0.5f}, {-30, 0}, {22, 22}), Color::white());
    mark.shape = ImageShape::ellipse;
    mark.outline = {Color::hex(0x1a0f2e), 3};
    mark.raycastTarget = false;
    // Both lists grow once per pass, so index i names the same mode in each: index 2 is ARCADE's
    // button and ARCADE's ring.
    select.buttons.emplace_back(&b);
    select.chosenMarks.emplace_back(&chosen);
  }

  // The chosen mode: title, description, difficulty and reward.
  Image& info = panel(root, "Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {200, 8}, {-2 * kSafeMargin - 440, -300}});
  // The panel stretches with the canvas. Its left edge falls at kSafeMargin + 420, which is 80
  // past the right edge of the mode buttons, and its right edge at kSafeMargin + 20 from the
  // canvas edge.
  GameObject& p = info.gameObject();
  Text& modeTitle = ui::text(p, "txtModeTitle", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -36}, {-60, 64}}, "", 48, kTitle);
  modeTitle.outlineWidth = 3;
  modeTitle.bestFit = true;
  select.txtTitle = &modeTitle;
  // Hung from the top at 110 and 260 shorter than the panel, so the text ends 150 above the
  // bottom, clear of the difficulty and reward row that reaches up to 132.
  Text& detail = ui::text(p, "txtDetail", {{0, 0}, {1, 1}, {0.5f, 1}, {0, -110}, {-80, -260}}, "", 30, kBody);
  detail.wrap = true;
  detail.valign = VAlign::top;
  select.txtDetail = &detail;

  ui::ButtonStyle diff = secondaryStyle();
  diff.labelSize = 28;
  Button& btnDifficulty = ui::button(p, "btnDifficulty", Place::at({0, 0}, {40, 40}, {350, 92}, {0, 0}), "", diff);
  select.btnDifficulty = &btnDifficulty;
  // The caption is reached by the child name "Text" and the result is used unchecked, so
  // ui::button has to create that child even when the label is empty, as it is here.
  select.txtDifficulty = btnDifficulty.gameObject().find("Text")->getComponent<Text>();

  // The reward: its currency's icon and "x" + amount.
  GameObject& reward = ui::widget(p, "imgReward", Place::at({1, 0}, {-40, 40}, {300, 92}, {1, 0}));
  Image& rewardBack = reward.addComponent<Image>();
  rewardBack.color = Color::hex(0x0e0a26, 0.9f);
  rewardBack.shape = ImageShape::roundedRect;
  rewardBack.cornerRadius = 22;
  rewardBack.outline = {kPanelLine, 2};
  rewardBack.raycastTarget = false;
  Text& label = ui::text(reward, "txtRewardLabel", Place::at({0, 0.5f}, {70, 0}, {120, 40}), "WIN", 24, kDim);
  (void)label;
  GameObject& gem = ui::widget(reward, "DiamondIcon", Place::at({0, 0.5f}, {150, 0}, {54, 54}));
  gem.addComponent<ShapeGraphic>(gemIcon());
  // Same position and size as the gem: the two icons overlap if both are active.
  GameObject& coin = ui::widget(reward, "ZeniIcon", Place::at({0, 0.5f}, {150, 0}, {54, 54}));
  coin.addComponent<ShapeGraphic>(coinIcon());
  select.imgReward = &reward;
  // Order matters to whoever indexes this list: 0 is the gem, 1 is the coin.
  select.rewardSpr = {Ref<GameObject>(&gem), Ref<GameObject>(&coin)};
  // A child of the panel, not of imgReward, so switching imgReward off does not hide the amount.
  // It lies over the right end of the reward box.
  Text& value = ui::text(p, "txtValueReward", Place::at({1, 0}, {-52, 40}, {110, 92}, {1, 0}), "", 34,
                         Color::hex(0xffd45a));
  value.align = HAlign::right;
  value.outlineWidth = 2;
  value.bestFit = true;
  select.txtValueReward = &value;

  ui::ButtonStyle next;
  next.labelSize = 40;
  next.cornerRadius = 26;
  select.btnNext = &ui::button(root, "btnNext", Place::at({1, 0}, {-kSafeMargin, kSafeMargin}, {320, 100}, {1, 0}),
                               "NEXT", next);
  return root;
}

}  // namespace tempest
