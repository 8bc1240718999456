/*
 * Runs a UserManager inside a headless engine and checks what it loads, changes and writes. A test
 * typically starts a manager, whose Init runs during one engine step, then changes the profile in
 * memory and compares it with the text stored under "mUser". `saves()` counts writes of that text
 * and `store->flushes` counts commits, and the two differ when several saves are batched. The fake
 * clock makes the names of backup keys predictable. The cases at the end take the store away, or
 * add a root object that records Init's report.
 */
#include "profile/UserManager.h"

#include <gtest/gtest.h>

#include "foundation/StartupRoot.h"
#include "profile/ProfileFixture.h"

namespace tempest {
namespace {

using testing::ProfileTest;

// Starting must not touch the store: the key is still absent after Init, and the first write comes
// from SaveData, which commits it at once.
TEST_F(ProfileTest, FirstRunStartsANewProfileAndWritesNothingUntilSaved) {
  UserManager& manager = startManager();
  EXPECT_EQ(CSingleTons::sUserManager(), &manager);
  const UserInformation& p = manager.profiles;
  EXPECT_EQ(p.mZeni, 50);
  EXPECT_EQ(p.mDiamond, 0);
  EXPECT_EQ(p.mBGMusic, 1);
  EXPECT_EQ(p.mSound, 1);
  EXPECT_EQ(p.mOwnedHero.mList, (std::vector<std::string>{"tarvo"}));
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::training);
  EXPECT_EQ(p.mSelectedMode.currDiff.difficulty_id, Difficulty::easy);
  EXPECT_EQ(p.mMapSelected, 3);
  EXPECT_EQ(p.mRank, 1500);
  EXPECT_EQ(p.mName, "Player1");
  EXPECT_FALSE(store->hasKey("mUser"));
  EXPECT_EQ(saves(), 0);

