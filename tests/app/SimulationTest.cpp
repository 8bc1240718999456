// Whole AI-vs-AI fights, headless: the same seed gives the same fight.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "app/commands/Simulation.h"

namespace tempest {
namespace {

// Short fights keep the suite fast; the determinism does not depend on the length.
constexpr double kShortFightSec = 15.0;

// Runs one fight twice within the same process, so anything the first run left behind that affects
// the second would show as a difference.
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
  // Two results that were never filled in could both hold 0 and compare equal, so a zero hash is
  // ruled out first.
  EXPECT_NE(a.stateHash, 0u);
  EXPECT_EQ(a.stateHash, b.stateHash);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.hitpointPlayer, b.hitpointPlayer);
  EXPECT_EQ(a.kiEnemy, b.kiEnemy);
  EXPECT_GT(a.hitsByPlayer + a.hitsByEnemy, 0) << "the fighters fought";
  // Only the seed changes, from 77 to 78. If the hash stayed the same, the equality above would
  // prove little.
  fight.seed = 78;
  EXPECT_NE(SimulateFight(fight).stateHash, a.stateHash) << "the seed matters";
}

// Fights end in any order across worker processes; the table and the JSON must not
// show it.
TEST(SimulationTest, TwentySeededFightsGiveTheSameTableInOneOrThreeProcesses) {
  SimulationOptions o;
  o.fights = 20;
  o.difficulty = Difficulty::hard;
  o.autopilotDifficulty = Difficulty::hard;
  o.seed = 5;
  o.drawAfterSec = kShortFightSec;
  std::string table[2], json[2];
  for (int run = 0; run < 2; ++run) {
    // The job count is the one option that differs between the two passes.
    o.jobs = run == 0 ? 1 : 3;
    int calls = 0;
    // The callback counts finished fights, not fight numbers, so it must report 1, 2, 3 up to 20
    // whatever order they end in. It changes a local variable by reference, which works only if it
    // is called in this process and not in a worker.
    const SimulationReport r = RunSimulation(o, [&](int done, int all) {
      ++calls;
      EXPECT_EQ(all, 20);
      EXPECT_EQ(done, calls);
    });
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_EQ(calls, 20) << "jobs " << o.jobs;
    EXPECT_EQ(r.total.fights, 20);
    // Each fight ends in exactly one of three ways.
    EXPECT_EQ(r.total.playerWins + r.total.enemyWins + r.total.draws, 20);
    // A win always comes from one of the three kinds of knockout, and a draw from none. With 3
    // draws in 20 fights, the knockout counts must add up to 17.
    EXPECT_EQ(r.total.koMelee + r.total.koBlast + r.total.koBeam, r.total.playerWins + r.total.enemyWins);
    std::ostringstream t, j;
    // Both printers receive the options too, whose job count differs between the passes, so
    // neither may let that number into its output.
    PrintTable(o, r, t);
    PrintJson(o, r, j);
    table[run] = t.str();
    json[run] = j.str();
  }
  EXPECT_EQ(table[0], table[1]);
  EXPECT_EQ(json[0], json[1]);
  // Makes sure the equal texts are real output and not two empty strings.
  EXPECT_NE(json[0].find("\"fights\":20"), std::string::npos) << json[0];
}

