// The world tournament as a player plays it: joined (as fighter selection leaves
// the profile), the semifinal and the final fought from the tournament screen, won,
// lost, left from the pause dialog, and carried over a restart of the game; the
// saved profile compared field by field after each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/GameFixture.h"
#include "modes/CharacterTournament.h"
#include "modes/WorldTournament.h"

namespace tempest::testing {
namespace {

const std::string kScreen = std::string(kUi) + "world_tournament/";
const std::string kLose = std::string(kDialogs) + "dialogue_resulttournamentlose/Panel/";

class Tournament : public GameTest {
 protected:
  void SetUp() override { Start(); }

  // Joined with tarvo against pemdo, zorvak and ozzi, as fighter selection leaves
  // it; then the tournament screen.
  void Join(std::int32_t reward = 100, RewardType type = RewardType::zeni) {
    SetUpPlayer(Mode::tournament, reward, type);
    UserInformation& p = Profile();
    p.semifinal = {"tarvo", "pemdo", "zorvak", "ozzi"};
    p.mCurrentCharTour = "tarvo";
    p.mDiffCurrentTournament = Difficulty::easy;
    UserManager::Instance()->SaveData();
    Ui().NextScreen(ButtonID::world_tournament);
    engine().stepFrames(2);
  }
  // The player's next match, fought from the screen's fight button.
  void Fight(bool playerWins) {
    Click(kScreen + "btnFight");
    engine().stepFrames(2);
    EnterFight();
    EndFight(playerWins);
  }
  CharacterTournament& Slot(const std::string& name) {
    return *findObject(kScreen + name)->getComponent<CharacterTournament>();
  }
  // Which of fight, quit, claim and back are offered.
  std::string Offered() {
    std::string out;
    for (const char* b : {"btnFight", "btnQuitTournament", "btnClaim", "btnBack"})
      if (Shown(kScreen + b)) out += std::string(out.empty() ? "" : " ") + b;
    return out;
  }
  // The profile once the tournament is over: the bracket and the next fight's
  // fighters cleared, the tournament's own fighter, opponent and difficulty kept.
  static UserInformation Ended(UserInformation p) {
    p.mPlayerChar.clear();
    p.mEnemyChar.clear();
    p.semifinal.clear();
    p.final.clear();
    p.winner.clear();
    p.groupSemiFinal.clear();
    p.groupFinal.clear();
    p.mIsTournamentRegisted = false;
    return p;
  }
};

TEST_F(Tournament, AWonTournamentDrawsTheFinalCrownsThePlayerAndPaysTheClaim) {
  Join(100);
  EXPECT_EQ(Offered(), "btnFight btnBack");
  EXPECT_TRUE(Slot("Semi0").showsPlayerBackground());
  EXPECT_FALSE(Slot("Semi1").showsPlayerBackground());
  EXPECT_TRUE(Slot("Semi3").hasPortrait());
  EXPECT_FALSE(Shown(kScreen + "Final0"));
  EXPECT_EQ(TextOf(kScreen + "Reward/txtQuantityReward"), "100");
  UserInformation saved = SavedProfile();
  EXPECT_TRUE(saved.mIsTournamentRegisted);
  EXPECT_EQ(saved.mEnemyChar, "pemdo");
  EXPECT_EQ(saved.mCurrentEnemyTour, "pemdo");
  ASSERT_EQ(saved.groupSemiFinal.size(), 2u);
  EXPECT_EQ(saved.groupSemiFinal[1].characters[0].Name, "zorvak");
  EXPECT_EQ(saved.groupSemiFinal[1].characters[1].Name, "ozzi");

  // The semifinal won: back on the screen with the final drawn.
  Fight(true);
  EXPECT_EQ(TopDialog(), "none") << "a won tournament fight has no dialog";
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::world_tournament)) << Ui().currentScreen;
  saved = SavedProfile();
  ASSERT_EQ(saved.final.size(), 2u);
  EXPECT_EQ(saved.final[0], "tarvo");
  const std::string opponent = saved.final[1];
  EXPECT_TRUE(opponent == "zorvak" || opponent == "ozzi") << opponent;
  EXPECT_EQ(saved.mEnemyChar, opponent);
  EXPECT_EQ(saved.groupSemiFinal[0].winners.Name, "tarvo");
  EXPECT_EQ(saved.groupSemiFinal[0].characters[1].TotalLose, 1);
  EXPECT_TRUE(Slot("Semi1").showsCross());
  EXPECT_TRUE(Slot(opponent == "zorvak" ? "Semi3" : "Semi2").showsCross());
  EXPECT_FALSE(Slot("Semi0").showsCross());
  EXPECT_TRUE(Slot("Final0").showsPlayerBackground());
  EXPECT_EQ(Offered(), "btnFight btnBack");

