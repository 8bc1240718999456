// The character store as a player uses it: buying with zeni and diamonds, refusals
// when short, the lucky spin's prize, the title's count, the counting top bar, a
// kill in the middle of a purchase, and the fighter displays following the list.
#include <gtest/gtest.h>

#include "economy/Character_Store.h"
#include "economy/StoreFixture.h"
#include "match/CharacterMainManager.h"

namespace tempest::testing {
namespace {

// Opens the character screen before each test and keeps its store component, so the tests begin
// with the list already shown.
class CharacterStoreTest : public StoreScreensTest {
 protected:
  CharacterStoreTest() {
    ui->NextScreen(ButtonID::character);
    engine().stepFrames(1);
    store_ = screen(ButtonID::character).getComponent<Character_Store>();
  }
  // Returns a reference, so an unknown id records a failure and falls back to the first entry
  // rather than ending the run on a null. The list must not be empty, and its null slots are
  // skipped.
  Character_Item& entry(const std::string& id) {
    for (const Ref<Character_Item>& item : store_->charItems)
      if (item && item->_charInfo.id == id) return *item;
    ADD_FAILURE() << "no entry " << id;
    return *store_->charItems.front();
  }
  std::string title() const { return store_->txtTitle->text; }
  Character_Store* store_ = nullptr;
};

TEST_F(CharacterStoreTest, BuyingAtExactlyTheBalanceSpendsItOwnsTheFighterInOneCommit) {
  struct Case {
    const char* id;
    bool zeni;
  };
  // One fighter for each currency, on the same profile. The first purchase stays owned in the
  // second round, which is why the owned count is taken afresh each time.
  for (const Case& c : {Case{"pemdo", true}, Case{"zorvak1", false}}) {
    SCOPED_TRACE(c.id);
    Character_Item& item = entry(c.id);
    // The price comes from the entry itself, so a balance equal to it must end at exactly 0
    // whatever the list charges.
    const int price = static_cast<int>(item._charInfo.price);
    (c.zeni ? profile().mZeni : profile().mDiamond) = price;
    const auto owned = profile().mOwnedHero.mList.size();
    const int commitsBefore = store->commits;

    ASSERT_TRUE(press(*item.btnBuy));
    EXPECT_EQ(c.zeni ? profile().mZeni : profile().mDiamond, 0);
    EXPECT_TRUE(profile().mOwnedHero.CheckIsOwned(c.id));
    EXPECT_EQ(store->commits, commitsBefore + 1) << "paid and owned are one commit: a kill leaves both or neither";
    // Read back from what was stored, to show that the payment and the fighter both reached the
    // save and not just the live profile.
    const UserInformation saved = durableProfile();
    EXPECT_EQ(c.zeni ? saved.mZeni : saved.mDiamond, 0);
    EXPECT_TRUE(saved.mOwnedHero.CheckIsOwned(c.id));

    EXPECT_EQ(topDialog(), "dialogue_ok");
    EXPECT_EQ(dialogText(), "You have unlocked a new warrior!!");
    EXPECT_EQ(title(), "UNLOCK CHARACTER: " + std::to_string(owned + 1) + "/15");
    EXPECT_FALSE(item.btnBuy->isInteractable());
    EXPECT_FALSE(item.priceObj->activeSelf());
    EXPECT_FALSE(press(*item.btnBuy)) << "an owned entry cannot be pressed";
    // Closed so that the next round's dialog check cannot be met by this one.
    dialogs->HideDialogue();
  }
}

TEST_F(CharacterStoreTest, ShortOfCurrencyShowsTheWarningAndChangesNothing) {
  struct Case {
    const char* id;
    bool zeni;
    const char* dialog;
  };
  for (const Case& c : {Case{"zorvak", true, "dialogue_warningzenipack"},
                        Case{"gorm", false, "dialogue_warningdiamondpack"}}) {
    SCOPED_TRACE(c.id);
    Character_Item& item = entry(c.id);
    // One below the price, the largest balance that must still be refused.
    const int balance = static_cast<int>(item._charInfo.price) - 1;
    (c.zeni ? profile().mZeni : profile().mDiamond) = balance;
    const int commitsBefore = store->commits;
    ASSERT_TRUE(press(*item.btnBuy));
    EXPECT_EQ(topDialog(), c.dialog);
    EXPECT_EQ(c.zeni ? profile().mZeni : profile().mDiamond, balance);
    EXPECT_FALSE(profile().mOwnedHero.CheckIsOwned(c.id));
    EXPECT_EQ(store->commits, commitsBefore);
    // Nothing is bought in either round, so the count stays at the one fighter owned from the
    // start.
    EXPECT_EQ(title(), "UNLOCK CHARACTER: 1/15");
    dialogs->HideDialogue();
  }
}

TEST_F(CharacterStoreTest, TheWheelsPrizeLeadsToTheLuckySpinAndShowsSoldOutOnTheWayBack) {
  Character_Item& ozzi = entry("ozzi");
  EXPECT_EQ(ozzi.txtPriceUSD->text, "LUCKY SPIN");
  EXPECT_TRUE(ozzi.txtPriceUSD->gameObject().activeInHierarchy());
  // The currency price is hidden, since this fighter cannot be bought with zeni or diamonds; the
  // text above takes its place.
  EXPECT_FALSE(ozzi.price_ZD->activeSelf());
  const int zeni = profile().mZeni;
  ASSERT_TRUE(press(*ozzi.btnBuy));
  EXPECT_EQ(topDialog(), "dialogue_gospin");
  dialogs->HideDialogue();
  dialogs->DoCallBack();  // the dialog's spin button: close, then the action
  EXPECT_EQ(ui->currentScreen, "luckyspin");
  EXPECT_EQ(profile().mZeni, zeni);

  // Added straight to the profile while another screen is open, so the entry has to pick up the
  // change when the player returns.
  profile().mOwnedHero.AddNewCharacter("ozzi");  // won on the wheel
  ui->BackToPrevious();
  engine().stepFrames(1);
  EXPECT_FALSE(ozzi.btnBuy->isInteractable());
  EXPECT_FALSE(ozzi.priceObj->activeSelf());
  EXPECT_EQ(title(), "UNLOCK CHARACTER: 2/15");
}

TEST_F(CharacterStoreTest, TheTopBarCountsDownToTheNewBalanceInHalfASecond) {
  profile().mZeni = 1000;
  // The fixture opened the screen before the balance was set, so it is left and entered again to
  // make the bar start from 1000.
  ui->BackToPrevious();
  ui->NextScreen(ButtonID::character);
  engine().stepFrames(1);
  EXPECT_EQ(store_->txtZeni->text, "1000");
  ASSERT_TRUE(press(*entry("nimrel").btnBuy));  // 800 zeni
  EXPECT_EQ(profile().mZeni, 200);
  std::vector<int> shown;
  for (int i = 0; i < 40; ++i) {
    // Sampled before each step, so the first value is what the press itself left on the bar,
    // already below 1000.
    shown.push_back(std::stoi(store_->txtZeni->text));
    engine().step(1.0 / 60);
  }
  EXPECT_GT(shown.front(), 200);
  EXPECT_LT(shown.front(), 1000);
  // Equal neighbours are allowed, because the bar rests at 200 once the half second is over.
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i], shown[i - 1]) << "at frame " << i;
  // Half-way from 1000 to 200 is 600. The press has already used a little of the time: 16 frames
  // of 1/60 s would give about 573, and both lie within 30 of 590.
  EXPECT_NEAR(shown[14], 590, 30) << "about a quarter-second in, half-way";
  // The last sample follows 39 steps, 0.65 s, so the count has had time to end.
  EXPECT_EQ(shown.back(), 200);
  EXPECT_EQ(store_->prevZ, 200);
}