// A worker that dies mid-run fails the command: status 1, no table, one line on
// stderr naming the lost fights, and no worker left behind.
TEST(SimulationTest, AWorkerThatDiesFailsTheRunAndNamesTheLostFights) {
  struct Case {
    // Counted from 0, while the message counts from 1.
    int atFight;
    int exitStatus;  // < 0: SIGKILL
    const char* cause;
  };
  // The last case exits with status 0 and still counts as a failure, because the worker left
  // before its fights were done. Exit status alone therefore cannot decide whether a run is
  // complete.
  const Case cases[] = {
      {4, -1, "a worker process was killed by signal 9"},
      {0, 3, "a worker process exited with status 3"},
      {7, 0, "a worker process ended early"},
  };
  for (const Case& c : cases) {
    SimulationOptions o;
    o.fights = 10;
    o.difficulty = Difficulty::hard;
    o.seed = 2;
    o.drawAfterSec = 10.0;
    // With two workers, one dies while another may still be busy, so the command also has to deal
    // with the survivor.
    o.jobs = 2;
    o.testWorkerFault = {.atFight = c.atFight, .exitStatus = c.exitStatus};
    std::ostringstream out, err;
    EXPECT_EQ(RunSimulateCommand(o, out, err, false), 1);
    // Nothing is printed here even though some fights may have finished, so partial totals can't
    // be taken for the full run.
    EXPECT_EQ(out.str(), "");
    const std::string line = err.str();
    EXPECT_NE(line.find(c.cause), std::string::npos) << line;
    // Fault 4 is reported as "fight 5". The semicolon closes the number, so "fight 1;" cannot
    // match "fight 10;".
    EXPECT_NE(line.find("during fight " + std::to_string(c.atFight + 1) + ";"), std::string::npos) << line;
    EXPECT_NE(line.find(" of 10 did not finish\n"), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    errno = 0;
    // With WNOHANG, 0 would mean a child is still running and a process id that one had ended
    // without being collected. Only -1 with ECHILD shows that no child remains. errno is cleared
    // first so that an old value cannot pass.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a worker was left unreaped";
    EXPECT_EQ(errno, ECHILD);
  }
}

TEST(SimulationTest, CommandArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when good
  };
  // "-3" after --jobs is read as a value and refused as a number, while "--json" there counts as a
  // missing value. The two upper limits fit 225 pairings: 4444 times 225 is 999,900, within the
  // million, but 4445 times 225 is 1,000,125.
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
      {{"--fights", "2", "--difficulty", "easy", "--jobs", "0"}, "--jobs needs a number of worker processes, not '0'"},
      {{"--fights", "2", "--difficulty", "easy", "--jobs", "-3"}, "--jobs needs a number of worker processes, not '-3'"},
      {{"--fights", "2", "--difficulty", "easy", "--jobs", "all"}, "--jobs needs a number of worker processes, not 'all'"},
      {{"--fights", "2", "--difficulty", "easy", "--jobs"}, "--jobs needs a value"},
      {{"--fights", "2", "--difficulty", "easy", "--jobs", "--json"}, "--jobs needs a value"},
      // Every fight is planned before the first runs: the run is bounded, not left to bad_alloc.
      {{"--fights", "2147483647", "--difficulty", "easy"}, "--fights may be at most 1000000"},
      {{"--fights", "1000000", "--difficulty", "easy"}, ""},
      {{"--fights", "4445", "--difficulty", "easy", "--all-pairs"}, "--fights may be at most 4444 with --all-pairs"},
      {{"--fights", "4444", "--difficulty", "easy", "--all-pairs"}, ""},
  };
  for (const Case& c : cases) {
    const SimulationParse p = ParseSimulateCommand(c.args);
    // Good cases need ok(), because searching for an empty text succeeds in any error message.
    if (*c.error == '\0') EXPECT_TRUE(p.ok()) << p.error;
    else EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
  }
  const SimulationParse p =
      ParseSimulateCommand({"--fights", "4", "--difficulty", "medium", "--autopilot-difficulty", "easy", "--seed", "9"});
  EXPECT_EQ(p.options.fights, 4);
  EXPECT_EQ(p.options.difficulty, Difficulty::medium);
  EXPECT_EQ(p.options.autopilotDifficulty, Difficulty::easy);
  EXPECT_EQ(p.options.seed, 9u);
  // Without --jobs, the number of workers defaults to the count of cores on this machine, so the
  // test asks for it and does not fix a number.
  EXPECT_EQ(p.options.jobs, OnlineCores());
  EXPECT_EQ(ParseSimulateCommand({"--fights", "4", "--difficulty", "easy", "--jobs", "3"}).options.jobs, 3);
  std::ostringstream out, err;
  // Refused arguments give status 2, while a run that started and lost a worker gives 1.
  EXPECT_EQ(RunSimulateCommand({"--fights", "x"}, out, err, false), 2);
  EXPECT_NE(err.str().find("--fights needs a number"), std::string::npos);
  // Cleared because the next check compares the whole text and not a part of it.
  err.str("");
  EXPECT_EQ(RunSimulateCommand({"--fights", "2", "--difficulty", "easy", "--jobs", "0"}, out, err, false), 2);
  EXPECT_EQ(err.str(), "tempest: --jobs needs a number of worker processes, not '0' (see --help)\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tempest
