// Whole AI-vs-AI fights, headless: the same seed gives the same fight.
#include <gtest/gtest.h>

#include <sstream>

#include "content/Simulation.h"

namespace tempest {
namespace {

// Short fights keep the suite fast; the determinism does not depend on the length.
constexpr double kShortFightSec = 15.0;

// Runs one setup twice and compares the end states, then changes nothing but the seed and expects
// another end state.
TEST(SimulationTest, SameSeedSameFinalState) {
  SimulatedFight fight;
  fight.player = CharacterIDs::gorm;
  fight.enemy = CharacterIDs::tarvo;
  fight.difficulty = Difficulty::hell;
  fight.autopilotDifficulty = Difficulty::hell;
  fight.seed = 77;
  fight.drawAfterSec = 40.0;
  const FightResult a = SimulateFight(fight);
  const FightResult b = SimulateFight(fight);
  // A hash left at zero in both runs would make the next comparison pass without proving anything.
  EXPECT_NE(a.stateHash, 0u);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.hitpointPlayer, b.hitpointPlayer);
  EXPECT_EQ(a.kiEnemy, b.kiEnemy);
  // Two fights in which nobody lands a hit would also match, so at least one hit is required.
  EXPECT_GT(a.hitsByPlayer + a.hitsByEnemy, 0) << "the fighters fought";
  fight.seed = 78;
  EXPECT_NE(SimulateFight(fight).stateHash, a.stateHash) << "the seed matters";
}

TEST(SimulationTest, TwentySeededFightsGiveTheSameTableTwice) {
  SimulationOptions o;
  o.fights = 20;
  o.difficulty = Difficulty::hard;
  o.autopilotDifficulty = Difficulty::hard;
  o.seed = 5;
  o.drawAfterSec = kShortFightSec;
  int calls = 0;
  std::ostringstream first, second, json;
  // The callback must run once per fight with a running count: calls is raised first, so the first
  // call expects done to be 1 and the last 20.
  const SimulationReport a = RunSimulation(o, [&](int done, int all) {
    ++calls;
    EXPECT_EQ(all, 20);
    EXPECT_EQ(done, calls);
  });
  PrintTable(o, a, first);
  // This run has no progress callback, so equal tables also show that reporting progress does not
  // alter the results.
  PrintTable(o, RunSimulation(o), second);
  EXPECT_EQ(first.str(), second.str());
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(a.total.fights, 20);
  EXPECT_EQ(a.total.playerWins + a.total.enemyWins + a.total.draws, 20);
  // Each win counts under one kind of knockout and a draw under none: with 12 wins and 8 draws the
  // three kinds must add up to 12.
  EXPECT_EQ(a.total.koMelee + a.total.koBlast + a.total.koBeam, a.total.playerWins + a.total.enemyWins);
  PrintJson(o, a, json);
  EXPECT_NE(json.str().find("\"fights\":20"), std::string::npos) << json.str();
}

TEST(SimulationTest, CommandArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when good
  };
  // The expected texts are matched as parts of the message, so a row may give just its beginning,
  // as the --all-pairs one does.
  const Case cases[] = {
      {{"--fights", "3", "--difficulty", "hell"}, ""},
      {{"--fights", "3", "--difficulty", "hell", "--player", "gorm", "--enemy", "tarvo", "--json"}, ""},
      {{"--difficulty", "hell"}, "simulate needs --fights N"},
      {{"--fights", "0", "--difficulty", "hell"}, "--fights needs a number of fights, not '0'"},
      {{"--fights", "2"}, "simulate needs --difficulty"},
      {{"--fights", "2", "--difficulty", "brutal"}, "--difficulty must be easy, medium, hard or hell, not 'brutal'"},
      {{"--fights", "2", "--difficulty", "easy", "--player", "nobody"}, "no fighter named 'nobody'"},
      {{"--fights", "2", "--difficulty", "easy", "--all-pairs", "--player", "gorm"}, "--all-pairs takes no"},
      {{"--fights", "2", "--difficulty", "easy", "--loud"}, "simulate does not know '--loud'"},
      {{"--fights"}, "--fights needs a value"},
  };
  for (const Case& c : cases) {
    const SimulationParse p = ParseSimulateCommand(c.args);
    // Rows without an expected text need their own branch, because searching for an empty text
    // succeeds in any string, even in an error message.
    if (*c.error == '\0') EXPECT_TRUE(p.ok()) << p.error;
    else EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
  // The two difficulties differ, so a parser that swapped them or copied one to the other would
  // fail here.
  const SimulationParse p =
      ParseSimulateCommand({"--fights", "4", "--difficulty", "medium", "--autopilot-difficulty", "easy", "--seed", "9"});
  EXPECT_EQ(p.options.fights, 4);
  EXPECT_EQ(p.options.difficulty, Difficulty::medium);
  EXPECT_EQ(p.options.autopilotDifficulty, Difficulty::easy);
  EXPECT_EQ(p.options.seed, 9u);
  std::ostringstream out, err;
  // The difficulty is absent too, yet the error must be about the number; the command returns 2
  // and writes the message to err.
  EXPECT_EQ(RunSimulateCommand({"--fights", "x"}, out, err, false), 2);
  EXPECT_NE(err.str().find("--fights needs a number"), std::string::npos);
}

}  // namespace
}  // namespace tempest
