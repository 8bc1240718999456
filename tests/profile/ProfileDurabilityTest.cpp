// The profile survives the process being killed at any moment: a child saves in a
// loop and is killed with SIGKILL; every reopened store holds a whole profile, one
// that was being saved, and never older than the last save the child confirmed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "common/EngineFixture.h"
#include "platform/log/Log.h"
#include "platform/os/Random.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest {
namespace {

// The profile the child saves for step `n`: large enough to span several pages.
UserInformation profileOf(std::uint32_t n) {
  UserInformation p;
  p.mZeni = static_cast<std::int32_t>(n);
  p.mName = std::string(3000, static_cast<char>('a' + n % 26));
  p.mDailyRewardeds.assign(n % 7, "reward" + std::to_string(n));
  return p;
}

// Runs in the child: the game's own save path, in a loop, confirming each save on
// `confirm`. Never returns.
[[noreturn]] void saveForever(const std::filesystem::path& file, int confirm) {
  Log::setMinimumLevel(LogLevel::error);
  Engine engine;
  auto opened = SqliteStore::open(file);
  if (!opened) ::_exit(3);
  engine.setStore(std::move(opened).value());
  UserManager& manager = engine.scenes().activeScene().createObject("UserManager").addComponent<UserManager>();
  engine.step();
  auto n = static_cast<std::uint32_t>(manager.profiles.mZeni);  // go on from what the last child saved
  for (;;) {
    manager.profiles = profileOf(++n);
    if (!manager.SaveData()) ::_exit(4);
    if (::write(confirm, &n, sizeof n) != sizeof n) ::_exit(5);
  }
}

TEST(ProfileDurability, EveryKilledSaveLeavesAWholeProfile) {
  testing::TempDir dir;
  const auto file = dir.path() / SqliteStore::kFileName;
  Random random(2024);
  std::uint32_t confirmed = 0;
  constexpr int kKills = 60;
  for (int round = 0; round < kKills; ++round) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      saveForever(file, pipe[1]);
    }
    ::close(pipe[1]);
    // Let it confirm a random number of saves, then kill it wherever it is.
    const int wanted = random.range(1, 12);
    std::uint32_t n = 0;
    for (int i = 0; i < wanted && ::read(pipe[0], &n, sizeof n) == sizeof n; ++i) confirmed = std::max(confirmed, n);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed with status " << WEXITSTATUS(status);
    while (::read(pipe[0], &n, sizeof n) == sizeof n) confirmed = std::max(confirmed, n);  // sent before the kill
    ::close(pipe[0]);

    auto reopened = SqliteStore::open(file);
    ASSERT_TRUE(reopened) << reopened.error();
    auto text = reopened.value()->getString(UserManager::kProfileKey);
    ASSERT_TRUE(text) << "round " << round;
    auto profile = UserInformation::CreateFromJson(*text);
    ASSERT_TRUE(profile) << "round " << round << ": " << text->substr(0, 80);
    const auto saved = static_cast<std::uint32_t>(profile->mZeni);
    EXPECT_GE(saved, confirmed) << "a confirmed save was lost in round " << round;
    EXPECT_EQ(*text, profileOf(saved).SaveToString()) << "round " << round;
  }
  EXPECT_GT(confirmed, static_cast<std::uint32_t>(kKills));
}

}  // namespace
}  // namespace tempest