  // The final won: only the claim is offered.
  Fight(true);
  EXPECT_EQ(SavedProfile().winner, "tarvo");
  EXPECT_TRUE(Shown(kScreen + "Champion"));
  EXPECT_TRUE(Slot("Final1").showsCross());
  EXPECT_EQ(Offered(), "btnClaim");

  UserInformation before = SavedProfile();
  Click(kScreen + "btnClaim");
  EXPECT_EQ(TopDialog(), "dialogue_claimreward");
  EXPECT_EQ(TextOf(std::string(kDialogs) + "dialogue_claimreward/Panel/txtContent"),
            "You have won 100 Zeni from World Tournament");
  UserInformation expected = Ended(before);
  expected.mZeni += 100;
  EXPECT_EQ(SavedPretty(), Pretty(expected));
  EXPECT_FALSE(Shown(kScreen + "Champion"));
  Click(std::string(kDialogs) + "dialogue_claimreward/Panel/btnOK");
  EXPECT_EQ(TopDialog(), "none");
  EXPECT_FALSE(Ui().CompareToCurrent(ButtonID::world_tournament)) << "claimed, the bracket is left";
}

TEST_F(Tournament, LostInTheSemifinalTheTournamentFinishesWithoutThePlayer) {
  Join(3, RewardType::diamond);
  Fight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resulttournamentlose");
  EXPECT_EQ(TextOf(kLose + "txtRoundValue"), "TOURNAMENT SEMI FINAL");
  EXPECT_EQ(TextOf(kLose + "txtInfoReborn"), "Do you want to reborn?");
  EXPECT_TRUE(Shown(kLose + "btnRebornByDiamond"));

  Click(kLose + "btnTournament");
  engine().stepFrames(3);
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::world_tournament)) << Ui().currentScreen;
  UserInformation saved = SavedProfile();
  ASSERT_EQ(saved.final.size(), 2u);
  EXPECT_EQ(saved.final[0], "pemdo");
  EXPECT_FALSE(saved.winner.empty()) << "the final is tossed at once";
  EXPECT_TRUE(saved.winner == saved.final[0] || saved.winner == saved.final[1]);
  EXPECT_TRUE(Slot("Semi0").showsCross());
  EXPECT_TRUE(Shown(kScreen + "Champion"));
  EXPECT_EQ(Offered(), "btnQuitTournament");

  Click(kScreen + "btnQuitTournament");
  EXPECT_EQ(SavedPretty(), Pretty(Ended(saved))) << "nothing paid, the bracket gone";

  // The next join starts a new tournament with the fight offered again.
  Join(3, RewardType::diamond);
  EXPECT_EQ(Offered(), "btnFight btnBack");
  EXPECT_TRUE(SavedProfile().final.empty());
}

TEST_F(Tournament, ARebirthInTheFinalAndThenLosingItGivesTheTitleToTheOpponent) {
  Join(100);
  Fight(true);
  const std::string opponent = SavedProfile().final[1];
  Fight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resulttournamentlose");
  EXPECT_EQ(TextOf(kLose + "txtRoundValue"), "TOURNAMENT FINAL");
  Click(kLose + "btnRebornByDiamond");
  EXPECT_EQ(TopDialog(), "none");
  EXPECT_EQ(SavedProfile().mDiamond, 0);
  engine().stepSeconds(0.5);
  EndFight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resulttournamentlose");
  EXPECT_EQ(TextOf(kLose + "txtInfoReborn"), "You were dead!!!");
  EXPECT_FALSE(Shown(kLose + "btnRebornByDiamond"));
  EXPECT_FALSE(Shown(kLose + "btnRebornWatchAds"));
  Click(kLose + "btnTournament");
  engine().stepFrames(3);
  EXPECT_EQ(SavedProfile().winner, opponent);
  EXPECT_EQ(Offered(), "btnQuitTournament");
}

TEST_F(Tournament, LeavingAFightFromThePauseDialogSettlesItAsALoss) {
  Join(100);
  Click(kScreen + "btnFight");
  EnterFight();
  In().pressKey(Key::p);
  engine().step();
  In().releaseKey(Key::p);
  engine().stepFrames(2);
  ASSERT_EQ(TopDialog(), "dialogue_pause");
  EXPECT_EQ(TextOf(std::string(kDialogs) + "dialogue_pause/Panel/btnQuit/Text"), "QUIT TOURNAMENT");
  Click(std::string(kDialogs) + "dialogue_pause/Panel/btnQuit");
  engine().stepFrames(3);
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::world_tournament)) << Ui().currentScreen;
  const UserInformation saved = SavedProfile();
  EXPECT_EQ(saved.groupSemiFinal[0].winners.Name, "pemdo");
  EXPECT_EQ(saved.groupSemiFinal[0].characters[0].TotalLose, 1);
  EXPECT_FALSE(saved.winner.empty());
  EXPECT_EQ(Offered(), "btnQuitTournament");
}

