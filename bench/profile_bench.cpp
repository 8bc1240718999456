// Player profile: the cost of SaveData (JSON, store write, durable flush) and of
// reading the profile at start-up, with a full tournament bracket in it.
//
// The store lives in a fresh folder under $TEMPEST_BENCH_DIR, else the system's
// temporary folder: run it on the file system the data directory uses.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "BenchSupport.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace {

using namespace tempest;
namespace fs = std::filesystem;

using bench::BenchFolder;

// A profile as large as play makes it: every fighter owned, boosters, a decided bracket.
void fillProfile(UserInformation& p) {
  p.mOwnedHero.mList = {"tarvo", "pemdo", "zorvak", "ozzi", "nimrel", "zorvak1", "dravelpink", "dravelemberhorn",
                        "kessarinpink", "pemdogreen", "dravelyellow", "ozzipurple", "zorvakred", "zorvakgreen",
                        "gorm"};
  p.mOwnedItem.mList.assign(30, "dame");
  p.mDailyRewardeds = {"1", "2", "3", "4", "5", "6", "7"};
  p.mBestTime = 83.7f;
  for (int d = 0; d < 4; ++d)
    p.mSelectedMode.difficulties.push_back({static_cast<Difficulty>(d), RewardType::zeni, 100 * (d + 1)});
  p.semifinal = {"tarvo", "gorm", "zorvak1", "ozzi"};
  p.final = {"tarvo", "zorvak1"};
  auto fighter = [](const char* name, int wins, int losses) {
    CharacterInformation c(name, wins, losses);
    for (int i = 0; i < wins; ++i) c.matchInfos.emplace_back("ozzi", 1);
    for (int i = 0; i < losses; ++i) c.matchInfos.emplace_back("gorm", -1);
    return c;
  };
  MatchInRound s1(fighter("tarvo", 1, 0), fighter("gorm", 0, 1)), s2(fighter("zorvak1", 1, 0), fighter("ozzi", 0, 1));
  s1.winners = s1.characters[0];
  s2.winners = s2.characters[0];
  p.groupSemiFinal = {s1, s2};
  MatchInRound f(fighter("tarvo", 2, 0), fighter("zorvak1", 1, 1));
  f.winners = f.characters[0];
  p.groupFinal = {f};
  p.winner = "tarvo";
}

struct Game {
  Game() {
    Log::setMinimumLevel(LogLevel::warning);
    engine.setStore(SqliteStore::open(folder.path / SqliteStore::kFileName).value());
    manager = &engine.scenes().activeScene().createObject("UserManager").addComponent<UserManager>();
    engine.step();
    fillProfile(manager->profiles);
    manager->SaveData();
  }
  BenchFolder folder;
  Engine engine;
  UserManager* manager = nullptr;
};

void report(benchmark::State& state, std::vector<double> samples, const char* unit, double scale) {
  bench::reportPercentiles(state, std::move(samples), unit, scale);
}

// Target: median ≤ 1 ms with the durable setting.
void BM_SaveData(benchmark::State& state) {
  Game game;
  std::vector<double> samples;
  for (auto _ : state) {
    game.manager->profiles.mZeni += 1;  // an unchanged profile would cost nothing to write
    const auto start = std::chrono::steady_clock::now();
    game.manager->SaveData();
    samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["bytes"] = static_cast<double>(game.manager->profiles.SaveToString().size());
  report(state, std::move(samples), "ms", 1e3);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

// What start-up pays: read "mUser" from the store and build the profile from it.
void BM_LoadProfileAtStartUp(benchmark::State& state) {
  Game game;
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.manager->CheckDataFromMemories();
    samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(game.manager->profiles.mZeni);
  }
  report(state, std::move(samples), "us", 1e6);
}
BENCHMARK(BM_LoadProfileAtStartUp)->Unit(benchmark::kMicrosecond);

// The JSON text alone, for comparison with the store's share of SaveData.
void BM_ProfileToJson(benchmark::State& state) {
  UserInformation p;
  fillProfile(p);
  for (auto _ : state) benchmark::DoNotOptimize(p.SaveToString());
}
BENCHMARK(BM_ProfileToJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
