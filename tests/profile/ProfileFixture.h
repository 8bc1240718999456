// A headless engine with a real settings store in a temporary directory, a fake
// clock, and counts of what the profile manager writes.
#pragma once

#include <memory>
#include <string>

#include "common/EngineFixture.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest::testing {

// Passes everything to a real store and counts the writes of "mUser" and the commits.
class CountingStore final : public KeyValueStore {
 public:
  explicit CountingStore(std::unique_ptr<SqliteStore> inner) : inner_(std::move(inner)) {}
  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  std::optional<std::string> getString(std::string_view key) const override { return inner_->getString(key); }
  std::optional<std::int64_t> getInt(std::string_view key) const override { return inner_->getInt(key); }
  bool setString(std::string_view key, std::string_view value) override {
    if (key == UserManager::kProfileKey) ++profileWrites;
    return inner_->setString(key, value);
  }
  bool setInt(std::string_view key, std::int64_t value) override { return inner_->setInt(key, value); }
  bool deleteKey(std::string_view key) override { return inner_->deleteKey(key); }
  bool copyKey(std::string_view from, std::string_view to) override { return inner_->copyKey(from, to); }
  std::vector<std::string> keys() const override { return inner_->keys(); }
  std::optional<std::string> writeFailure() const override { return inner_->writeFailure(); }
  using KeyValueStore::getString;

  int profileWrites = 0;
  int flushes = 0;  // commits that reached the store: one per batch of saves

 protected:
  bool commit() override {
    ++flushes;
    return inner_->flush();
  }

 private:
  std::unique_ptr<SqliteStore> inner_;
};

class ProfileTest : public EngineTest {
 protected:
  ProfileTest() {
    auto clock = std::make_unique<FakeClock>(Clock::ticksOf(2026, 4, 2, 9, 30));
    clock_ = clock.get();
    engine().setClock(std::move(clock));
    openStore();
  }
  ~ProfileTest() override { engine().setStore(nullptr); }  // close it before the folder goes

  // (Re)opens the store file, as a new run of the game would.
  void openStore() {
    engine().setStore(nullptr);
    auto opened = SqliteStore::open(dir_.path() / SqliteStore::kFileName);
    ASSERT_TRUE(opened) << opened.error();
    auto counting = std::make_unique<CountingStore>(std::move(opened).value());
    store = counting.get();
    engine().setStore(std::move(counting));
  }

  // A UserManager on its own object, started (Init runs in its Start).
  UserManager& startManager() {
    auto& manager = scene().createObject("UserManager").addComponent<UserManager>();
    engine().step();
    return manager;
  }

  std::string stored() const { return store->getString(UserManager::kProfileKey, "<none>"); }
  int saves() const { return store->profileWrites; }

  CountingStore* store = nullptr;
  FakeClock* clock_ = nullptr;

 private:
  TempDir dir_;
};

// The exact saved text of a new profile.
inline constexpr const char* kNewProfileText =
    R"({"versionCode":0,"mName":"Player1","mAvatarID":"Avatar_20","mZeni":50,"mDiamond":0,"mBGMusic":1,)"
    R"("mSound":1,"mFPS":0,"mShadow":1,"mIsCompleteTutorial":false,"mStageTutorial":0,"mIsShowTutorials":false,)"
    R"("mSelectedMode":{"mode_id":4,"titleMode":"","difficulties":[],"currDiff":{"difficulty_id":0,)"
    R"("rewardType":0,"valueReward":0},"detailMode":""},"mDiffCurrentTournament":0,"mMapSelected":3,)"
    R"("mRank":1500,"mBestTime":0.0,"mGameplayed":0,"mCarOwned":1,"mDailyRegisted":0,"mDailyRewardeds":[],)"
    R"("mPlayerChar":"","mEnemyChar":"","mCurrentCharTour":"","mCurrentEnemyTour":"",)"
    R"("mIsTournamentRegisted":false,"semifinal":[],"final":[],"groupSemiFinal":[],"groupFinal":[],)"
    R"("winner":"","mOwnedHero":{"characterSelectedID":"tarvo","mList":["tarvo"]},"mOwnedItem":{"mList":[]},)"
    R"("mSelectedItem":{"mList":[]}})";

}  // namespace tempest::testing
