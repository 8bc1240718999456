#include "content/dialogs/MissionDialog.h"

#include <string>
#include <vector>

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

std::vector<Shape> coin() {
  return {Shape::ellipse({0, 0}, {0.95f, 0.95f}, Color::hex(0xffc93a), Stroke{Color::hex(0x5a3a06), 0.1f}),
          Shape::ellipse({0, 0}, {0.62f, 0.62f}, Color::hex(0xffe27a), Stroke{Color::hex(0xc98a12), 0.08f})};
}

std::vector<Shape> gem() {
  std::vector<Vec2> g{{-0.85f, 0.3f}, {-0.45f, 0.8f}, {0.45f, 0.8f}, {0.85f, 0.3f}, {0.0f, -0.9f}};
  std::vector<Vec2> shine{{-0.45f, 0.3f}, {0.0f, 0.75f}, {0.45f, 0.3f}, {0.0f, -0.6f}};
  return {Shape::polygon(g, Color::hex(0x3fd7ff), Stroke{Color::hex(0x0b2a4a), 0.1f}),
          Shape::polygon(shine, Color::hex(0xb8f3ff))};
}

DailyMission& row(GameObject& content, int i) {
  constexpr float kHeight = 92, kGap = 10;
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
  m.iconZeni = &ui::widget(r, "iconZeni", Place::at({1, 0.5f}, {-330, 0}, {40, 40}));
  m.iconZeni->addComponent<ShapeGraphic>(coin());
  m.iconDiamond = &ui::widget(r, "iconDiamond", Place::at({1, 0.5f}, {-330, 0}, {40, 40}));
  m.iconDiamond->addComponent<ShapeGraphic>(gem());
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
  GameObject& content = ui::widget(panel, "content", {{0, 0}, {1, 1}, {0.5f, 1}, {0, -112}, {-80, -140}});
  for (int i = 0; i < kRows; ++i) dialog.dailyMissions.emplace_back(&row(content, i));
  ui::ButtonStyle exit = secondaryStyle();
  exit.shape = ImageShape::ellipse;
  dialog.btnExit = &ui::button(panel, "btnExit", Place::at({1, 1}, {-14, -14}, {kMinTouch, kMinTouch}, {1, 1}), "X", exit);
  return root;
}

}  // namespace tempest
