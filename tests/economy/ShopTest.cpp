// The shop's video offers (paid once per watched video, nothing for a skip, the
// no-connection message offline), the item catalogue and the profile page.
#include <gtest/gtest.h>

#include "economy/Dialogue_Profile.h"
#include "economy/StoreFixture.h"
#include "economy/Shop.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "services/AdsBootstrap.h"
#include "services/SecondaryAdsListener.h"

namespace tempest::testing {
namespace {

// Drives the shop, the item catalogue and the profile page in the headless engine that
// StoreScreensTest sets up. A test opens a screen through the UI manager, presses a button, then
// compares the profile, the top dialog and the shown text. Payments are also checked against the
// committed copy of the profile. The fixture starts offline, so a test that needs videos has to
// install the ad components and set the connection flag itself.
class ShopTest : public StoreScreensTest {
 protected:
  // Sets the behaviour of networks 1 to 3 before the ad components exist, then runs a second of
  // frames so they can start. Each call adds another Ads object, so call it once per engine.
  void adverts(AdBehaviour all) {
    for (int network = 1; network <= 3; ++network) device->setBehaviour(network, all);
    GameObject& ads = engine().scenes().keptScene().createObject("Ads");
    ads.addComponent<AdsBootstrap>();
    ads.addComponent<SecondaryAdsListener>();
    engine().stepSeconds(1.0);
  }
  Shop& shop() { return *screen(ButtonID::shop).getComponent<Shop>(); }
  // Returns the first offer of the type. Without a match it records a failure and falls back to
  // the first item, so the list must not be empty.
  Shop_Item& offer(ItemTypeStick type) {
    for (const Ref<Shop_Item>& item : shop().shopItems)
      if (item->_itemType == type) return *item;
    ADD_FAILURE() << "no offer";
    return *shop().shopItems.front();
  }
  bool started = false;
};

TEST_F(ShopTest, AWatchedVideoPaysTheFixedAmountOnceAndASkippedOneNothing) {
  struct Case {
    ItemTypeStick type;
    AdBehaviour ads;
    const char* text;
    // Expected gains, not balances.
    int zeni, diamonds;
  };
  const Case cases[] = {
      {ItemTypeStick::zeni, AdBehaviour::hasVideo, "Watch short video to get 999 Zeni", 20, 0},
      {ItemTypeStick::diamond, AdBehaviour::hasVideo, "Watch short video to get 5 Diamond", 0, 5},
      {ItemTypeStick::zeni, AdBehaviour::playerSkips, "Watch short video to get 999 Zeni", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(adBehaviourName(c.ads));
    if (!started) {
      adverts(c.ads);
      started = true;
    }
    // Needed for later rows, since adverts() runs only for the first: the last row switches from
    // hasVideo to playerSkips here.
    for (int network = 1; network <= 3; ++network) device->setBehaviour(network, c.ads);
    engine().stepSeconds(1.0);
    ui->internetConnected = true;
    ui->NextScreen(ButtonID::shop);
    engine().stepFrames(1);
    // The profile carries over between rows, so the 20 zeni of the first row are still there in
    // the third, and only differences can be compared.
    const int zeni = profile().mZeni, diamonds = profile().mDiamond;
    Shop_Item& item = offer(c.type);
    offer(ItemTypeStick::zeni).quantity = 999;  // named in the text only: the payment stays fixed
    ASSERT_TRUE(press(*item.btnBuy));
    EXPECT_EQ(topDialog(), "dialogue_watchads_shop");
    EXPECT_EQ(dialogText(), c.text);
    dialogs->DoCallBack2();  // the dialog's watch button, then it closes
    dialogs->HideDialogue();
    engine().stepSeconds(8.0);
    EXPECT_EQ(profile().mZeni - zeni, c.zeni);
    EXPECT_EQ(profile().mDiamond - diamonds, c.diamonds);
    // durableProfile() reads what the last commit copied, so a payment held only in memory fails
    // here.
    EXPECT_EQ(durableProfile().mZeni, profile().mZeni) << "saved at once";
    EXPECT_EQ(shop().txtZeni->text, std::to_string(profile().mZeni));
    EXPECT_EQ(shop().txtDiamond->text, std::to_string(profile().mDiamond));
    ui->BackToPrevious();
  }
}

TEST_F(ShopTest, AnOfferPressedOfflineOnlySaysThereIsNoConnection) {
  ui->NextScreen(ButtonID::shop);
  engine().stepFrames(1);
  ASSERT_FALSE(ui->internetConnected);
  ASSERT_TRUE(press(*offer(ItemTypeStick::diamond).btnBuy));
  EXPECT_EQ(topDialog(), "dialogue_ok");
  EXPECT_EQ(dialogText(), "Dont have internet connection! Please try later!");
  // One entry means the message is alone in the queue.
  EXPECT_EQ(dialogs->dialoguesQueue.size(), 1u) << "no offer dialog";
}

TEST_F(ShopTest, TheCatalogueHasItsTwelveRecordsInOrder) {
  const ItemManager* items = CSingleTons::sItemManager();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->descriptions.details.size(), 12u);
  const DescriptionDetail* nitro = items->descriptions.GetDetail(ItemIDs::nitro);
  ASSERT_NE(nitro, nullptr);
  EXPECT_EQ(nitro->enghlish.title, "NITRO BOTTLE");
  EXPECT_EQ(items->descriptions.details[5].id, ItemIDs::mapDunmere);
  EXPECT_EQ(items->descriptions.details[5].enghlish.title, "MAP TOLVANE");
  EXPECT_EQ(items->descriptions.details.back().id, ItemIDs::multiplayer);
  // An id without a record gives null, so callers must check before using the result.
  EXPECT_EQ(items->descriptions.GetDetail(ItemIDs::money), nullptr);
  for (const DescriptionDetail& d : items->descriptions.details) {
    EXPECT_FALSE(d.enghlish.content.empty());
    EXPECT_FALSE(d.vietnamese.title.empty());
  }
}

TEST(ProfilePage, BestTimeIsHoursMinutesSeconds) {
  struct Case {
    float sec;
    const char* shown;
  };
  // 3725.7 s is 1 h, 2 min and 5 s with the fraction dropped, not rounded. Hours may grow past two
  // digits, and a negative time shows as zero.
  for (const Case& c : {Case{3725.7f, "01:02:05"}, Case{0, "00:00:00"}, Case{360000, "100:00:00"},
                        Case{59.99f, "00:00:59"}, Case{-5, "00:00:00"}}) {
    EXPECT_EQ(Dialogue_Profile::TimeChangeFunction(c.sec), c.shown) << c.sec;
  }
}

TEST_F(ShopTest, TheProfilePageShowsThePlayersValuesEachTimeItIsShown) {
  profile().mBestTime = 3725.7f;
  profile().mGameplayed = 12;
  ui->NextScreen(ButtonID::profile);
  engine().stepFrames(1);
  GameObject& page = screen(ButtonID::profile);
  Dialogue_Profile& d = *page.getComponent<Dialogue_Profile>();
  EXPECT_EQ(d.profileDetail.txtUsername->text, "Player1");
  EXPECT_EQ(d.profileDetail.txtRank->text, "1500");
  EXPECT_EQ(d.profileDetail.txtBestTime->text, "01:02:05");
  EXPECT_EQ(d.profileDetail.txtGameplayed->text, "12");
  EXPECT_EQ(d.profileDetail.txtCarOwned->text, "1");
  EXPECT_EQ(d.profileDetail.txtCard->text, "0");
  EXPECT_NE(d.profileDetail.imgAvatar->picture, nullptr);

  ui->BackToPrevious();
  profile().mAvatarID = "Avatar_99";  // names no picture
  // No frame runs before the check, so the page must refresh within NextScreen itself.
  ui->NextScreen(ButtonID::profile);
  EXPECT_EQ(d.profileDetail.imgAvatar->picture, nullptr);

  ui->BackToPrevious();
  profile().mAvatarID = "Avatar_20";
  d.profileDetail.imgAvatar->setEnabled(false);  // a disabled avatar is not touched
  ui->NextScreen(ButtonID::profile);
  // Still null from the unknown avatar before: the new id did not reach the disabled image.
  EXPECT_EQ(d.profileDetail.imgAvatar->picture, nullptr);
}

}  // namespace
}  // namespace tempest::testing
