// The lucky-spin page and the daily-rewards calendar: their layout and their tables
// (the wheel's sectors with their draw ranges and awards, the seven days' rewards).
#include <cmath>
#include <string>
#include <vector>

#include "content/kit/CurrencyBar.h"
#include "content/kit/MenuKit.h"
#include "content/screens/MenuScreens.h"
#include "economy/DailyRewards.h"
#include "economy/LuckySpin.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shape.h"

namespace tempest {

namespace {

using ui::Place;
using namespace menu;

// The wheel: draws 0..1000, each sector's chance its share of the 1001 draws. The
// wheel rests at -(angle mod 360), which turns the sector drawn at `angle` + 90
// degrees to the pointer at the top.
const std::vector<WheelSector> kWheel = {
    {0, 0, 360, RewardType::character, 0},       // the fighter prize, 1 in 1001
    {1, 50, 180, RewardType::diamond, 50},
    {51, 150, 270, RewardType::diamond, 25},
    {151, 350, 90, RewardType::diamond, 5},
    {351, 400, 45, RewardType::zeni, 100},
    {401, 500, 135, RewardType::zeni, 30},
    {501, 700, 225, RewardType::zeni, 20},
    {701, 1000, 315, RewardType::zeni, 10},
};

// The calendar: day 5 is the fighter nimrel.
const std::vector<DailyReward> kCalendar = {
    {"1", 50, RewardType::zeni},      {"2", 5, RewardType::diamond}, {"3", 100, RewardType::zeni},
    {"4", 10, RewardType::diamond},   {"5", 0, RewardType::character}, {"6", 200, RewardType::zeni},
    {"7", 30, RewardType::diamond},
};

// Pi as a float, the radians in half a turn. Angles kept in degrees are converted with degrees *
// kHalfTurn / 180 before sine or cosine, so 90 degrees becomes about 1.571.
constexpr float kHalfTurn = 3.14159265f;

// Draws a five-pointed star from ten corners 36 degrees apart. The first corner is at 90 degrees,
// so a tip points up; even corners lie at radius 0.95 and odd ones at 0.42. The number of corners
// has to stay even, or two tips would meet where the outline closes.
std::vector<Shape> starIcon() {
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = kHalfTurn / 2 + static_cast<float>(i) * kHalfTurn / 5;
    const float r = i % 2 == 0 ? 0.95f : 0.42f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return {Shape::polygon(star, Color::hex(0xff5fd2), Stroke{Color::hex(0x3a0a2e), 0.1f})};
}

// Any type other than zeni or diamond falls through to the star, which is how the fighter prizes
// of both tables get their picture.
std::vector<Shape> iconOf(RewardType type) {
  return type == RewardType::zeni ? coinIcon() : type == RewardType::diamond ? gemIcon() : starIcon();
}

// The wheel's face in the (-1,-1)..(1,1) square: eight coloured sectors, rim and hub.
std::vector<Shape> wheelFace() {
  const Color fills[] = {Color::hex(0xffb627), Color::hex(0x7a5cff), Color::hex(0xff6a5a), Color::hex(0x3fd7ff),
                         Color::hex(0x4fdc7a), Color::hex(0xff5fd2), Color::hex(0xffe27a), Color::hex(0x5a8cff)};
  // Shapes are listed from back to front: the dark disc lies under the sectors, and the hub comes
  // last so that it covers the point where the dividing lines meet.
  std::vector<Shape> shapes;
  shapes.push_back(Shape::circle({0, 0}, 1.0f, Color::hex(0x1a0f2e)));
  for (int i = 0; i < 8; ++i) {
    // Sector i is centred where the award angled 45 * (i + 1) sits, which is 90 degrees further
    // on. For i = 0 that is 135 degrees, under the award of angle 45; for i = 7 it is 450, the
    // same as 90, so the last colour lies under the fighter prize at the top.
    const float centre = 90.0f + 45.0f * static_cast<float>(i + 1);
    shapes.push_back(Shape::sector({0, 0}, {0.93f, 0.93f}, centre - 22.5f, 45.0f, fills[i]));
  }
  for (int i = 0; i < 8; ++i) {
    // Half a sector past the centre is the edge between two neighbours: for i = 0 the line runs at
    // 135 + 22.5 = 157.5 degrees.
    const float a = (90.0f + 45.0f * static_cast<float>(i + 1) + 22.5f) * kHalfTurn / 180;
    shapes.push_back(Shape::polyline({{0, 0}, {0.93f * std::cos(a), 0.93f * std::sin(a)}}, 0.025f, Color::hex(0x1a0f2e)));
  }
  shapes.push_back(Shape::arc({0, 0}, 0.965f, 0, 360, 0.06f, Color::hex(0xffe9a8)));
  // Sixteen studs, one every 22.5 degrees, on the middle line of the rim. Being twice the number
  // of sectors, they fall on each sector's centre and on each edge.
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * kHalfTurn / 8;
    shapes.push_back(Shape::circle({0.965f * std::cos(a), 0.965f * std::sin(a)}, 0.025f, Color::hex(0xfff6d8)));
  }
  shapes.push_back(Shape::circle({0, 0}, 0.17f, Color::hex(0xffe9a8), Stroke{Color::hex(0x1a0f2e), 0.04f}));
  return shapes;
}

// The fighter sector has amount 0, so its name is shown instead of a number. The name has to agree
// with the entry of the store's price table that is obtained by lucky spin.
std::string awardLabel(const WheelSector& s) {
  if (s.type == RewardType::character) return "OZZI";
  return std::to_string(s.amount);
}

}  // namespace

