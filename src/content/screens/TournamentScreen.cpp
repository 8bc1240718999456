/*
 * Builds the tournament page: a bracket of four semifinal slots, two final slots and a champion,
 * with the reward and the action buttons below. Lines are created first and slots after them, so
 * that the round frames cover the line ends. The slots and widgets are then handed to the page's
 * component as pointers, in an order that has to match the bracket. Slots start hidden over frames
 * that stay visible, and fighters' pictures come from a function given to the component rather
 * than being made during building.
 */
#include "content/screens/TournamentScreen.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

#include "content/fight/GameplayScreen.h"
#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "modes/CharacterTournament.h"
#include "modes/WorldTournament.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// Diameters of the round slots in canvas units. The captions and the crown are placed from them,
// so they follow a change of size.
constexpr float kSemiSize = 136, kFinalSize = 136, kChampionSize = 160;
constexpr Color kLine = Color::hex(0x6b58c9, 0.9f);

std::vector<Shape> cross() {
  const Color red = Color::hex(0xff3b4e);
  const Stroke dark{Color::hex(0x3a0610), 0.08f};
  return {Shape::capsule({-0.7f, -0.7f}, {0.7f, 0.7f}, 0.16f, red, dark),
          Shape::capsule({-0.7f, 0.7f}, {0.7f, -0.7f}, 0.16f, red, dark)};
}

std::vector<Shape> crown() {
  std::vector<Vec2> points{{-0.9f, -0.5f}, {-0.9f, 0.5f}, {-0.45f, 0.05f}, {0.0f, 0.7f},
                           {0.45f, 0.05f}, {0.9f, 0.5f},  {0.9f, -0.5f}};
  return {Shape::polygon(points, Color::hex(0xffc93a), Stroke{Color::hex(0x5a3a06), 0.1f})};
}

// A line of the bracket from `a` to `b` (canvas units from the centre), horizontal
// or vertical.
void line(GameObject& root, const std::string& name, Vec2 a, Vec2 b) {
  // The thin side has length 0 and is raised to 6, which becomes the line's thickness. From (-390,
  // 118) to (-390, -78) the result is 6 by 196, centred at (-390, 20). A slanting pair of points
  // would give a filled box instead of a line.
  const Vec2 size{std::max(std::abs(b.x - a.x), 6.0f), std::max(std::abs(b.y - a.y), 6.0f)};
  Image& seg = ui::image(root, name, Place::at({0.5f, 0.5f}, (a + b) * 0.5f, size), kLine);
  seg.raycastTarget = false;
}

Text& caption(GameObject& root, const std::string& name, Vec2 at, const std::string& value, float size = 24) {
  Text& t = ui::text(root, name, Place::at({0.5f, 0.5f}, at, {280, 40}), value, size, kDim);
  t.outlineWidth = 2;
  return t;
}

// The frame of a slot (always shown: an empty slot is its question mark) and the
// slot itself over it.
CharacterTournament& slot(GameObject& root, const std::string& name, Vec2 at, float size) {
  // The frame hangs on the root and not on the slot, so hiding the slot leaves the frame and its
  // question mark in view.
  Image& frame = ui::image(root, name + "Frame", Place::at({0.5f, 0.5f}, at, {size, size}), Color::hex(0x140c2a, 0.9f));
  frame.shape = ImageShape::ellipse;
  frame.outline = {kPanelLine, 3};
  frame.raycastTarget = false;
  Text& mark = ui::text(frame.gameObject(), "Question", Place::fill(), "?", size * 0.45f, Color::hex(0x6b58c9));
  mark.outlineWidth = 0;

  GameObject& o = ui::widget(root, name, Place::at({0.5f, 0.5f}, at, {size, size}));
  auto& s = o.addComponent<CharacterTournament>();
  // The background reaches 7 units beyond the slot and the portrait stops 6 inside it, so a ring
  // of 13 units stays visible around the face. Its first colour is taken from the component.
  Image& bg = ui::image(o, "img_bg", Place::fill(-7), s.bg_empty);
  bg.shape = ImageShape::ellipse;
  bg.raycastTarget = false;
  s.img_bg = &bg;
  Image& face = ui::image(o, "portrait", Place::fill(6), Color::white());
  face.shape = ImageShape::ellipse;
  face.preserveAspect = true;
  face.raycastTarget = false;
  s.portrait = &face;
  Text& q = ui::text(o, "question", Place::fill(), "?", size * 0.45f, kDim);
  s.question = &q.gameObject();
  GameObject& x = ui::widget(o, "img_X", Place::fill(14));
  x.addComponent<ShapeGraphic>(cross());
  // The cross lies over the portrait and starts hidden.
  x.setActive(false);
  s.img_X = &x;
  // Called after all of the slot's pointers are set, so that the component never works on a
  // half-built slot. The slot is switched off last, which leaves just the frame showing.
  s.ResetBG();
  o.setActive(false);
  return s;
}

}  // namespace

