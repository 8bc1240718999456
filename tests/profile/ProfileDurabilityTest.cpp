// The profile survives the process being killed at any moment: a child saves in a
// loop and is killed with SIGKILL at random (seeded) moments; every reopened store
// holds a whole profile, one that was being saved, never older than the last save
// the child confirmed, and never part of one player action.
//
// Each test kills a few dozen times; TEMPEST_STORE_KILLS=N kills N times instead
// (hundreds, for a longer hunt), and TEMPEST_STORE_SEED=N draws other moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <thread>

#include "common/EngineFixture.h"
#include "platform/log/Log.h"
#include "platform/os/Random.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

int fromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 && value < 1000000 ? static_cast<int>(value) : fallback;
}

// A UserManager over the store in `file`, in the child's own engine, started.
UserManager& startManager(Engine& engine, const fs::path& file) {
  Log::setMinimumLevel(LogLevel::error);
  auto opened = SqliteStore::open(file);
  if (!opened) ::_exit(3);
  engine.setStore(std::move(opened).value());
  UserManager& manager = engine.scenes().activeScene().createObject("UserManager").addComponent<UserManager>();
  engine.step();
  return manager;
}

void confirm(int fd, std::uint32_t n) {
  if (::write(fd, &n, sizeof n) != sizeof n) ::_exit(5);
}

// Runs `saveForever(file, confirmFd)` in a child `kills` times, each time killing it
// at a random moment after some confirmed saves, and checks the reopened store with
// `check`, which gives the step the stored profile belongs to (or fails the test).
// Returns the highest step confirmed.
using Child = std::function<void(const fs::path&, int)>;
using Check = std::function<std::optional<std::uint32_t>(const std::string& stored, int round)>;