TEST_F(Tournament, TheBracketSurvivesARestartAndTheFinalIsFoughtAfterIt) {
  Join(100);
  Fight(true);
  const UserInformation atFinal = SavedProfile();
  Restart();
  EXPECT_EQ(SavedPretty(), Pretty(atFinal)) << "a restart changes nothing saved";

  // The player's way back in, from the mode screen at the same difficulty: the final
  // again, against the same opponent (the tournament check restores both fighters).
  Profile().mPlayerChar.clear();
  Profile().mEnemyChar.clear();
  Click("btnPlay");
  Click(std::string(kUi) + "selectmode/btnTournament");
  Click(std::string(kUi) + "selectmode/btnNext");
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::world_tournament)) << Ui().currentScreen;
  EXPECT_EQ(Profile().mPlayerChar, "tarvo");
  EXPECT_EQ(Offered(), "btnFight btnBack");
  EXPECT_TRUE(Slot("Final0").showsPlayerBackground());
  EXPECT_TRUE(Slot("Semi1").showsCross());
  EXPECT_EQ(Profile().mEnemyChar, atFinal.final[1]);

  // Back to the mode screen leaves it registered; NEXT shows the final again.
  Click(kScreen + "btnBack");
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::selectmode)) << Ui().currentScreen;
  EXPECT_TRUE(SavedProfile().mIsTournamentRegisted);
  Click(std::string(kUi) + "selectmode/btnNext");
  EXPECT_TRUE(Ui().CompareToCurrent(ButtonID::world_tournament)) << Ui().currentScreen;
  EXPECT_EQ(Offered(), "btnFight btnBack");
  Fight(true);
  EXPECT_EQ(SavedProfile().winner, "tarvo");
  EXPECT_EQ(Offered(), "btnClaim");
}

TEST_F(Tournament, AGameKilledOnTheDefeatDialogRestartsWithTheSemifinalStillToPlay) {
  Join(100);
  const UserInformation joined = SavedProfile();
  Fight(false);
  ASSERT_EQ(TopDialog(), "dialogue_resulttournamentlose");
  Restart();
  EXPECT_EQ(SavedPretty(), Pretty(joined));
  Ui().NextScreen(ButtonID::world_tournament);
  engine().stepFrames(2);
  EXPECT_EQ(Offered(), "btnFight btnBack");
  EXPECT_TRUE(SavedProfile().final.empty());
}

TEST_F(Tournament, ABracketNamingAnUnknownFighterIsMendedAndNothingElseIsLost) {
  Join(100);
  UserInformation edited = SavedProfile();
  for (std::string* name : {&edited.semifinal[2], &edited.groupSemiFinal[1].characters[0].Name}) *name = "vegetto_old";
  edited.mZeni = 4321;
  Stop();
  LogCapture log;
  Start(edited.SaveToString());
  Ui().NextScreen(ButtonID::world_tournament);
  engine().stepFrames(2);
  EXPECT_TRUE(log.contains("the bracket names an unknown fighter \"vegetto_old\"")) << "logged";
  UserInformation mended = edited;
  mended.semifinal[2] = "zorvak";  // the first fighter not in the bracket
  mended.groupSemiFinal[1].characters[0].Name = "zorvak";
  EXPECT_EQ(SavedPretty(), Pretty(mended));
  EXPECT_EQ(Offered(), "btnFight btnBack");
  Fight(true);
  EXPECT_EQ(SavedProfile().final.size(), 2u);
  EXPECT_EQ(SavedProfile().mZeni, 4321);

  // A bracket that cannot be played at all ends, and says so.
  UserInformation broken = SavedProfile();
  broken.semifinal = {"nobody"};
  Stop();
  LogCapture again;
  Start(broken.SaveToString());
  Ui().NextScreen(ButtonID::world_tournament);
  engine().stepFrames(2);
  EXPECT_TRUE(again.contains("the saved bracket cannot be played"));
  EXPECT_EQ(Offered(), "btnBack");
  EXPECT_EQ(SavedPretty(), Pretty(Ended(broken)));
}

}  // namespace
}  // namespace tempest::testing
