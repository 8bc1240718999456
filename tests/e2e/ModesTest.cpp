// The road to a fight as a player takes it, through the real binary, headless:
// home → mode and difficulty → fighter selection → boosters → loading. Each journey
// starts from a planted profile and ends by reading the saved one back field by field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserInformation.h"
#include "profile/UserManager.h"

namespace tempest::testing {
namespace {

namespace fs = std::filesystem;

// These prefixes end in a slash, so scripts append a child's name directly.
const std::string kMode = "Ref_GameObjects/UIManager/selectmode/";
const std::string kSelect = "Ref_GameObjects/UIManager/selectfighter/";
const std::string kBooster = "Ref_GameObjects/DialogueManager/dialogue_booster/Panel/";
// The order matters to the reader: the versus test speaks of the second and third cards, here
// pemdo and zorvak. The fifteen ids also give survival its fourteen enemies, the roster without
// the player's own fighter.
const std::vector<std::string> kRoster = {"tarvo",        "pemdo",        "zorvak",       "ozzi",
                                          "nimrel",       "zorvak1",      "dravelpink",   "dravelemberhorn",
                                          "kessarinpink", "pemdogreen",   "dravelyellow", "ozzipurple",
                                          "zorvakred",    "zorvakgreen",  "gorm"};

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own temporary directory and follows the same order: Plant a profile, Play a
// script, then read Saved. Play returns only after the game process has ended, so the test and the
// game do not hold the store at the same time. Tests that Play twice without planting again
// continue from what the first run saved.
class Modes : public ::testing::Test {
 protected:
  // Must stay the same directory that runGame passes as --data-dir, or the game would start
  // without the planted profile.
  fs::path data() const { return dir.path() / "data"; }

  // Saves `p` where the game will find it.
  void Plant(const UserInformation& p) {
    // The game has not run yet when a test plants its first profile, so the directory may not
    // exist.
    fs::create_directories(data());
    auto store = SqliteStore::open(data() / SqliteStore::kFileName);
    ASSERT_TRUE(store && store.value()->setString(UserManager::kProfileKey, p.SaveToString()) && store.value()->flush());
  }
  UserInformation Saved() {
    // Opened read only, so that looking at the result cannot alter what a following Play starts
    // from.
    auto store = SqliteStore::openReadOnly(data() / SqliteStore::kFileName);
    EXPECT_TRUE(store);
    // The failure is already recorded by the EXPECT above; a default profile lets the caller's
    // comparisons go on and fail without dereferencing a store that did not open.
    if (!store) return {};
    const auto p = UserInformation::CreateFromJson(store.value()->getString(UserManager::kProfileKey, ""));
    EXPECT_TRUE(p) << "no profile saved";
    return p.value_or(UserInformation{});
  }
  // Runs `script` (after the start-up frames) with the game's random source seeded.
  GameRun Play(const std::string& script, int seed = 1, bool online = false) {
    // The counter gives each run in a test its own script, script0.txt and then script1.txt, so a
    // failure message names the run it came from.
    const std::string path = (dir.path() / ("script" + std::to_string(runs++) + ".txt")).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game is started to read it.
    std::ofstream(path) << "frames 20\n" << script;
    std::vector<std::string> args{"--headless", "--seed", std::to_string(seed), "--script", path};
    // Runs are offline unless a test asks otherwise, which keeps them independent of the machine's
    // network.
    if (!online) args.insert(args.begin(), "--offline");
    return runGame(args, dir.path());
  }
  // The fight's road from home to the fighter selection in `mode` ("btnArcade"...).
  static std::string ToSelection(const std::string& mode) {
    // The 0.4 seconds after each change of screen let the next one come up before it is clicked.
    // The mode's button is clicked even where that mode may already be chosen, so the script does
    // not depend on the saved mode.
    return "click btnPlay\nseconds 0.4\nclick " + kMode + mode + "\nclick " + kMode + "btnNext\nseconds 0.4\n";
  }
  // Takes an id from kRoster, or "randomchar" for the random card.
  static std::string Card(const std::string& id) { return "click " + kSelect + "Cards/card_" + id + "\nseconds 0.4\n"; }

