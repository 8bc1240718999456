// The loading screen's bar: it fills by game time, clamps at full and then shows the
// tap-to-continue control; the tip is one of the four, each about as often.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/EngineFixture.h"
#include "platform/ui/UiBuilder.h"
#include "shell/Loading.h"

namespace tempest {
namespace {

// Steps a loading screen through game time and watches the bar's percentage, its drawn width and
// which of the bar and the tap control is active. The fixture builds the objects by hand, wires
// them into Loading and LoadingBar and steps one frame before a test begins. UpdateInfoLoading
// starts the screen afresh and picks a tip.
class LoadingTest : public testing::EngineTest {
 protected:
  LoadingTest() {
    GameObject& root = ui::canvas(scene(), "loading");
    loading = &root.addComponent<Loading>();
    GameObject& barObject = ui::widget(root, "gLoadingBar", ui::Place::at({0.5f, 0.5f}, {0, 0}, {400, 20}));
    Image& fill = ui::image(barObject, "Fill", ui::Place::at({0, 0.5f}, {0, 0}, {0, 20}, {0, 0.5f}), Color::white());
    bar = &barObject.addComponent<LoadingBar>();
    // The width follows the percentage of this value: at 50 percent the fill is 200 wide.
    bar->maximumWidth = 400;
    bar->handling = fill.gameObject().getComponent<RectTransform>();
    tap = &ui::widget(root, "gTapToContinue", ui::Place::fill());
    tap->setActive(false);
    loading->gLoadingBar = &barObject;
    loading->gTapToContinue = tap;
    loading->txtTips = &ui::text(root, "txtTips", ui::Place::fill(), "");
    engine().stepFrames(1);
  }
  Loading* loading = nullptr;
  LoadingBar* bar = nullptr;
  GameObject* tap = nullptr;
};

TEST_F(LoadingTest, TheBarFillsInAboutThreeSecondsThenOffersTheTap) {
  engine().stepSeconds(3.2);
  EXPECT_LT(bar->percent, 100.0f);
  EXPECT_NEAR(bar->handling->sizeDelta.x, 400.0f * bar->percent / 100.0f, 0.01f);
  EXPECT_FALSE(tap->activeSelf());
  engine().stepSeconds(0.2);
  EXPECT_EQ(bar->percent, 100.0f);
  EXPECT_TRUE(tap->activeSelf());
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(LoadingTest, ALongFrameClampsAtFullAndShowsTheTapInThatFrame) {
  bar->percent = 95;
  engine().step(0.5);
  EXPECT_EQ(bar->percent, 100.0f) << "not 105";
  EXPECT_EQ(bar->handling->sizeDelta.x, 400.0f);
  EXPECT_TRUE(tap->activeSelf());
}

TEST_F(LoadingTest, ShownAgainTheBarStartsEmptyWithATipOfTheFour) {
  // Lets the bar fill and give way to the tap first, so the checks below see a real reset.
  engine().stepSeconds(4);
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i) {
    loading->UpdateInfoLoading();
    ++seen[loading->txtTips->text];
  }
  EXPECT_EQ(bar->percent, 0.0f);
  EXPECT_TRUE(bar->gameObject().activeSelf());
  EXPECT_FALSE(tap->activeSelf());
  // Asserted before the loop, which would not notice a tip that never came up. With 4000 picks
  // each tip is expected 1000 times with a standard deviation of about 27, so 150 leaves chance
  // ample room.
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [tip, count] : seen) EXPECT_NEAR(count, 1000, 150) << tip;
}

}  // namespace
}  // namespace tempest
