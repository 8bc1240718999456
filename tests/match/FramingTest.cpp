// What a player sees, at 4:3, 16:9 and 19.5:9 (and 21:9 for the layout): the HUD's
// controls have touch areas of at least 48 dp that overlap no other and stay out of
// the safe margins, the top bar's parts never run into each other, and over a fight
// that visits both walls and the ceiling both fighters' drawn figures stay whole on
// the screen, clear of the top bar, the controls and the margins.
//
// Screens are drawn at a third or half of their size, same aspect: the HUD canvas
// keeps its height of 720 units and the camera follows the aspect, so every rectangle
// scales with the screen and the checks hold at full size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "look/FighterLook.h"
#include "match/CameraController.h"
#include "match/HudFixture.h"
#include "match/ScreenZones.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"

namespace tempest {
namespace {

struct Screen {
  const char* name;
  int width, height;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << " drawn at " << s.width << "x" << s.height; }

// A rectangle in window pixels, y down.
struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
  bool empty() const { return right < left || bottom < top; }
  float width() const { return right - left; }
  float height() const { return bottom - top; }
  void add(Vec2 p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // Overlap by more than `slack` pixels both ways.
  bool overlaps(const Box& o, float slack = 0.0f) const {
    return std::min(right, o.right) - std::max(left, o.left) > slack &&
           std::min(bottom, o.bottom) - std::max(top, o.top) > slack;
  }
};

std::string Describe(const Box& b) {
  return "[" + std::to_string(b.left) + ", " + std::to_string(b.top) + " .. " + std::to_string(b.right) + ", " +
         std::to_string(b.bottom) + "]";
}

class FramingTest : public testing::HudTest, public ::testing::WithParamInterface<Screen> {
 protected:
  FramingTest() : HudTest(GetParam().width, GetParam().height) {}

  float W() const { return static_cast<float>(GetParam().width); }
  float H() const { return static_cast<float>(GetParam().height); }
  // Canvas units → pixels.
  float Px(float units) const { return units * H() / zones::kCanvasHeight; }

  // Where a widget was last laid out, in window pixels.
  Box ScreenBox(const std::string& name) {
    const RectTransform* rt = Widget(name).getComponent<RectTransform>();
    Box b;
    if (!rt) return b;
    const Rect& r = rt->rect();
    for (Vec2 corner : {r.min(), r.max(), Vec2(r.x, r.y + r.h), Vec2(r.x + r.w, r.y)})
      b.add(rt->toScreen().apply(corner));
    return b;
  }

  static const std::vector<std::string>& Controls() {
    static const std::vector<std::string> names{"btnAttack", "btnBlock", "btnCharge", "btnKi", "btnFlash", "stick",
                                                "btnPause"};
    return names;
  }

  // The pixels a fighter's figure covers in the frame: the frame drawn with and
  // without it (and without the HUD), compared.
  Box DrawnBounds(Character& fighter, const Surface& with) {
    look::FighterLook* look = nullptr;
    if (GameObject* o = fighter.gameObject().find("look")) look = o->getComponent<look::FighterLook>();
    Box b;
    if (!look) return b;
    look->setEnabled(false);
    presentation.render.drawFrame();
    look->setEnabled(true);
    const Surface& without = presentation.render.frame();
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y)) {
          b.add({static_cast<float>(x), static_cast<float>(y)});
          b.add({static_cast<float>(x + 1), static_cast<float>(y + 1)});
        }
    return b;
  }