  TempDir dir;
  int runs = 0;
};

// Fields not set here keep their defaults, and tests count on that: the mode screen test expects
// the default 50 zeni to be untouched.
UserInformation Owning(std::vector<std::string> fighters) {
  UserInformation p;
  p.mIsCompleteTutorial = true;
  p.mDailyRewardeds = {"1", "2", "3", "4", "5", "6", "7"};  // the welcome calendar is done: it does not open
  p.mOwnedHero.mList = std::move(fighters);
  return p;
}

// One long walk over the mode screen. Versus goes from easy, x30, to medium, x60, and must still
// be at medium after visits to survival and training; three more clicks take it through hard and
// hell and round to easy. Arcade is still at easy because those clicks belonged to versus, so two
// clicks bring it to hard, x160. The chosen mode is the one whose button is not interactable.
TEST_F(Modes, TheModeScreenShowsEachModesRewardAndKeepsEachModesDifficulty) {
  Plant(Owning({"tarvo"}));
  const GameRun run = Play(R"(click btnPlay
seconds 0.4
expect-screen selectmode
expect )" + kMode + R"(Panel/txtModeTitle text VERSUS
expect )" + kMode + R"(btnVersus interactable false
expect )" + kMode + R"(btnArcade interactable true
expect )" + kMode + R"(Panel/txtValueReward text x30
expect )" + kMode + R"(Panel/btnDifficulty/Text text "DIFFICULTY: EASY"
click )" + kMode + R"(Panel/btnDifficulty
expect )" + kMode + R"(Panel/btnDifficulty/Text text "DIFFICULTY: MEDIUM"
expect )" + kMode + R"(Panel/txtValueReward text x60
click )" + kMode + R"(btnSurvival
expect )" + kMode + R"(btnVersus interactable true
expect )" + kMode + R"(btnSurvival interactable false
expect )" + kMode + R"(Panel/txtValueReward text x???
click )" + kMode + R"(btnTraining
expect )" + kMode + R"(Panel/btnDifficulty visible false
expect )" + kMode + R"(Panel/txtValueReward visible false
expect )" + kMode + R"(Panel/imgReward visible false
click )" + kMode + R"(btnVersus
expect )" + kMode + R"(Panel/btnDifficulty visible true
expect )" + kMode + R"(Panel/btnDifficulty/Text text "DIFFICULTY: MEDIUM"
click )" + kMode + R"(Panel/btnDifficulty
click )" + kMode + R"(Panel/btnDifficulty
expect )" + kMode + R"(Panel/btnDifficulty/Text text "DIFFICULTY: HELL"
click )" + kMode + R"(Panel/btnDifficulty
expect )" + kMode + R"(Panel/btnDifficulty/Text text "DIFFICULTY: EASY"
click )" + kMode + R"(btnArcade
click )" + kMode + R"(Panel/btnDifficulty
click )" + kMode + R"(Panel/btnDifficulty
expect )" + kMode + R"(Panel/txtValueReward text x160
click )" + kMode + R"(btnNext
seconds 0.4
expect-screen selectfighter
expect )" + kSelect + R"(enemyPanel/txtRandom visible true
expect )" + kSelect + R"(enemyPanel/txtName text Random
click )" + kSelect + R"(btnFight
seconds 0.4
expect-dialog dialogue_booster
click )" + kBooster + R"(btnFight
seconds 0.4
expect-screen loading
quit
)");
  ASSERT_EQ(run.status, 0) << run.output;
  const UserInformation p = Saved();
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::arcade);
  EXPECT_EQ(p.mSelectedMode.titleMode, "ARCADE");
  // One entry for each step of the button: easy, medium, hard and hell.
  ASSERT_EQ(p.mSelectedMode.difficulties.size(), 4u);
  // The two arcade clicks at the end of the script, saved as difficulty, currency and amount
  // together.
  EXPECT_EQ(p.mSelectedMode.currDiff, (DifficultyInfo{Difficulty::hard, RewardType::zeni, 160}));
  // The script clicks no fighter card, so the only owned fighter has to be preselected.
  EXPECT_EQ(p.mPlayerChar, "tarvo");
  EXPECT_NE(p.mEnemyChar, "tarvo");
  EXPECT_EQ(p.mZeni, 50) << "choosing pays nothing";
  EXPECT_TRUE(p.mSelectedItem.mList.empty());
}

// Versus is chosen in two steps on one screen, and the same card behaves differently in each. Ozzi
// is not owned, so it is closed to the player's step but open as an opponent; pemdo closes in the
// second step because the player has taken it. Back must return to the first step with pemdo still
// framed and not leave the screen.
TEST_F(Modes, VersusThePlayerOnTheSecondCardIsOfferedTheThirdAsEnemyAndBackReturnsToThePlayersStep) {
  Plant(Owning({"tarvo", "pemdo", "zorvak"}));
  const GameRun run = Play(ToSelection("btnVersus") + R"(expect )" + kSelect + R"(txtTitle text "CHOOSE YOUR FIGHTER"
expect )" + kSelect + R"(btnChoose visible true
expect )" + kSelect + R"(btnFight visible false
expect )" + kSelect + R"(Cards/card_ozzi interactable false
expect )" + kSelect + R"(Cards/card_randomchar interactable true
expect )" + kSelect + R"(enemyPanel/txtName text RANDOM
)" + Card("pemdo") + R"(click )" + kSelect + R"(btnChoose
seconds 0.4
expect )" + kSelect + R"(txtTitle text "CHOOSE YOUR OPPONENT"
expect )" + kSelect + R"(btnFight visible true
expect )" + kSelect + R"(Cards/card_pemdo interactable false
expect )" + kSelect + R"(Cards/card_ozzi interactable true
expect )" + kSelect + R"(Cards/card_zorvak/imgFrame visible true
back
expect-screen selectfighter
expect )" + kSelect + R"(btnChoose visible true
expect )" + kSelect + R"(Cards/card_pemdo/imgFrame visible true
click )" + kSelect + R"(btnChoose
seconds 0.4
)" + Card("gorm") + R"(expect )" + kSelect + R"(Cards/card_gorm/imgLock visible true
click )" + kSelect + R"(btnFight
seconds 0.4
expect-dialog dialogue_booster
click )" + kBooster + R"(btnFight
seconds 0.4
expect-screen loading
quit
)");
  ASSERT_EQ(run.status, 0) << run.output;
  UserInformation p = Saved();
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::versus);
  EXPECT_EQ(p.mPlayerChar, "pemdo");
  EXPECT_EQ(p.mEnemyChar, "gorm") << "a locked fighter is allowed as the enemy";
  // Fighting against gorm must not add it to the owned fighters.
  EXPECT_EQ(p.mOwnedHero.mList, (std::vector<std::string>{"tarvo", "pemdo", "zorvak"}));