GameObject& BuildLuckySpinScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "luckyspin");
  title(root, "LUCKY SPIN");
  backButton(root);
  LuckySpin& spin = root.addComponent<LuckySpin>();
  // The component draws from the same table that places the icons and labels below, so the award
  // under the pointer and the award granted come from one row.
  spin.sectors = kWheel;
  // txtGlimmorb holds the zeni amount. The bar's right edge is 212 units further left than the
  // diamond bar's: that bar's width of 200 and a gap of 12.
  spin.txtGlimmorb = &currencyBar(root, "ZeniBar", Place::at({1, 1}, {-kSafeMargin - 212, -kSafeMargin}, {200, 72}, {1, 1}), true);
  spin.txtDiamond = &currencyBar(root, "DiamondBar", Place::at({1, 1}, {-kSafeMargin, -kSafeMargin}, {200, 72}, {1, 1}), false);

  // The wheel on the left half, its pointer at the top.
  constexpr float kWheelSize = 460;
  GameObject& holder = ui::widget(root, "Wheel", Place::at({0.5f, 0.5f}, {-250, -50}, {kWheelSize, kWheelSize}));
  Image& glow = ui::image(holder, "Glow", Place::fill(-30), Color::hex(0x7a5cff, 0.35f));
  glow.shape = ImageShape::ellipse;
  glow.raycastTarget = false;
  GameObject& circle = ui::widget(holder, "m_circle", Place::fill());
  circle.addComponent<ShapeGraphic>(wheelFace()).stretch = true;
  for (const WheelSector& s : kWheel) {
    // The award's direction from the hub, in radians. For angle 90 it is 180 degrees, so the slot
    // sits about 152 units to the left; turning the wheel by -90 brings it to the top, and the
    // slot's own turn of 90 is cancelled.
    const float a = (90.0f + s.angle) * kHalfTurn / 180;
    const float r = kWheelSize * 0.33f;
    GameObject& slot = ui::widget(circle, "Sector" + std::to_string(static_cast<int>(s.angle)),
                                  Place::at({0.5f, 0.5f}, {r * std::cos(a), r * std::sin(a)}, {110, 110}));
    slot.transform().setLocalEulerAngles({0, 0, s.angle});  // upright at the pointer
    ui::widget(slot, "Icon", Place::at({0.5f, 0.5f}, {0, 22}, {46, 46})).addComponent<ShapeGraphic>(iconOf(s.type));
    Text& label = ui::text(slot, "txtAward", Place::at({0.5f, 0.5f}, {0, -24}, {110, 40}), awardLabel(s), 26,
                           Color::white());
    label.outlineWidth = 3;
    label.outlineColor = Color::hex(0x1a0f2e);
  }
  // Just the disc with its awards is handed over to be turned. The glow and the pointer are
  // children of the holder, so they stay still.
  spin.m_circle = &circle;
  GameObject& pointer = ui::widget(holder, "Pointer", Place::at({0.5f, 1}, {0, -10}, {64, 80}));
  pointer.addComponent<ShapeGraphic>(std::vector<Shape>{
      Shape::polygon({{-0.7f, 0.9f}, {0.7f, 0.9f}, {0, -0.9f}}, Color::hex(0xff3a4a), Stroke{Color::hex(0x2a0a12), 0.12f})});

  // The right half: the spin button with its two faces, the countdown and the video spin.
  Image& side = panel(root, "Panel", Place::at({0.5f, 0.5f}, {300, -40}, {460, 440}));
  GameObject& p = side.gameObject();
  ui::text(p, "txtHint", Place::at({0.5f, 1}, {0, -56}, {400, 80}), "Spin the wheel for zeni, diamonds and fighters!",
           24, kBody).wrap = true;
  ui::ButtonStyle big;
  big.labelSize = 40;
  big.cornerRadius = 28;
  // The button's own label is empty because its text comes from the two faces below, which share
  // its whole area.
  Button& btnSpin = ui::button(p, "btnSpin", Place::at({0.5f, 0.5f}, {0, 30}, {360, 110}), "", big);
  spin.btnSpin = &btnSpin;
  GameObject& freeFace = ui::widget(btnSpin.gameObject(), "free_spin", Place::fill());
  ui::text(freeFace, "txtFree", Place::fill(), "FREE SPIN", 40, Color::white()).outlineWidth = 3;
  GameObject& paidFace = ui::widget(btnSpin.gameObject(), "spin_now", Place::fill());
  ui::text(paidFace, "txtSpin", Place::at({0.5f, 0.5f}, {-40, 0}, {200, 80}), "SPIN", 40, Color::white()).outlineWidth = 3;
  ui::widget(paidFace, "Icon", Place::at({0.5f, 0.5f}, {70, 0}, {40, 40})).addComponent<ShapeGraphic>(coinIcon());
  // The price is written once, from the component's turnCost, so changing that default changes the
  // text too.
  Text& cost = ui::text(paidFace, "txtCost", Place::at({0.5f, 0.5f}, {124, 0}, {70, 60}), std::to_string(spin.turnCost),
                        32, Color::hex(0xffe27a));
  cost.outlineWidth = 3;
  spin.free_spin = &freeFace;
  spin.spin_now = &paidFace;
  Text& timer = ui::text(p, "txtTimeFreeSpin", Place::at({0.5f, 0.5f}, {0, -50}, {400, 44}), "", 26, kDim);
  spin.txtTimeFreeSpin = &timer;
  ui::ButtonStyle video = secondaryStyle();
  video.labelSize = 28;
  spin.btnWatchAdsFreeSpin =
      &ui::button(p, "btnWatchAdsFreeSpin", Place::at({0.5f, 0}, {0, 90}, {360, 96}), "FREE SPIN: WATCH VIDEO", video);

  // While the wheel turns nothing else takes a touch.
  Image& blocker = ui::blocker(root, "m_panel");
  // The blocker is created after the other widgets so that it lies over them, and starts inactive
  // so that the page can be used at first.
  blocker.gameObject().setActive(false);
  spin.m_panel = &blocker.gameObject();
  return root;
}