GameObject& BuildWorldTournamentScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "world_tournament");
  title(root, "WORLD TOURNAMENT");

  // The bracket: semifinals on the outside, the final inside, the champion on top.
  const float semiX = 480, finalX = 235, semiTop = 118, semiBottom = -78, finalY = 20, championY = 96;
  // The upright joins the two semifinals of a side, 90 units inward from their centres. Its middle
  // is (118 - 78) / 2 = 20, the same as finalY, so the join to the final starts halfway down;
  // moving a semifinal row means changing finalY as well.
  line(root, "LineLeftSemi", {-semiX + 90, semiTop}, {-semiX + 90, semiBottom});
  line(root, "LineLeftJoin", {-semiX + 90, finalY}, {-finalX, finalY});
  line(root, "LineRightSemi", {semiX - 90, semiTop}, {semiX - 90, semiBottom});
  line(root, "LineRightJoin", {semiX - 90, finalY}, {finalX, finalY});
  line(root, "LineFinal", {-finalX, championY - 20}, {finalX, championY - 20});
  for (const auto& [name, a, b] : std::vector<std::tuple<std::string, Vec2, Vec2>>{
           {"LineSemi0", {-semiX, semiTop}, {-semiX + 90, semiTop}},
           {"LineSemi1", {-semiX, semiBottom}, {-semiX + 90, semiBottom}},
           {"LineSemi2", {semiX - 90, semiTop}, {semiX, semiTop}},
           {"LineSemi3", {semiX - 90, semiBottom}, {semiX, semiBottom}}})
    line(root, name, a, b);

  auto& screen = root.addComponent<WorldTournament>();
  // Slots 0 and 1 are the left pair, top then bottom, and lead to final slot 0; slots 2 and 3 are
  // the right pair and lead to final slot 1. Another order would send a winner to the wrong side
  // of the drawn bracket.
  screen.semifinal = {&slot(root, "Semi0", {-semiX, semiTop}, kSemiSize), &slot(root, "Semi1", {-semiX, semiBottom}, kSemiSize),
                      &slot(root, "Semi2", {semiX, semiTop}, kSemiSize), &slot(root, "Semi3", {semiX, semiBottom}, kSemiSize)};
  screen.final = {&slot(root, "Final0", {-finalX, finalY}, kFinalSize), &slot(root, "Final1", {finalX, finalY}, kFinalSize)};
  screen.winner = &slot(root, "Champion", {0, championY}, kChampionSize);
  // The centre is at 96 + 80 + 6 = 182. With a height of 48 the crown reaches down to 158, so it
  // overlaps the top of the champion's slot, which is at 176.
  ui::widget(root, "Crown", Place::at({0.5f, 0.5f}, {0, championY + kChampionSize / 2 + 6}, {72, 48}))
      .addComponent<ShapeGraphic>(crown());
  // Captions sit 22 units below the lower edge of their slot: here -78 - 68 - 22 = -168.
  caption(root, "txtSemiLeft", {-semiX, semiBottom - kSemiSize / 2 - 22}, "SEMI FINAL");
  caption(root, "txtSemiRight", {semiX, semiBottom - kSemiSize / 2 - 22}, "SEMI FINAL");
  caption(root, "txtFinalLeft", {-finalX, finalY - kFinalSize / 2 - 22}, "FINAL");
  caption(root, "txtFinalRight", {finalX, finalY - kFinalSize / 2 - 22}, "FINAL");
  caption(root, "txtChampion", {0, championY - kChampionSize / 2 - 22}, "CHAMPION");

  // The reward: its currency's icon and the amount.
  Image& reward = ui::panel(root, "Reward", Place::at({0.5f, 0.5f}, {0, -118}, {300, 72}), Color::hex(0x0e0a26, 0.9f), 22);
  reward.outline = {kPanelLine, 2};
  GameObject& r = reward.gameObject();
  Text& label = ui::text(r, "Caption", Place::at({0, 0.5f}, {22, 0}, {130, 50}, {0, 0.5f}), "REWARD", 24, kDim);
  label.align = HAlign::left;
  GameObject& gemImage = ui::widget(r, "imgDiamond", Place::at({0.5f, 0.5f}, {28, 0}, {48, 48}));
  gemImage.addComponent<ShapeGraphic>(gemIcon());
  GameObject& coinImage = ui::widget(r, "imgZeni", Place::at({0.5f, 0.5f}, {28, 0}, {48, 48}));
  coinImage.addComponent<ShapeGraphic>(coinIcon());
  // The two icons share one spot, so the gem is hidden and the coin shows first. In rewardSpr
  // index 0 is the gem and 1 the coin, the reverse of the icon order in the store's cards.
  gemImage.setActive(false);
  screen.rewardSpr = {&gemImage, &coinImage};
  Text& amount = ui::text(r, "txtQuantityReward", Place::at({1, 0.5f}, {-22, 0}, {110, 50}, {1, 0.5f}), "0", 32,
                          Color::hex(0xffd45a));
  amount.align = HAlign::right;
  amount.outlineWidth = 2;
  screen.txtQuantityReward = &amount;

  // The actions: one of fight, quit and claim is offered at a time.
  const Place action = Place::at({0.5f, 0}, {0, kSafeMargin + 50}, {320, 100});
  // All three buttons use the same place, so two shown together would cover each other. Quit and
  // claim are switched off below, which leaves fight as the first action.
  screen.btnFight = &ui::button(root, "btnFight", action, "FIGHT");
  screen.btnQuit = &ui::button(root, "btnQuitTournament", action, "QUIT", secondaryStyle());
  ui::ButtonStyle claim;
  claim.color = Color::hex(0x2fbf71);
  claim.colorBottom = Color::hex(0x16874a);
  screen.btnClaim = &ui::button(root, "btnClaim", action, "CLAIM", claim);
  ui::ButtonStyle round = secondaryStyle();
  round.shape = ImageShape::ellipse;
  round.labelSize = 40;
  // Made directly with ui::button, so that its address can be given to the component, which then
  // decides what going back does.
  screen.btnBack = &ui::button(root, "btnBack",
                               Place::at({0, 1}, {kSafeMargin, -kSafeMargin}, {96, 96}, {0, 1}),
                               "<", round);
  screen.btnQuit->gameObject().setActive(false);
  screen.btnClaim->gameObject().setActive(false);

  // Portraits are made when first shown.
  screen.makePortrait = [](const std::string& name) { return MakeFighterPortrait(name, 128); };
  return root;
}

}  // namespace tempest
