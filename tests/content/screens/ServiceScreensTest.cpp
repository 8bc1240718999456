// The advert screens as a player meets them: a button that asks AdsKit for a video,
// the waiting panel while it loads, the video played by the desktop backend, the
// thanks screen after a paid one and its OK button back; a skipped video and a
// network that never answers leave the panel without thanks.
#include <gtest/gtest.h>

#include "common/LocalServer.h"
#include "content/screens/ScreenList.h"
#include "platform/render/Surface.h"
#include "services/CrossPromotion.h"
#include "services/ServiceSettings.h"
#include "platform/device/Device.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/PresentationFixture.h"
#include "services/AdsKit.h"
#include "services/CloudScroll.h"
#include "shell/UIManager.h"
#include "shell/UIScreen.h"

namespace tempest::testing {
namespace {

// Each test calls start itself, since the advert behaviour and the waiting limit differ between
// them. The helpers use pointers that start fills in.
class ServiceScreensTest : public PresentationTest {
 protected:
  void start(AdBehaviour network1, double waitLimitSec = 15.0) {
    installTweens(engine());
    // The offline setting is in place before the device and the managers exist, so they never run
    // without it.
    engine().state<ConnectivitySettings>().offline = true;
    device = &engine().addSystem<Device>(DeviceConfig{.network1 = network1});
    GameObject& managers = engine().scenes().keptScene().createObject("Managers");
    ui_ = &managers.addComponent<UIManager>();
    BuildScreens(*ui_);
    kit = &managers.addComponent<AdsKit>();
    // Set before the first frames are stepped, so the kit starts with the test's limit.
    kit->waitLimitSec = waitLimitSec;
    engine().stepFrames(2);  // started; no application root, so AdsKit defines itself
    ui_->NextScreen(ButtonID::home);
    // A paying button on home, as the shop's watch-a-video offers have.
    GameObject& home = *ui_->FindScreen(ButtonID::home);
    // The listener looks the kit up at the moment of the click and captures nothing, so it does
    // not depend on the fixture's pointers. Without a kit the click does nothing.
    ui::button(home, "btnWatch", ui::Place::at({0.5f, 0.5f}, {0, -200}, {200, 80}), "WATCH").onClick.addListener([] {
      if (AdsKit* k = CSingleTons::sAdsKit()) k->CallBackExtraMoney();
    });
    engine().stepSeconds(1.0);  // the first video has loaded
  }
  // A failed ASSERT here leaves only this helper: the two frames are skipped, but the calling test
  // goes on. Those frames let the click take effect before the caller checks the screens.
  void click(const std::string& path) {
    std::string error;
    ASSERT_TRUE(input().click(path, &error)) << error;
    engine().stepFrames(2);
  }
  // Reads the panel's own active flag, while current reads the manager's record. The tests check
  // both, as one could change without the other.
  bool shown(ButtonID id) { return ui_->FindScreen(id)->activeSelf(); }
  std::string current() const { return ui_->currentScreen; }

