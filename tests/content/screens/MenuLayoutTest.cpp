// The look rules every screen and dialog keeps, on a 16:9 and a 19.5:9 phone: each
// button is a touch target of at least 48 dp and stays a safe margin away from the
// screen's edges (its rounded corners, the camera cut-out); full-screen tap areas
// are the exception. With TEMPEST_SHOTS set to a folder, each screen and dialog is
// also written there as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/dialogs/DialogueList.h"
#include "content/kit/MenuKit.h"
#include "content/screens/ScreenList.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PresentationFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/DialogueManager.h"
#include "shell/UIManager.h"

namespace tempest::testing {
namespace {

struct PhoneScreen {
  int width, height;
};
void PrintTo(const PhoneScreen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class MenuLayoutTest : public PresentationTest, public ::testing::WithParamInterface<PhoneScreen> {
 protected:
  MenuLayoutTest() {
    start(GetParam().width, GetParam().height);
    installTweens(engine());
    GameObject& services = scene().createObject("Services");
    screens = &services.addComponent<UIManager>();
    dialogs = &services.addComponent<DialogueManager>();
    BuildScreens(*screens);
    BuildDialogues(*dialogs);
    engine().step();
  }

  // Window pixels per reference unit: the canvases keep the 720 height.
  float scale() const { return static_cast<float>(GetParam().height) / 720.0f; }

  // Every shown button of `root`, checked; `what` names the panel in messages.
  void CheckButtons(GameObject& root, const std::string& what) {
    render().drawFrame();  // lays everything out
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const float minSide = menu::kMinTouch * scale() - 0.5f, margin = menu::kSafeMargin * scale() - 0.5f;
    int checked = 0;
    for (Button* button : root.getComponentsInChildren<Button>()) {
      if (!button->gameObject().activeInHierarchy()) continue;
      const auto* rt = button->gameObject().getComponent<RectTransform>();
      const Rect r = rt->rect();
      Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
      for (Vec2 corner : {r.min(), r.max(), Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}}) {
        const Vec2 p = rt->toScreen().apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      // Inside a scrolling list only the part within the list's mask is on screen: a
      // button scrolled out of view is not there to touch, one at the mask's edge is cut.
      bool hidden = false;
      for (GameObject* up = button->gameObject().parent(); up && !hidden; up = up->parent()) {
        if (!up->getComponent<RectMask>()) continue;
        const auto* mask = up->getComponent<RectTransform>();
        const Rect m = mask->rect();
        Vec2 mlo{1e9f, 1e9f}, mhi{-1e9f, -1e9f};
        for (Vec2 corner : {m.min(), m.max(), Vec2{m.x, m.y + m.h}, Vec2{m.x + m.w, m.y}}) {
          const Vec2 p = mask->toScreen().apply(corner);
          mlo = {std::min(mlo.x, p.x), std::min(mlo.y, p.y)};
          mhi = {std::max(mhi.x, p.x), std::max(mhi.y, p.y)};
        }
        lo = {std::max(lo.x, mlo.x), std::max(lo.y, mlo.y)};
        hi = {std::min(hi.x, mhi.x), std::min(hi.y, mhi.y)};
        hidden = lo.x >= hi.x || lo.y >= hi.y;
      }
      if (hidden) continue;
      const std::string name = what + "/" + button->gameObject().name();
      if (lo.x <= 0.5f && lo.y <= 0.5f && hi.x >= w - 0.5f && hi.y >= h - 0.5f) continue;  // tap anywhere
      ++checked;
      EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), minSide) << name << " is too small to touch";
      EXPECT_GE(lo.x, margin) << name << " reaches into the left edge";
      EXPECT_GE(lo.y, margin) << name << " reaches into the top edge";
      EXPECT_LE(hi.x, w - margin) << name << " reaches into the right edge";
      EXPECT_LE(hi.y, h - margin) << name << " reaches into the bottom edge";
    }
    if (const char* dir = std::getenv("TEMPEST_SHOTS")) {
      const std::string file = std::string(dir) + "/" + what + "-" + std::to_string(GetParam().width) + ".png";
      std::filesystem::create_directories(dir);
      std::string why;
      EXPECT_TRUE(render().saveScreenshot(file, &why)) << why;
    }
  }

  UIManager* screens = nullptr;
  DialogueManager* dialogs = nullptr;
};

TEST_P(MenuLayoutTest, EveryScreenKeepsItsButtonsTouchableAndClearOfTheEdges) {
  for (const Ref<GameObject>& screen : screens->screensCreated) {
    if (screen->name() == enumName(ButtonID::gameplay)) continue;  // the fight's own layout
    SCOPED_TRACE(screen->name());
    screen->setActive(true);
    engine().stepSeconds(0.3);  // past the entrance
    CheckButtons(*screen, screen->name());
    screen->setActive(false);
  }
}

TEST_P(MenuLayoutTest, EveryDialogKeepsItsButtonsTouchableAndClearOfTheEdges) {
  GameObject* home = screens->FindScreen(ButtonID::home);
  ASSERT_NE(home, nullptr);
  home->setActive(true);  // what a dialog is usually seen over
  for (const Ref<GameObject>& dialog : dialogs->createdDialogues) {
    SCOPED_TRACE(dialog->name());
    dialog->setActive(true);
    engine().stepSeconds(0.3);  // past the entrance
    CheckButtons(*dialog, dialog->name());
    dialog->setActive(false);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, MenuLayoutTest, ::testing::Values(PhoneScreen{1280, 720}, PhoneScreen{2400, 1080}),
                         [](const auto& phone) { return std::to_string(phone.param.width) + "x" + std::to_string(phone.param.height); });

}  // namespace
}  // namespace tempest::testing
