/*
 * Builds the daily-missions dialog as a fixed stack of rows under a heading, with a close button
 * in the corner. Each row carries its own DailyMission component with pointers to its texts, icons
 * and claim button, and the dialog's component keeps the rows in a list from top to bottom.
 * Description, progress and reward amount start empty, so a row says nothing until they are filled
 * in.
 */
#include "content/dialogs/MissionDialog.h"

#include <string>
#include <vector>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "economy/DialogueDailyMission.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"
#include "platform/ui/RectTransform.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

constexpr int kRows = 5;  // the missions of a day

// Makes row i, counted from 0 while the object names count from 1: row 0 is Mission1. Across its
// 900 units the description spans 28 to 508, the icon 550 to 590, the amount 598 to 678 and the
// button 695 to 885.
DailyMission& row(GameObject& content, int i) {
  constexpr float kHeight = 92, kGap = 10;
  // Rows hang from their top edge, 102 units apart: 0, -102, -204, -306, -408. The fifth ends at
  // -500, inside the content's height of 660 - 140 = 520; a sixth would not fit.
  const float y = -static_cast<float>(i) * (kHeight + kGap);
  Image& bg = ui::panel(content, "Mission" + std::to_string(i + 1), Place::at({0.5f, 1}, {0, y}, {900, kHeight}, {0.5f, 1}),
                        Color::hex(0x2a1f66, 0.95f), 18);
  bg.outline = {kPanelLine, 2};
  GameObject& r = bg.gameObject();
  DailyMission& m = r.addComponent<DailyMission>();
  Text& description = ui::text(r, "txtDescription", Place::at({0, 0.5f}, {28, 12}, {480, 40}, {0, 0.5f}), "", 26, kBody);
  description.align = HAlign::left;
  description.bestFit = true;
  Text& progress = ui::text(r, "txtProgress", Place::at({0, 0.5f}, {28, -22}, {200, 32}, {0, 0.5f}), "", 22, kDim);
  progress.align = HAlign::left;
  m.txtDescription = &description;
  m.txtProgress = &progress;
  // Both currency icons share one spot, so they overlap whenever both are active.
  m.iconZeni = &ui::widget(r, "iconZeni", Place::at({1, 0.5f}, {-330, 0}, {40, 40}));
  m.iconZeni->addComponent<ShapeGraphic>(coinIcon());
  m.iconDiamond = &ui::widget(r, "iconDiamond", Place::at({1, 0.5f}, {-330, 0}, {40, 40}));
  m.iconDiamond->addComponent<ShapeGraphic>(gemIcon());
  Text& value = ui::text(r, "txtValueReward", Place::at({1, 0.5f}, {-262, 0}, {80, 40}), "", 30, Color::hex(0xffe27a));
  value.outlineWidth = 2;
  m.txtValueReward = &value;
  ui::ButtonStyle claim;
  claim.labelSize = 26;
  Button& b = ui::button(r, "btnClaim", Place::at({1, 0.5f}, {-110, 0}, {190, 72}), "CLAIM", claim);
  m.btnClaim = &b;
  m.txtClaim = b.gameObject().find("Text")->getComponent<Text>();
  return m;
}

}  // namespace

GameObject& BuildDailyMissionDialog(Scene& scene) {
  GameObject& root = dialogCanvas(scene, "dialogue_dailymission", {980, 660});
  GameObject& panel = *root.find("Panel");
  auto& dialog = root.addComponent<DialogueDailyMission>();
  dialog.m_base = panel.getComponent<RectTransform>();
  Text& heading = ui::text(panel, "txtHeading", Place::at({0.5f, 1}, {0, -56}, {600, 60}), "DAILY MISSIONS", 40, kTitle);
  heading.outlineWidth = 3;
  // Stretched over the panel and reduced by 80 in width, which leaves 980 - 80 = 900, exactly the
  // width of a row.
  GameObject& content = ui::widget(panel, "content", {{0, 0}, {1, 1}, {0.5f, 1}, {0, -112}, {-80, -140}});
  for (int i = 0; i < kRows; ++i) dialog.dailyMissions.emplace_back(&row(content, i));
  ui::ButtonStyle exit = secondaryStyle();
  exit.shape = ImageShape::ellipse;
  // The last pair makes the button's own top-right corner its pivot, so it stays 14 units inside
  // the panel's corner whatever kMinTouch is.
  dialog.btnExit = &ui::button(panel, "btnExit", Place::at({1, 1}, {-14, -14}, {kMinTouch, kMinTouch}, {1, 1}), "X", exit);
  return root;
}

}  // namespace tempest