  EXPECT_TRUE(manager.SaveData());
  EXPECT_EQ(stored(), testing::kNewProfileText);
  EXPECT_NE(stored().find(R"("groupSemiFinal":[],"groupFinal":[])"), std::string::npos);
  EXPECT_EQ(store->flushes, 1);
}

TEST_F(ProfileTest, SavedProfileIsLoadedOnTheNextRun) {
  {
    UserManager& first = startManager();
    first.profiles.mPlayerChar = "gorm";
    // UpdateZeni saves the whole profile, so the fighter set directly above is stored along with
    // it. Zeni goes from 50 to 30.
    first.profiles.UpdateZeni(-20);
    // The first manager is destroyed and the engine stepped before the store is replaced, as one
    // run ends before the next begins. `first` must not be used after this.
    destroy(first.gameObject());
    engine().step();
  }
  openStore();
  UserManager& second = startManager();
  EXPECT_EQ(second.profiles.mZeni, 30);
  EXPECT_EQ(second.profiles.mPlayerChar, "gorm");
}

TEST_F(ProfileTest, CurrencyChangesSaveAtOnceAndStopAtTheLimits) {
  UserManager& manager = startManager();
  manager.profiles.UpdateZeni(100);
  manager.profiles.UpdateDiamond(7);
  EXPECT_EQ(saves(), 2);
  EXPECT_NE(stored().find(R"("mZeni":150,"mDiamond":7,)"), std::string::npos);
  // 150 + 2147483647 does not fit in 32 bits, so the balance stops at the maximum.
  manager.profiles.UpdateZeni(2147483647);
  EXPECT_EQ(manager.profiles.mZeni, 2147483647);
  // 7 - 2147483647 is -2147483640, which still fits. Taking another 100 would pass the minimum, so
  // it stops at -2147483648. The limits are those of the integer, and a balance may be negative.
  manager.profiles.UpdateDiamond(-2147483647);
  manager.profiles.UpdateDiamond(-100);
  EXPECT_EQ(manager.profiles.mDiamond, -2147483647 - 1);
  manager.profiles.SetPlayer("pemdo");
  manager.profiles.SetEnemy("ozzi");
  // Two saves from the first updates and three from the ones at the limits. SetPlayer and SetEnemy
  // add none.
  EXPECT_EQ(saves(), 5) << "choosing fighters does not save";
}

// Names are compared exactly: "Tarvo" joins the list beside "tarvo", and "nimre" is not taken for
// "nimrel". Adding an owned fighter leaves the list alone but still counts as a save.
TEST_F(ProfileTest, AddNewCharacterSkipsOwnedFightersButAlwaysSaves) {
  UserManager& manager = startManager();
  manager.profiles.mOwnedHero.AddNewCharacter("tarvo");
  EXPECT_EQ(manager.profiles.mOwnedHero.mList, (std::vector<std::string>{"tarvo"}));
  EXPECT_EQ(saves(), 1);
  manager.profiles.mOwnedHero.AddNewCharacter("nimrel");
  manager.profiles.mOwnedHero.AddNewCharacter("Tarvo");
  EXPECT_EQ(manager.profiles.mOwnedHero.mList, (std::vector<std::string>{"tarvo", "nimrel", "Tarvo"}));
  EXPECT_EQ(saves(), 3);
  EXPECT_NE(stored().find(R"("mList":["tarvo","nimrel","Tarvo"])"), std::string::npos);
  EXPECT_TRUE(manager.profiles.mOwnedHero.CheckIsOwned("nimrel"));
  EXPECT_FALSE(manager.profiles.mOwnedHero.CheckIsOwned("nimre"));
}

TEST_F(ProfileTest, BoosterUses) {
  UserManager& manager = startManager();
  // References into the manager's profile, so they show what the manager's calls do to the lists
  // and are valid only while it lives.
  OwnedItem& owned = manager.profiles.mOwnedItem;
  OwnedItem& selected = manager.profiles.mSelectedItem;

  manager.Get3ItemBooster(Booster_Items::dame);
  EXPECT_EQ(owned.CountItem("dame"), 3);
  EXPECT_EQ(saves(), 3) << "each of the three uses saves";
  EXPECT_EQ(store->flushes, 1) << "the three are bought together: one commit";
  EXPECT_NE(stored().find(R"("mOwnedItem":{"mList":["dame","dame","dame"]})"), std::string::npos);

  // Selected but not owned: using it removes only the selection.
  owned.mList = {"ki"};
  selected.mList = {"dame"};
  // Earlier purchases have already raised the count, so the check compares against its value here.
  const int before = saves();
  manager.RemoveItemUsed(Booster_Items::dame);
  EXPECT_TRUE(selected.mList.empty());
  EXPECT_EQ(owned.mList, (std::vector<std::string>{"ki"}));
  EXPECT_EQ(saves(), before) << "using a booster does not save by itself";

  // "ki" is now in both lists once. RemoveItemUsed takes one from each, so both checks turn false.
  manager.SetItemSelected(Booster_Items::ki);
  EXPECT_TRUE(manager.CheckSeletedItem(Booster_Items::ki));
  EXPECT_TRUE(manager.CheckOwnedItem(Booster_Items::ki));
  EXPECT_FALSE(manager.CheckOwnedItem(Booster_Items::hitpoint));
  manager.RemoveItemUsed(Booster_Items::ki);
  EXPECT_FALSE(manager.CheckSeletedItem(Booster_Items::ki));
  EXPECT_FALSE(manager.CheckOwnedItem(Booster_Items::ki));
  manager.SetItemSelected(Booster_Items::hitpoint);
  manager.RemoveItemSelected(Booster_Items::hitpoint);
  EXPECT_TRUE(selected.mList.empty());

  testing::LogCapture log;
  // A copy, not a reference, so that it still holds the old contents after the calls below.
  const auto list = owned.mList;
  manager.Get3ItemBooster(Booster_Items::none);
  // 9 stands for a value cast from outside the enumeration. Like `none`, it must leave both lists
  // unchanged.
  manager.SetItemSelected(static_cast<Booster_Items>(9));
  EXPECT_EQ(owned.mList, list);
  EXPECT_TRUE(selected.mList.empty());
  EXPECT_TRUE(log.contains("is not a booster"));
}

// Needs no engine or store, since counting and removing only touch the list. Case and length both
// matter, and removing an absent item changes nothing.
TEST(OwnedItem, CountAndRemoveMatchExactly) {
  OwnedItem items;
  items.mList = {"dame", "ki", "dame"};
  EXPECT_EQ(items.CountItem("dame"), 2);
  EXPECT_EQ(items.CountItem("hitpoint"), 0);
  EXPECT_EQ(items.CountItem("Dame"), 0);
  EXPECT_EQ(items.CountItem("dam"), 0);
  items.RemoveItem("hitpoint");
  EXPECT_EQ(items.mList.size(), 3u);
  items.RemoveItem("dame");
  EXPECT_EQ(items.mList, (std::vector<std::string>{"ki", "dame"})) << "the first match goes";
}

// The reset empties the chosen fighters, the winner and the four bracket lists, in a single save.
// The current tour fighters, the registration and the difficulty survive it.
TEST_F(ProfileTest, ResetTournamentDataClearsTheBracketAndSaves) {
  UserManager& manager = startManager();
  UserInformation& p = manager.profiles;
  p.mPlayerChar = "tarvo";
  p.mEnemyChar = "gorm";
  p.semifinal = {"tarvo", "gorm", "ozzi", "pemdo"};
  p.groupSemiFinal = {MatchInRound({"tarvo", 0, 0}, {"gorm", 0, 0}), MatchInRound({"ozzi", 0, 0}, {"pemdo", 0, 0})};
  p.winner = "ozzi";
  p.mCurrentCharTour = "tarvo";
  p.mCurrentEnemyTour = "gorm";
  p.mIsTournamentRegisted = true;
  p.mDiffCurrentTournament = Difficulty::hell;
  // groupFinal was never drawn.
  manager.ResetTournamentData();
  EXPECT_EQ(saves(), 1);
  EXPECT_TRUE(p.mPlayerChar.empty() && p.mEnemyChar.empty() && p.winner.empty());
  EXPECT_TRUE(p.semifinal.empty() && p.final.empty() && p.groupSemiFinal.empty() && p.groupFinal.empty());
  EXPECT_EQ(p.mCurrentCharTour, "tarvo");
  EXPECT_EQ(p.mCurrentEnemyTour, "gorm");
  EXPECT_TRUE(p.mIsTournamentRegisted);
  EXPECT_EQ(p.mDiffCurrentTournament, Difficulty::hell);
  EXPECT_NE(stored().find(R"("semifinal":[],"final":[],"groupSemiFinal":[],"groupFinal":[],"winner":"")"),
            std::string::npos);
}

TEST_F(ProfileTest, GetCharacterAvatarMatchesTheNameExactly) {
  UserManager& manager = startManager();
  // "zorvak" comes before "zorvak1" and is a prefix of it, so a looser match would return element
  // 0 instead of 1.
  manager.mCharacterAvatarList = {{"zorvak"}, {"zorvak1"}, {"tarvo"}};
  ASSERT_NE(manager.GetCharacterAvatar("zorvak1"), nullptr);
  // The result points into the manager's own list, so changing that list can leave the pointer
  // dangling. An unknown name gives null.
  EXPECT_EQ(manager.GetCharacterAvatar("zorvak1"), &manager.mCharacterAvatarList[1]);
  EXPECT_EQ(manager.GetCharacterAvatar("Tarvo"), nullptr);
  EXPECT_EQ(manager.GetCharacterAvatar("gorm"), nullptr);
}

// An unreadable "mUser" is kept under a backup key, said so once, and replaced by a
// new profile only when the game next saves.
TEST_F(ProfileTest, UnreadableProfileIsKeptAsideAndANewOneUsed) {
  // The last brace closes `mOwnedHero` and the outer object stays open. Nothing is salvaged from
  // such a text: the manager starts with the usual 50 zeni, not 999.
  const std::string broken = R"({"mZeni":999,"mOwnedHero":{"mList":["tarvo","gorm"]})";  // cut short
  store->setString("mUser", broken);
  store->flush();
  testing::LogCapture log;
  UserManager& manager = startManager();

  // The key ends in the clock's ticks. The test can rebuild it only because the fake clock still
  // gives the time at which the manager started.
  const std::string backupKey = "mUser.unreadable." + std::to_string(clock_->now());
  EXPECT_EQ(store->getString(backupKey), broken);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(backupKey));
  EXPECT_EQ(manager.profiles, UserInformation());
  EXPECT_EQ(stored(), broken) << "the original stays until the next save";