  // Without another click the enemy step offers the third card.
  const GameRun again = Play(ToSelection("btnVersus") + Card("pemdo") + "click " + kSelect +
                             "btnChoose\nseconds 0.4\nclick " + kSelect + "btnFight\nseconds 0.4\nclick " + kBooster +
                             "btnFight\nseconds 0.4\nquit\n");
  ASSERT_EQ(again.status, 0) << again.output;
  p = Saved();
  EXPECT_EQ(p.mPlayerChar, "pemdo");
  // The profile this run started from had gorm saved as the enemy, so zorvak can only come from
  // the offer made for the player on the second card, not from the previous choice.
  EXPECT_EQ(p.mEnemyChar, "zorvak");
}

// The random card must remain open in the enemy step after the player has used it, unlike a named
// fighter's card, and tarvo must stay open too because the player's fighter is not yet known.
TEST_F(Modes, ARandomPlayerIsDrawnFromTheOwnedFightersAndMayMirrorTheChosenEnemy) {
  std::set<std::string> drawn;
  // One run gives one draw, so several seeds are needed to see both fighters. If the two were
  // equally likely, six draws would all agree about once in 32 sets; with fixed seeds the outcome
  // repeats from run to run. A change in how the game uses its random source may call for other
  // seeds.
  for (int seed = 1; seed <= 6; ++seed) {
    // Planted anew each time, so that the fighter saved by one seed cannot influence the next.
    Plant(Owning({"tarvo", "pemdo"}));
    const GameRun run = Play(ToSelection("btnVersus") + Card("randomchar") + "click " + kSelect +
                                 "btnChoose\nseconds 0.4\nexpect " + kSelect + "Cards/card_randomchar interactable true\n" +
                                 Card("tarvo") + "click " + kSelect + "btnFight\nseconds 0.4\nclick " + kBooster +
                                 "btnFight\nseconds 0.4\nexpect-screen loading\nquit\n",
                             seed);
    ASSERT_EQ(run.status, 0) << run.output;
    const UserInformation p = Saved();
    EXPECT_EQ(p.mEnemyChar, "tarvo");
    EXPECT_TRUE(p.mPlayerChar == "tarvo" || p.mPlayerChar == "pemdo") << p.mPlayerChar;
    drawn.insert(p.mPlayerChar);
  }
  EXPECT_EQ(drawn.size(), 2u) << "both owned fighters are drawn, tarvo as a mirror of the enemy";
}