  // Both figures inside the fight window and clear of every control and of the top
  // bar, at this frame.
  void ExpectFightersFramed(const std::string& when) {
    std::vector<Box> shown{ScreenBox("topBar")};
    for (const char* name : {"btnAttack", "btnBlock", "btnCharge", "btnKi", "btnFlash", "stick"})
      shown.push_back(ScreenBox(name));
    Canvas* canvas = hud->gameObject().getComponent<Canvas>();
    canvas->setEnabled(false);
    presentation.render.drawFrame();
    const Surface with = presentation.render.frame();
    const Box window{Px(zones::kSafeSide), Px(zones::kTopZone), W() - Px(zones::kSafeSide),
                     H() - Px(zones::kBottomZone)};
    for (Character* fighter : {&Me(), &Them()}) {
      const Box b = DrawnBounds(*fighter, with);
      if (b.empty()) continue;  // wholly behind the other one
      const Vec3 at = fighter->transform().position();
      const Camera* cam = CameraController::Instance()->mCam.get();
      const Vec3 c = cam->transform().position();
      const std::string who = (fighter == &Me() ? "the player's fighter " : "the enemy ") + Describe(b) + " at (" +
                              std::to_string(at.x) + ", " + std::to_string(at.y) + "), camera at (" +
                              std::to_string(c.x) + ", " + std::to_string(c.y) + ") size " +
                              std::to_string(cam->orthographicSize) + ", " + when;
      EXPECT_GE(b.left, window.left - 1) << who;
      EXPECT_LE(b.right, window.right + 1) << who;
      EXPECT_GE(b.top, window.top - 1) << who;
      EXPECT_LE(b.bottom, window.bottom + 1) << who;
      for (const Box& h : shown) EXPECT_FALSE(b.overlaps(h, 1.0f)) << who << " overlaps " << Describe(h);
      ++framedSamples_;
    }
    canvas->setEnabled(true);
  }

  int framedSamples_ = 0;
};

TEST_P(FramingTest, ControlsHaveTouchAreasOfAtLeast48DpThatOverlapNoOtherInsideTheSafeMargins) {
  Begin();
  engine().step();
  std::vector<std::pair<std::string, Box>> areas;
  for (const std::string& name : Controls()) areas.emplace_back(name, ScreenBox(name));
  const float minTouch = Px(zones::kMinTouch) - 0.5f;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const auto& [name, box] = areas[i];
    SCOPED_TRACE(name + " " + Describe(box));
    EXPECT_GE(box.width(), minTouch);
    EXPECT_GE(box.height(), minTouch);
    EXPECT_GE(box.left, Px(zones::kSafeSide) - 0.5f);
    EXPECT_LE(box.right, W() - Px(zones::kSafeSide) + 0.5f);
    EXPECT_GE(box.top, Px(zones::kSafeEdge) - 0.5f);
    EXPECT_LE(box.bottom, H() - Px(zones::kSafeEdge) + 0.5f);
    // In its zone: the pause button in the top zone, the others in the bottom one.
    if (name == "btnPause") EXPECT_LE(box.bottom, Px(zones::kTopZone) + 0.5f);
    else EXPECT_GE(box.top, H() - Px(zones::kBottomZone) - 0.5f);
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      EXPECT_FALSE(box.overlaps(areas[j].second)) << "overlaps " << areas[j].first << " " << Describe(areas[j].second);
  }
  // The push button of a clash: its own place, clear of both panels.
  hud->OnPush();
  engine().step();
  const Box push = ScreenBox("btnPush");
  EXPECT_GE(push.top, H() - Px(zones::kBottomZone) - 0.5f);
  for (const auto& [name, box] : areas) EXPECT_FALSE(push.overlaps(box)) << "the push button overlaps " << name;
}

TEST_P(FramingTest, TheTopBarsPartsNeverRunIntoEachOther) {
  Begin();
  engine().step();
  const std::vector<std::string> parts{"avatarFramePlayer", "txtNamePlayer",  "hpBackPlayer", "powerBackPlayer",
                                       "kiLabelPlayer",     "avatarFrameEnemy", "txtNameEnemy", "hpBackEnemy",
                                       "powerBackEnemy",    "kiLabelEnemy",     "btnPause"};
  std::vector<Box> boxes;
  for (const std::string& name : parts) {
    boxes.push_back(ScreenBox(name));
    const Box& b = boxes.back();
    EXPECT_GE(b.left, Px(zones::kSafeSide) - 0.5f) << name;
    EXPECT_LE(b.right, W() - Px(zones::kSafeSide) + 0.5f) << name;
    EXPECT_LE(b.bottom, Px(zones::kTopZone) + 0.5f) << name << " below the top zone";
  }
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const bool sameSide = (i < 5) == (j < 5) && j < 10;
      // A side's name, bars and label stack beside each other; across sides and
      // against the pause button nothing may touch.
      if (sameSide) continue;
      EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << parts[i] << " " << Describe(boxes[i]) << " overlaps " << parts[j]
                                               << " " << Describe(boxes[j]);
    }
  EXPECT_GT(ScreenBox("powerBackPlayer").width(), Px(120)) << "a Ki bar one can read";
  // Within a side, the Ki label sits beyond the end of the Ki bar.
  EXPECT_FALSE(ScreenBox("kiLabelPlayer").overlaps(ScreenBox("powerBackPlayer")));
  EXPECT_FALSE(ScreenBox("kiLabelEnemy").overlaps(ScreenBox("powerBackEnemy")));
}