  manager.SaveData();
  EXPECT_EQ(stored(), testing::kNewProfileText);
  EXPECT_EQ(store->getString(backupKey), broken);

  // A second unreadable text at the same moment gets a key of its own.
  destroy(manager.gameObject());
  engine().step();
  // Valid JSON, but an array and not an object, so it is refused as well. The clock has not moved,
  // so the plain backup key is taken and ".1" is added, leaving the first backup intact.
  store->setString("mUser", "[\"not a profile\"]");
  UserManager& again = startManager();
  EXPECT_EQ(store->getString(backupKey), broken);
  EXPECT_EQ(store->getString(backupKey + ".1"), "[\"not a profile\"]");
  EXPECT_EQ(again.profiles, UserInformation());
}

TEST_F(ProfileTest, ProfileIsSavedWhenTheApplicationQuits) {
  UserManager& manager = startManager();
  manager.profiles.mMapSelected = 5;  // a direct write, not saved by itself
  // With no save before the shutdown, the 5 found in the store afterwards can only come from
  // quitting.
  EXPECT_EQ(saves(), 0);
  engine().shutdown();
  EXPECT_NE(stored().find(R"("mMapSelected":5,)"), std::string::npos);
}

TEST_F(ProfileTest, WithoutAStoreNothingIsSavedAndNothingBreaks) {
  engine().setStore(nullptr);
  // The engine owned the counting store and has just dropped it, so the fixture's pointer would
  // dangle. `stored()` and `saves()` go through that pointer and cannot be used in this test.
  store = nullptr;
  testing::LogCapture log;
  UserManager& manager = startManager();
  EXPECT_EQ(manager.profiles, UserInformation());
  EXPECT_FALSE(manager.SaveData());
  // The change stays in memory even though it cannot be saved: 50 + 5 = 55.
  manager.profiles.UpdateZeni(5);
  EXPECT_EQ(manager.profiles.mZeni, 55);
  EXPECT_TRUE(log.contains("no settings store"));
}

// Records the name of each object that reports to it, in order, so a test can see both who
// reported and how often.
class FakeRoot : public SingletonOf<FakeRoot>, public StartupRoot {
 public:
  void OnComplete(GameObject& obj) override { reports.push_back(obj.name()); }
  std::vector<std::string> reports;
};

TEST_F(ProfileTest, InitReportsToTheApplicationRootWhenThereIsOne) {
  // The root must exist before the manager starts, because Init reports during the step inside
  // `startManager()`.
  FakeRoot& root = scene().createObject("Ref_GameObjects").addComponent<FakeRoot>();
  startManager();
  EXPECT_EQ(root.reports, (std::vector<std::string>{"UserManager"}));
  engine().stepFrames(3);
  EXPECT_EQ(root.reports.size(), 1u) << "once";
}

}  // namespace
}  // namespace tempest