// With one owned fighter there is nothing to draw from, so the random card is closed. The lock
// pictures are checked on both sides: off for the owned tarvo, on for pemdo.
TEST_F(Modes, ThePlayerOwningOneFighterCannotTakeTheRandomCard) {
  Plant(Owning({"tarvo"}));
  const GameRun run = Play(ToSelection("btnVersus") + "expect " + kSelect +
                           "Cards/card_randomchar interactable false\nexpect " + kSelect +
                           "Cards/card_tarvo/imgFrame visible true\nexpect " + kSelect +
                           "Cards/card_tarvo/imgLock visible false\nexpect " + kSelect +
                           "Cards/card_pemdo/imgLock visible true\nquit\n");
  EXPECT_EQ(run.status, 0) << run.output;
}

// Arcade has no step for the enemy: btnChoose stays hidden, the enemy's picture is not shown, and
// the opponent is drawn by the game.
TEST_F(Modes, ArcadeNeverGivesAMirrorFight) {
  for (int seed = 1; seed <= 8; ++seed) {
    Plant(Owning({"tarvo"}));
    const GameRun run = Play(ToSelection("btnArcade") + "expect " + kSelect + "btnChoose visible false\nexpect " +
                                 kSelect + "enemyPanel/enemy_rawImg visible false\nclick " + kSelect +
                                 "btnFight\nseconds 0.4\nclick " + kBooster + "btnFight\nseconds 0.4\nexpect-screen loading\nquit\n",
                             seed);
    ASSERT_EQ(run.status, 0) << run.output;
    const UserInformation p = Saved();
    EXPECT_EQ(p.mPlayerChar, "tarvo");
    // The seed goes into the message so that a failing draw can be repeated.
    EXPECT_NE(p.mEnemyChar, "tarvo") << "seed " << seed;
    // Also rejects a placeholder such as "randomchar" being saved in place of a drawn fighter,
    // since it is not in the roster.
    EXPECT_NE(std::find(kRoster.begin(), kRoster.end(), p.mEnemyChar), kRoster.end()) << p.mEnemyChar;
  }
}