TEST_P(FramingTest, TheResultAndTheFightAgainLineStayInTheFightWindow) {
  Begin();
  Game().GameOver(Them());
  engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
  ASSERT_TRUE(Shown("objResult"));
  std::string winner = hud->ShownName("tarvo");
  std::transform(winner.begin(), winner.end(), winner.begin(), [](unsigned char ch) { return std::toupper(ch); });
  EXPECT_EQ(TextOf("txtResult"), winner + " WINS");
  EXPECT_EQ(TextOf("txtResultDetail"), "you beat " + hud->ShownName("pemdo"));
  Widget("btnFightAgain").setActive(true);
  hud->txtRound->text = GamePlay::RoundText(14, 14);
  hud->txtRound->gameObject().setActive(true);
  engine().step();
  for (const std::string name : {"txtResult", "txtResultDetail", "txtFightAgain", "txtRound"}) {
    const Box b = ScreenBox(name);
    SCOPED_TRACE(name + " " + Describe(b));
    EXPECT_GE(b.left, Px(zones::kSafeSide) - 0.5f);
    EXPECT_LE(b.right, W() - Px(zones::kSafeSide) + 0.5f);
    EXPECT_GE(b.top, Px(zones::kTopZone) - 0.5f);
    EXPECT_LE(b.bottom, H() - Px(zones::kBottomZone) + 0.5f);
  }
}

// The player flies to the left wall, then the right wall, then the ceiling and
// along it, and back to the ground, while the AI fights: at every sampled frame
// both figures are framed.
TEST_P(FramingTest, BothFightersStayWholeOnScreenWhereverTheFightGoes) {
  Profile().mSelectedMode.currDiff.difficulty_id = Difficulty::easy;
  // Two of the widest figures of the roster (horns, a cape, a held prop).
  Profile().mPlayerChar = "zorvakred";
  Profile().mEnemyChar = "ozzipurple";
  Begin();
  if (AIController* ai = AIController::Instance()) ai->isActive = true;
  struct Leg {
    std::vector<Key> keys;
    double seconds;
    const char* where;
  };
  const Leg legs[] = {
      {{Key::left}, 5.0, "toward the left wall"},   {{Key::j}, 1.0, "attacking at the left wall"},
      {{Key::right}, 7.0, "toward the right wall"}, {{Key::j}, 1.0, "attacking at the right wall"},
      {{Key::up}, 4.0, "up to the ceiling"},        {{Key::up, Key::left}, 4.0, "along the ceiling"},
      {{Key::down}, 4.0, "down to the ground"},
  };
  bool leftWall = false, rightWall = false, ceiling = false;
  for (const Leg& leg : legs) {
    for (Key k : leg.keys) In().pressKey(k);
    const int frames = static_cast<int>(leg.seconds * 60);
    for (int f = 0; f < frames; ++f) {
      engine().step();
      const Vec3 p = Me().transform().position();
      leftWall = leftWall || p.x <= Game().limitCharacterX[0] + 0.5f;
      rightWall = rightWall || p.x >= Game().limitCharacterX[1] - 0.5f;
      ceiling = ceiling || p.y >= Game().limitCharacterY[1] - 0.5f;
      // The ultimate's close-up has a camera of its own and hides the HUD.
      if (f % 12 == 0 && hud->gamePlayUIShown) ExpectFightersFramed(leg.where);
      if (HasFailure()) return;
    }
    for (Key k : leg.keys) In().releaseKey(k);
  }
  EXPECT_TRUE(leftWall);
  EXPECT_TRUE(rightWall);
  EXPECT_TRUE(ceiling);
  EXPECT_GT(framedSamples_, 100);
}

INSTANTIATE_TEST_SUITE_P(Aspects, FramingTest,
                         ::testing::Values(Screen{"4x3_960x720", 480, 360}, Screen{"16x9_1280x720", 640, 360},
                                           Screen{"19_5x9_2400x1080", 800, 360}, Screen{"21x9_2520x1080", 840, 360}),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace tempest