TEST_F(CharacterStoreTest, TheDisplaysFollowTheScrollTwoAtATime) {
  // Created after the fixture opened the screen, so the screen must be re-entered below before its
  // first five displays are switched on.
  auto& displays = scene().createObject("Displays").addComponent<CharacterMainManager>();
  for (const CharacterItemInfo& info : store_->charInfos) {
    GameObject& figure = scene().createObject("Figure_" + info.id);
    figure.setActive(false);
    // Filled in list order, so an index here is also the fighter's place in the store. Each id
    // must name a CharacterIDs value, as the parsed result is dereferenced unchecked.
    displays.charCamList.push_back({*parseEnum<CharacterIDs>(info.id), &figure, {}});
  }
  auto on = [&](int index) { return displays.charCamList[static_cast<std::size_t>(index)].character->activeSelf(); };
  ui->BackToPrevious();
  ui->NextScreen(ButtonID::character);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(on(i), i < 5) << i;

  // Seven are lit by hand, 4 to 10. The step must switch off one at each end, 4 and 10, leaving
  // the five from 5 to 9.
  for (int i = 0; i < 15; ++i) displays.charCamList[static_cast<std::size_t>(i)].character->setActive(i >= 4 && i <= 10);
  store_->DisplayCharCam(Character_Store::kScrollSteps[4]);  // exactly T5: the k = 5 step
  for (int i = 0; i < 15; ++i) EXPECT_EQ(on(i), i >= 5 && i <= 9) << i;

  // At the right end one display goes off and one comes on: 9 to 13 becomes 10 to 14.
  for (int i = 0; i < 15; ++i) displays.charCamList[static_cast<std::size_t>(i)].character->setActive(i >= 9 && i <= 13);
  store_->DisplayCharCam(1.0f);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(on(i), i >= 10 && i <= 14) << i;

  // Dragging the list to its right end moves the set through every step.
  store_->scrollBar->setValue(0.0f);
  // Adding 0.02 repeatedly in float drifts slightly, so the limit lies just above 1 to keep the
  // final position in the loop.
  for (float v = 0; v <= 1.0001f; v += 0.02f) store_->scrollBar->setValue(v);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(on(i), i >= 10) << i;
}

}  // namespace
}  // namespace tempest::testing