// Checks the draw and its use in one run: the list is dumped while loading, then the first fight
// is won with the w key and the second round's enemy is compared with the list.
TEST_F(Modes, SurvivalWithFifteenFightersMeetsTheFourteenOthersInTheDrawnOrder) {
  Plant(Owning({"tarvo", "gorm"}));
  // Dumped before the first fight starts, so it holds the list as drawn.
  const std::string dump = (dir.path() / "survival.json").string();
  const GameRun run = Play(ToSelection("btnSurvival") + Card("gorm") + "click " + kSelect +
                               "btnFight\nseconds 0.4\nclick " + kBooster + "btnFight\nseconds 0.4\nexpect-screen loading\ndump " +
                               dump +
                               "\nseconds 4\nclick btnTapToContinue\nseconds 0.4\nclick Ref_GameObjects/DialogueManager/"
                               "dialogue_tutorials/Panel/btnBack\nseconds 4\nkey w tap\nseconds 1.5\nexpect "
                               "Ref_GameObjects/UIManager/gameplay/txtRound text \"ROUND 2 / 14\"\nquit\n",
                           7);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string state = readFile(dump);
  const std::size_t at = state.find("\"random_List_Survival\": [");
  // Stops here when the key is absent, since substr throws if it starts at npos.
  ASSERT_NE(at, std::string::npos);
  const std::string list = state.substr(at, state.find(']', at) - at);
  std::vector<std::string> order;
  // Collects the names in roster order, so this shows which fighters are present and not their
  // sequence. The quotes are part of the search because ids overlap: without them "zorvak" would
  // also be found inside "zorvak1" and "zorvakred".
  for (const std::string& name : kRoster)
    if (list.find("\"" + name + "\"") != std::string::npos) order.push_back(name);
  EXPECT_EQ(order.size(), 14u) << list;
  EXPECT_EQ(list.find("\"gorm\""), std::string::npos) << "the player's own fighter is not an enemy";
  const UserInformation p = Saved();
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::survival);
  EXPECT_EQ(p.mPlayerChar, "gorm");
  // The order as drawn, and the match fighting it: the second enemy after the first win.
  std::vector<std::string> drawn;
  // Starting from the bracket skips the quotes around the key itself. Each round takes the text
  // between an opening and a closing quote, then moves q to the closing one so that the next
  // search finds the following name's opening quote. For ["ozzi", "pemdo" it yields ozzi, then
  // pemdo.
  for (std::size_t q = list.find('"', list.find('[')); q != std::string::npos; q = list.find('"', q + 1)) {
    const std::size_t end = list.find('"', q + 1);
    drawn.push_back(list.substr(q + 1, end - q - 1));
    q = end;
  }
  // Fourteen entries here and fourteen different names above together mean that no enemy is listed
  // twice. It also guarantees that index 1 below exists.
  ASSERT_EQ(drawn.size(), 14u) << list;
  // Indexes start at 0, so the enemy of round 2, in which the script quits, is entry 1.
  EXPECT_EQ(p.mEnemyChar, drawn[1]) << "the second enemy comes second";
}

// Training still has both selection steps, but its fight button leads straight to loading.
TEST_F(Modes, TrainingStartsAtOnceWithoutTheBoosterDialog) {
  UserInformation planted = Owning({"tarvo"});
  // Boosters are planted so that a use would be visible as a shorter list; with an empty one the
  // check below would prove nothing.
  planted.mOwnedItem.mList = {"dame", "dame", "dame"};
  Plant(planted);
  const GameRun run = Play(ToSelection("btnTraining") + "click " + kSelect + "btnChoose\nseconds 0.4\n" + Card("ozzi") +
                           "click " + kSelect + "btnFight\nseconds 0.4\nexpect-dialog none\nexpect-screen loading\nquit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const UserInformation p = Saved();
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::training);
  EXPECT_EQ(p.mPlayerChar, "tarvo");
  EXPECT_EQ(p.mEnemyChar, "ozzi");
  EXPECT_EQ(p.mOwnedItem.mList, planted.mOwnedItem.mList) << "nothing was marked, nothing consumed";
  EXPECT_TRUE(p.mSelectedItem.mList.empty());
}