std::uint32_t killRepeatedly(const fs::path& file, std::uint64_t seed, int kills, const Child& saveForever,
                             const Check& check) {
  Random random(seed);
  std::uint32_t confirmed = 0;
  for (int round = 0; round < kills; ++round) {
    int pipe[2];
    EXPECT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      saveForever(file, pipe[1]);
      ::_exit(6);
    }
    ::close(pipe[1]);
    // Let it confirm a random number of saves, then kill it wherever it is.
    const int wanted = random.range(1, 12);
    std::uint32_t n = 0;
    for (int i = 0; i < wanted && ::read(pipe[0], &n, sizeof n) == sizeof n; ++i) confirmed = std::max(confirmed, n);
    std::this_thread::sleep_for(std::chrono::microseconds(random.range(0, 1500)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child failed with status " << WEXITSTATUS(status);
    while (::read(pipe[0], &n, sizeof n) == sizeof n) confirmed = std::max(confirmed, n);  // sent before the kill
    ::close(pipe[0]);
    if (!WIFSIGNALED(status)) return confirmed;

    auto reopened = SqliteStore::open(file);
    EXPECT_TRUE(reopened) << reopened.error();
    if (!reopened) return confirmed;
    const auto text = reopened.value()->getString(UserManager::kProfileKey);
    EXPECT_TRUE(text) << "round " << round;
    if (!text) return confirmed;
    const auto saved = check(*text, round);
    if (!saved) return confirmed;
    EXPECT_GE(*saved, confirmed) << "a confirmed save was lost in round " << round;
  }
  return confirmed;
}

// The profile the child saves for step `n`: large enough to span several pages.
UserInformation profileOf(std::uint32_t n) {
  UserInformation p;
  p.mZeni = static_cast<std::int32_t>(n);
  p.mName = std::string(3000, static_cast<char>('a' + n % 26));
  p.mDailyRewardeds.assign(n % 7, "reward" + std::to_string(n));
  return p;
}

TEST(ProfileDurability, EveryKilledSaveLeavesAWholeProfile) {
  testing::TempDir dir;
  const int kills = fromEnvironment("TEMPEST_STORE_KILLS", 60);
  const auto seed = static_cast<std::uint64_t>(fromEnvironment("TEMPEST_STORE_SEED", 2024));
  // The game's own save path, in a loop.
  const Child saveForever = [](const fs::path& file, int confirmFd) {
    Engine engine;
    UserManager& manager = startManager(engine, file);
    auto n = static_cast<std::uint32_t>(manager.profiles.mZeni);  // go on from what the last child saved
    for (;;) {
      manager.profiles = profileOf(++n);
      if (!manager.SaveData()) ::_exit(4);
      confirm(confirmFd, n);
    }
  };
  const Check check = [](const std::string& text, int round) -> std::optional<std::uint32_t> {
    auto profile = UserInformation::CreateFromJson(text);
    EXPECT_TRUE(profile) << "round " << round << ": " << text.substr(0, 80);
    if (!profile) return std::nullopt;
    const auto saved = static_cast<std::uint32_t>(profile->mZeni);
    EXPECT_EQ(text, profileOf(saved).SaveToString()) << "round " << round;
    return saved;
  };
  const std::uint32_t confirmed =
      killRepeatedly(dir.path() / SqliteStore::kFileName, seed, kills, saveForever, check);
  EXPECT_GT(confirmed, static_cast<std::uint32_t>(kills));
}

// The boosters of one action: the store holds every booster of an action or none.
Booster_Items boosterOf(std::uint32_t action) {
  constexpr Booster_Items kBoosters[] = {Booster_Items::dame, Booster_Items::hitpoint, Booster_Items::ki};
  return kBoosters[action % 3];
}

// The profile after player action `k` of the child below, as the game saves it.
std::string profileAfterAction(std::uint32_t k) {
  UserInformation p;
  p.mZeni += static_cast<std::int32_t>(k);
  p.mName = std::string(3000, static_cast<char>('a' + k % 26));
  const std::string name(enumName(boosterOf(k)));
  p.mOwnedItem.mList.assign(3, name);
  p.mSelectedItem.mList.assign(1, name);
  return p.SaveToString();
}

// Player actions of several saves each (a zeni payment, three booster uses bought
// at once, one chosen for the fight) are killed in the middle: no torn action.
TEST(ProfileDurability, EveryKilledPlayerActionIsWholeOrAbsent) {
  testing::TempDir dir;
  const int kills = fromEnvironment("TEMPEST_STORE_KILLS", 40);
  const auto seed = static_cast<std::uint64_t>(fromEnvironment("TEMPEST_STORE_SEED", 2025));
  const Child actForever = [](const fs::path& file, int confirmFd) {
    Engine engine;
    UserManager& manager = startManager(engine, file);
    UserInformation& p = manager.profiles;
    auto k = static_cast<std::uint32_t>(p.mZeni - UserInformation().mZeni);
    for (;;) {
      ++k;
      {
        StoreBatch action(engine.store());
        p.mName = std::string(3000, static_cast<char>('a' + k % 26));
        p.mOwnedItem.mList.clear();
        p.mSelectedItem.mList.clear();
        p.UpdateZeni(1);
        manager.Get3ItemBooster(boosterOf(k));
        manager.SetItemSelected(boosterOf(k));
        if (!action.commit()) ::_exit(4);
      }
      confirm(confirmFd, k);
    }
  };
  const Check check = [](const std::string& text, int round) -> std::optional<std::uint32_t> {
    auto profile = UserInformation::CreateFromJson(text);
    EXPECT_TRUE(profile) << "round " << round;
    if (!profile) return std::nullopt;
    const auto k = static_cast<std::uint32_t>(profile->mZeni - UserInformation().mZeni);
    EXPECT_EQ(text, profileAfterAction(k)) << "a torn action in round " << round;
    return k;
  };
  // The first action starts from a saved profile in the same form.
  {
    auto store = SqliteStore::open(dir.path() / SqliteStore::kFileName);
    ASSERT_TRUE(store && store.value()->setString(UserManager::kProfileKey, profileAfterAction(0)) &&
                store.value()->flush());
  }
  const std::uint32_t confirmed = killRepeatedly(dir.path() / SqliteStore::kFileName, seed, kills, actForever, check);
  EXPECT_GT(confirmed, static_cast<std::uint32_t>(kills));
}

}  // namespace
}  // namespace tempest