GameObject& BuildDailyRewardsScreen(Scene& scene) {
  GameObject& root = screenCanvas(scene, "dailyrewards");
  title(root, "DAILY REWARDS");
  DailyRewards& rewards = root.addComponent<DailyRewards>();
  rewards.dailyRewards = kCalendar;
  rewards.labelColor = kBody;
  ui::text(root, "txtHint", Place::at({0.5f, 1}, {0, -130}, {900, 44}), "A reward for every day you play!", 28, kDim);
  constexpr float kCard = 150, kGap = 16;
  // Width of the whole row: 7 * 150 + 6 * 16 = 1146. The first card is centred at -573 + 75 =
  // -498, the fourth at 0 and the last at 498. The 7 and the 6 are tied to the calendar's length;
  // with another number of days the row would no longer be centred.
  const float total = kCard * 7 + kGap * 6;
  for (std::size_t i = 0; i < kCalendar.size(); ++i) {
    const float x = -total / 2 + kCard / 2 + static_cast<float>(i) * (kCard + kGap);
    Image& card = panel(root, "Day" + kCalendar[i].id, Place::at({0.5f, 0.5f}, {x, 10}, {kCard, 210}));
    GameObject& c = card.gameObject();
    Text& day = ui::text(c, "txtDay", Place::at({0.5f, 1}, {0, -28}, {140, 40}), "DAY " + kCalendar[i].id, 26, kBody);
    day.outlineWidth = 2;
    // Day labels and claimed marks are appended in calendar order, so index i means the same day
    // in both lists and in dailyRewards.
    rewards.txtDayArrays.push_back(&day);
    ui::widget(c, "Icon", Place::at({0.5f, 0.5f}, {0, 4}, {70, 70})).addComponent<ShapeGraphic>(iconOf(kCalendar[i].rewardType));
    const DailyReward& r = kCalendar[i];
    ui::text(c, "txtAmount", Place::at({0.5f, 0}, {0, 32}, {140, 40}),
             r.rewardType == RewardType::character ? "NIMREL" : std::to_string(r.quantity), 26,
             r.rewardType == RewardType::diamond ? Color::hex(0x7fe6ff) : Color::hex(0xffd45a))
        .outlineWidth = 2;
    // A dark sheet over the finished card, added last so that it dims the icon and the amount as
    // well. It starts hidden.
    Image& mark = ui::image(c, "bg_claimed", Place::fill(), Color::hex(0x0c0a26, 0.7f));
    mark.shape = ImageShape::roundedRect;
    mark.cornerRadius = 24;
    mark.raycastTarget = false;
    ui::text(mark.gameObject(), "txtClaimed", Place::fill(), "CLAIMED", 26, Color::hex(0x4fdc7a)).outlineWidth = 2;
    mark.gameObject().setActive(false);
    rewards.bg_claimed_List.push_back(&mark.gameObject());
  }
  ui::ButtonStyle claim;
  claim.labelSize = 40;
  claim.cornerRadius = 28;
  rewards.btnClaim = &ui::button(root, "btnClaim", Place::at({0.5f, 0}, {0, kSafeMargin + 70}, {360, 110}), "CLAIM", claim);
  return root;
}

}  // namespace tempest