// The random card is resolved when the fight button is clicked, before the booster dialog is
// answered. Going back must keep that fighter while no fight is loaded.
TEST_F(Modes, CancellingTheBoosterDialogStartsNothingAndARandomPlayerDrawnStaysDrawn) {
  Plant(Owning({"tarvo", "pemdo"}));
  const GameRun run = Play(ToSelection("btnArcade") + Card("randomchar") + "click " + kSelect +
                           "btnFight\nseconds 0.4\nexpect-dialog dialogue_booster\nclick " + kBooster +
                           "btnBack\nframes 30\nexpect-dialog none\nexpect-screen selectfighter\nexpect " + kSelect +
                           "btnFight visible true\nquit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // The fight's scene is waiting_room, so its absence from the log shows that nothing was started,
  // even briefly.
  EXPECT_EQ(run.output.find("Scene loaded: waiting_room"), std::string::npos) << run.output;
  const UserInformation p = Saved();  // saved when the game quit
  // Either owned fighter will do, since the draw depends on the seed. What matters is that a real
  // id was stored and not the random card's.
  EXPECT_TRUE(p.mPlayerChar == "tarvo" || p.mPlayerChar == "pemdo") << p.mPlayerChar;
}

// Covers a booster's whole course. Dame is clicked once and becomes USED; the hit point booster is
// clicked twice, which marks and unmarks it again. Ki is not owned, so its button offers an advert
// in spite of the old mark. The script goes on into the fight because that is where the marked
// booster is taken.
TEST_F(Modes, AMarkedBoosterIsConsumedOnceByTheFightAndTheRestCarryOver) {
  UserInformation planted = Owning({"tarvo"});
  planted.mOwnedItem.mList = {"dame", "dame", "dame", "hitpoint"};
  planted.mSelectedItem.mList = {"ki"};  // a mark left from an earlier run is dropped
  Plant(planted);
  const std::string dame = kBooster + "BoosterDame/";
  const std::string hp = kBooster + "BoosterHP/";
  const GameRun run = Play(ToSelection("btnVersus") + "click " + kSelect + "btnChoose\nseconds 0.4\nclick " + kSelect +
                           "btnFight\nseconds 0.4\nexpect " + dame + "txtItemDameRemain text x3\nexpect " + dame +
                           "btnWatchAdsDame/txtButtonWatchAdsDame text USE\nexpect " + dame +
                           "btnWatchAdsDame/video visible false\nexpect " + kBooster +
                           "BoosterKi/btnWatchAdsKi/txtButtonWatchAdsKi text \"WATCH ADS For Free Booster\"\nclick " +
                           dame + "btnWatchAdsDame\nexpect " + dame + "btnWatchAdsDame/txtButtonWatchAdsDame text USED\n" +
                           "click " + hp + "btnWatchAdsHP\nclick " + hp + "btnWatchAdsHP\nexpect " + hp +
                           "btnWatchAdsHP/txtButtonWatchAdsHP text USE\nclick " + kBooster +
                           "btnFight\nseconds 4\nclick btnTapToContinue\nseconds 1\nquit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  UserInformation p = Saved();
  // Three dame less the one used leaves two; hitpoint stays because its second click took the mark
  // off.
  EXPECT_EQ(p.mOwnedItem.mList, (std::vector<std::string>{"dame", "dame", "hitpoint"}));
  EXPECT_TRUE(p.mSelectedItem.mList.empty()) << "the mark went with the use";

  // The next run: the two uses left are there, unmarked.
  const GameRun next = Play(ToSelection("btnVersus") + "click " + kSelect + "btnChoose\nseconds 0.4\nclick " + kSelect +
                            "btnFight\nseconds 0.4\nexpect " + dame + "txtItemDameRemain text x2\nexpect " + hp +
                            "txtItemHPRemain text x1\nclick " + kBooster + "btnBack\nquit\n");
  ASSERT_EQ(next.status, 0) << next.output;
  p = Saved();
  // This run left by the dialog's back button, so the list must match the one the previous run
  // saved.
  EXPECT_EQ(p.mOwnedItem.mList, (std::vector<std::string>{"dame", "dame", "hitpoint"}));
  EXPECT_TRUE(p.mSelectedItem.mList.empty());
}

// Play runs offline by default. The click must bring up the message, and the six seconds after it
// give a late reward time to arrive before the count is checked to be still x0.
TEST_F(Modes, OfflineABoosterCannotBeEarned) {
  Plant(Owning({"tarvo"}));
  const std::string ki = kBooster + "BoosterKi/";
  const GameRun offline = Play(ToSelection("btnVersus") + "click " + kSelect + "btnChoose\nseconds 0.4\nclick " + kSelect +
                               "btnFight\nseconds 0.4\nclick " + ki + "btnWatchAdsKi\nseconds 0.4\nexpect-dialog dialogue_ok\n" +
                               "expect Ref_GameObjects/DialogueManager/dialogue_ok/Panel/txtContent text \"Dont have "
                               "internet connection! Please try later!\"\nseconds 6\nexpect " + ki +
                               "txtItemKiRemain text x0\nquit\n");
  ASSERT_EQ(offline.status, 0) << offline.output;
  EXPECT_TRUE(Saved().mOwnedItem.mList.empty());
}

TEST_F(Modes, AnUnknownSavedFighterIsLoggedAndReplacedAndNothingElseIsLost) {
  UserInformation planted = Owning({"tarvo", "ozzi"});
  // Neither id is in the roster, and zeni, diamonds and boosters below get distinctive values, so
  // that a profile replaced by a fresh one could not pass for the repaired one.
  planted.mPlayerChar = "nobody";
  planted.mEnemyChar = "ghost";
  planted.mZeni = 777;
  planted.mDiamond = 12;
  planted.mOwnedItem.mList = {"ki"};
  Plant(planted);
  const GameRun run = Play(ToSelection("btnArcade") + "expect " + kSelect + "Cards/card_tarvo/imgFrame visible true\n" +
                           "expect " + kSelect + "playerPanel/txtName text \"Tarvo Lampwright\"\nquit\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // Tarvo is the first of the owned fighters, and the card's frame and the name panel in the
  // script must agree with this message.
  EXPECT_NE(run.output.find("the saved fighter \"nobody\" is unknown; choosing tarvo instead"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("the saved enemy \"ghost\" is unknown"), std::string::npos) << run.output;
  UserInformation p = Saved();
  EXPECT_EQ(p.mPlayerChar, "tarvo");
  // Replacing the fighter must be the only repair: currency, owned fighters and boosters are
  // compared with what was planted.
  EXPECT_EQ(p.mZeni, 777);
  EXPECT_EQ(p.mDiamond, 12);
  EXPECT_EQ(p.mOwnedHero.mList, planted.mOwnedHero.mList);
  EXPECT_EQ(p.mOwnedItem.mList, planted.mOwnedItem.mList);
}

// The same choice is made twice on one data directory, first through the menus and then by the
// fight command, and the stored modes are compared.
TEST_F(Modes, TheFightCommandStoresTheChoicesAsTheMenusDo) {
  Plant(Owning({"tarvo"}));
  const GameRun menus = Play(ToSelection("btnSurvival") + "click " + kSelect +
                             "btnFight\nseconds 0.4\nclick " + kBooster + "btnFight\nseconds 0.4\nquit\n");
  ASSERT_EQ(menus.status, 0) << menus.output;
  // Copied now because the next run stores its own mode in the same profile.
  const ModeInfo fromMenus = Saved().mSelectedMode;
  // Five frames are enough: the test looks only at the stored choices, not at the fight.
  const GameRun fight = runGame({"--headless", "--frames", "5", "fight", "--player", "tarvo", "--mode", "survival",
                                 "--difficulty", "easy"},
                                dir.path());
  ASSERT_EQ(fight.status, 0) << fight.output;
  const UserInformation p = Saved();
  EXPECT_EQ(p.mSelectedMode, fromMenus);
  EXPECT_EQ(p.mSelectedMode.titleMode, "SURVIVAL");
  EXPECT_EQ(p.mSelectedMode.currDiff.valueReward, 10);
}

}  // namespace
}  // namespace tempest::testing

namespace tempest::testing {
namespace {

// Two runs on one directory: the first joins at easy with ozzi, the second comes back with another
// difficulty and finds the tournament from the first. In this mode the selection screen shows
// btnJoinTour where other modes show btnFight.
TEST_F(Modes, JoiningTheTournamentDrawsTheBracketAndAChangedDifficultyAsksToResetIt) {
  Plant(Owning({"tarvo", "ozzi"}));
  const GameRun join = Play(ToSelection("btnTournament") + "expect " + kSelect + "btnJoinTour visible true\nexpect " +
                            kSelect + "btnFight visible false\n" + Card("ozzi") + "click " + kSelect +
                            "btnJoinTour\nseconds 0.4\nexpect-screen world_tournament\nquit\n");
  ASSERT_EQ(join.status, 0) << join.output;
  UserInformation p = Saved();
  // Must hold before semifinal[0] is read.
  ASSERT_EQ(p.semifinal.size(), 4u);
  EXPECT_EQ(p.semifinal[0], "ozzi");
  // A set drops duplicates, so four remaining names mean that no fighter is in the bracket twice.
  // The player's own comes first.
  EXPECT_EQ(std::set<std::string>(p.semifinal.begin(), p.semifinal.end()).size(), 4u);
  EXPECT_EQ(p.mCurrentCharTour, "ozzi");
  // The difficulty joined at is stored separately from the selected mode, and the second run's
  // choice has to differ from it for the question to appear.
  EXPECT_EQ(p.mDiffCurrentTournament, Difficulty::easy);
  EXPECT_EQ(p.mSelectedMode.mode_id, Mode::tournament);
  EXPECT_TRUE(p.mIsTournamentRegisted);

  // Another difficulty: the question; confirming resets the tournament and opens
  // fighter selection.
  const GameRun reset = Play("click btnPlay\nseconds 0.4\nclick " + kMode + "btnTournament\nclick " + kMode +
                             "Panel/btnDifficulty\nclick " + kMode + "btnNext\nseconds 0.4\n" +
                             "expect-dialog dialogue_quitgame\nexpect Ref_GameObjects/DialogueManager/dialogue_quitgame/"
                             "Panel/txtContent text \"You have change Tournament difficulty!! Do you want to reset "
                             "Tournament!!\"\nclick Ref_GameObjects/DialogueManager/dialogue_quitgame/Panel/btnOK\n"
                             "seconds 0.4\nexpect-screen selectfighter\nquit\n");
  // One click took the difficulty from easy to medium, so btnNext asked first and opened fighter
  // selection only after OK.
  ASSERT_EQ(reset.status, 0) << reset.output;
  // Read again, because the second run has rewritten the profile and the earlier copy still
  // describes the joined tournament.
  p = Saved();
  EXPECT_FALSE(p.mIsTournamentRegisted);
  // The bracket goes together with the registration, so joining again has to draw a new one.
  EXPECT_TRUE(p.semifinal.empty());
  EXPECT_EQ(p.mCurrentCharTour, "ozzi") << "the tournament's own fighter stays";
}

}  // namespace
}  // namespace tempest::testing
