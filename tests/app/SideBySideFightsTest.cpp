// Nothing a fight changes is process-wide: fights run one after another in one
// process, side by side in one thread (stepped in turn), or on two threads end
// exactly as the same fights each run alone in a fresh process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <thread>

#include "app/harness/FightRunner.h"
#include "platform/app/Engine.h"

namespace tempest {
namespace {

// Two different fights, short enough for the suite, long enough to see blows,
// blasts and blocks.
std::array<SimulatedFight, 2> Fights() {
  SimulatedFight a;
  a.player = CharacterIDs::gorm;
  a.enemy = CharacterIDs::tarvo;
  a.difficulty = Difficulty::hell;
  a.autopilotDifficulty = Difficulty::hell;
  a.seed = 77;
  a.drawAfterSec = 25.0;
  SimulatedFight b = a;
  b.player = CharacterIDs::ozzi;
  b.enemy = CharacterIDs::nimrel;
  b.difficulty = Difficulty::hard;
  b.seed = 1234;
  b.drawAfterSec = 20.0;
  return {a, b};
}

// The fight run alone in a child process made for it.
FightResult InOwnProcess(const SimulatedFight& fight) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const FightResult r = SimulateFight(fight);
    const bool written = ::write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    ::_exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  FightResult r;
  EXPECT_EQ(::read(fds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r));
  ::close(fds[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return r;
}

void ExpectSameFight(const FightResult& got, const FightResult& alone, const char* how) {
  SCOPED_TRACE(how);
  EXPECT_EQ(got.stateHash, alone.stateHash);
  EXPECT_EQ(got.frames, alone.frames);
  EXPECT_EQ(got.winner, alone.winner);
  EXPECT_EQ(got.knockOut, alone.knockOut);
  EXPECT_EQ(got.hitsByPlayer, alone.hitsByPlayer);
  EXPECT_EQ(got.hitsByEnemy, alone.hitsByEnemy);
  EXPECT_EQ(got.hitpointPlayer, alone.hitpointPlayer);
  EXPECT_EQ(got.kiEnemy, alone.kiEnemy);
}

TEST(SideBySideFights, EndAsTheSameFightsInProcessesOfTheirOwn) {
  const std::array<SimulatedFight, 2> fights = Fights();
  const std::array<FightResult, 2> alone = {InOwnProcess(fights[0]), InOwnProcess(fights[1])};
  ASSERT_NE(alone[0].stateHash, alone[1].stateHash);
  EXPECT_GT(alone[0].hitsByPlayer + alone[0].hitsByEnemy, 0) << "the fighters fought";
  EXPECT_GT(alone[1].hitsByPlayer + alone[1].hitsByEnemy, 0) << "the fighters fought";

  // One after another in this process.
  for (int i = 0; i < 2; ++i) ExpectSameFight(SimulateFight(fights[i]), alone[i], "one after another");

  // Side by side in this thread, each stepped in turn with the other.
  {
    ASSERT_FALSE(Engine::exists());
    FightRun first(fights[0]);
    FightRun second(fights[1]);
    EXPECT_EQ(&Engine::current(), &first.engine()) << "the thread's engine is the first";
    while (first.running() || second.running()) {
      first.step();
      second.step();
      second.step();  // out of step with the first, too
    }
    ExpectSameFight(first.result(), alone[0], "in turn, first");
    ExpectSameFight(second.result(), alone[1], "in turn, second");
  }

  // On two threads at once.
  std::array<FightResult, 2> threaded;
  std::thread a([&] { threaded[0] = SimulateFight(fights[0]); });
  std::thread b([&] { threaded[1] = SimulateFight(fights[1]); });
  a.join();
  b.join();
  ExpectSameFight(threaded[0], alone[0], "threads, first");
  ExpectSameFight(threaded[1], alone[1], "threads, second");
}

}  // namespace
}  // namespace tempest