  Device* device = nullptr;
  AdsKit* kit = nullptr;
  UIManager* ui_ = nullptr;
};

TEST_F(ServiceScreensTest, APaidVideoGoesFromTheWaitingPanelToTheThanksAndOkReturns) {
  start(AdBehaviour::hasVideo);
  click("Managers/home/btnWatch");
  EXPECT_TRUE(shown(ButtonID::waiting_load_ads));
  ASSERT_TRUE(device->playing());
  EXPECT_TRUE(device->playing()->rewarded);
  EXPECT_TRUE(kit->extraMoney);
  // Long enough for the video to end and the thanks screen to replace the waiting panel.
  engine().stepSeconds(5.5);
  EXPECT_FALSE(device->playing());
  EXPECT_FALSE(shown(ButtonID::waiting_load_ads));
  EXPECT_EQ(current(), "thanks_for_watching");
  GameObject& thanks = *ui_->FindScreen(ButtonID::thanks_for_watching);
  EXPECT_EQ(thanks.find("txtTitle")->getComponent<Text>()->text, "THANKS FOR WATCHING!");

  // Its clouds drift, the OK button pulses, the burst's glow swells and starts over.
  engine().stepSeconds(0.45);
  const Image& clouds = *thanks.find("Clouds")->getComponent<Image>();
  EXPECT_GT(clouds.material.textureOffset().x, 0.0f);
  // Read in mid-pulse, so the scale must be above its rest value of 1. The small tolerance at the
  // upper bound of 1.2 allows for float rounding.
  const float okScale = thanks.find("btnOk")->transform().localScale().x;
  EXPECT_GT(okScale, 1.0f);
  EXPECT_LE(okScale, 1.2f + 1e-4f);
  const Material& glow = thanks.find("Burst")->getComponent<Image>()->material;
  // The alpha is copied because glow refers to the live material, which changes during the next
  // steps.
  const float before = glow.getFloat(Material::kAlpha);
  engine().stepSeconds(0.3);
  EXPECT_GT(glow.getFloat(Material::kAlpha), before);

  click("Managers/thanks_for_watching/btnOk");
  EXPECT_EQ(current(), "home");
  EXPECT_FALSE(shown(ButtonID::thanks_for_watching));
  EXPECT_FLOAT_EQ(thanks.find("btnOk")->transform().localScale().x, 1.0f) << "at rest once hidden";
}

TEST_F(ServiceScreensTest, ASkippedVideoReturnsWithoutThanks) {
  start(AdBehaviour::playerSkips);
  click("Managers/home/btnWatch");
  EXPECT_TRUE(shown(ButtonID::waiting_load_ads));
  engine().stepSeconds(5.5);
  EXPECT_EQ(current(), "home");
  EXPECT_FALSE(shown(ButtonID::waiting_load_ads));
  EXPECT_FALSE(shown(ButtonID::thanks_for_watching));
}

TEST_F(ServiceScreensTest, ANetworkThatNeverAnswersIsGivenUpAndTheToastSaysSo) {
  // No network has a video, and the limit is cut from 15 seconds to 3. After 2.5 seconds the panel
  // must still wait; another 1.0 makes 3.5, past the limit, and home returns.
  start(AdBehaviour::hasNone, 3.0);
  // Capturing starts before the click so that the message about the dropped request is caught.
  LogCapture log;
  click("Managers/home/btnWatch");
  EXPECT_TRUE(shown(ButtonID::waiting_load_ads));
  EXPECT_EQ(current(), "waiting_load_ads");
  // The back action waits with the panel.
  EXPECT_TRUE(UIScreen::Back(*ui_->FindScreen(ButtonID::waiting_load_ads)));
  engine().stepSeconds(2.5);
  EXPECT_TRUE(shown(ButtonID::waiting_load_ads));
  engine().stepSeconds(1.0);
  EXPECT_EQ(current(), "home");
  EXPECT_FALSE(shown(ButtonID::waiting_load_ads));
  EXPECT_EQ(device->toast().current(), "video not Available");
  EXPECT_FALSE(kit->extraMoney);
  EXPECT_FALSE(kit->isRequestingShowVideo);
  EXPECT_TRUE(log.contains("the request is dropped"));
}

TEST_F(ServiceScreensTest, MoreGamesShowsTheCachedIconsInTurnAndATapOpensTheStorePage) {
  TempDir data;
  // The data folder is set first because the icon folder is derived from it on the next lines.
  ServiceSettingsOf().dataFolder = data.path();
  ServiceSettingsOf().storeId = "com.tempestduel.game";
  const std::filesystem::path icons = ServiceSettingsOf().crossPromotionFolder() / "icons";
  std::filesystem::create_directories(icons);
  for (const char* name : {"alpha", "beta"}) {
    // Plain red for alpha and plain green for beta, so a single pixel tells which icon is shown.
    Surface picture(8, 8, name[0] == 'a' ? 0xffff0000 : 0xff00ff00);
    ASSERT_TRUE(picture.savePng((icons / (std::string(name) + ".png")).string()));
  }
  // The last field matches the icon's file name without its extension. The middle entry carries
  // the store id set above, which marks it as this game, and no picture is written for it.
  const std::vector<data_CrossPromotion> list = {{"", "com.maker.alpha", "", "alpha"},
                                                 {"", "com.tempestduel.game", "", "self"},
                                                 {"", "com.maker.beta", "", "beta"}};
  start(AdBehaviour::hasVideo);
  click("btnMoreGames");
  EXPECT_EQ(current(), "more_games");
  GameObject& promotion = *ui_->FindScreen(ButtonID::more_games)->find("Panel/btnCrossPromotion");
  EXPECT_FALSE(promotion.activeSelf()) << "no list yet: no icon";
  click("Managers/more_games/btnBack");
  // The list is filled while the page is closed, and the page is then opened again. The promotion
  // reference stays usable, as the screen is hidden and not rebuilt.
  CrossPromotion::List().data = list;
  click("btnMoreGames");
  EXPECT_TRUE(promotion.activeSelf());
  GameObject& page = *ui_->FindScreen(ButtonID::more_games);
  const Image& icon = *page.find("Panel/btnCrossPromotion/imgIcon")->getComponent<Image>();
  EXPECT_EQ(icon.color.a, 0.0f) << "invisible until its first picture";
  // Enough for the first icon, alpha, to be loaded and fully faded in.
  engine().stepSeconds(0.35);
  ASSERT_TRUE(icon.picture);
  EXPECT_EQ(icon.picture->surface().pixel(4, 4), 0xffff0000u);
  EXPECT_EQ(icon.color.a, 1.0f);
  engine().stepSeconds(3.5);  // this game itself is passed over
  EXPECT_EQ(icon.picture->surface().pixel(4, 4), 0xff00ff00u);
  LogCapture log;
  // A tap opens the store page of the icon on show, which is beta by now and no longer alpha.
  click("Managers/more_games/Panel/btnCrossPromotion");
  EXPECT_TRUE(log.contains("open: https://play.google.com/store/apps/details?id=com.maker.beta"));
}

}  // namespace
}  // namespace tempest::testing
