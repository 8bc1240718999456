// The player's profile: everything owned and chosen, saved as one JSON text under
// the settings key "mUser".
//
// A default-constructed profile is the one a first run starts with. Fields are
// public and every one is saved, in declaration order under its own name (see
// platform/json/JsonRecord.h for the exact form). Operations that change currency or
// ownership save the live profile at once through UserManager; other field writes
// become durable at the next save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Enums.h"
#include "profile/MatchInRound.h"
#include "profile/ModeInfo.h"
#include "profile/OwnedHero.h"
#include "profile/OwnedItem.h"

namespace tempest {

struct UserInformation {
  std::int32_t versionCode = 0;  // written, never read
  std::string mName = "Player1";
  std::string mAvatarID = "Avatar_20";
  std::int32_t mZeni = 50;
  std::int32_t mDiamond = 0;
  std::int32_t mBGMusic = 1;  // 1 on, 0 off
  std::int32_t mSound = 1;    // 1 on, 0 off
  std::int32_t mFPS = 0;
  std::int32_t mShadow = 1;
  bool mIsCompleteTutorial = false;
  std::int32_t mStageTutorial = 0;
  bool mIsShowTutorials = false;
  ModeInfo mSelectedMode;  // training at easy
  Difficulty mDiffCurrentTournament = Difficulty::easy;
  std::int32_t mMapSelected = 3;
  std::int32_t mRank = 1500;
  float mBestTime = 0;  // seconds
  std::int32_t mGameplayed = 0;
  std::int32_t mCarOwned = 1;
  std::int32_t mDailyRegisted = 0;
  std::vector<std::string> mDailyRewardeds;  // claimed reward ids, in claim order
  std::string mPlayerChar;                   // fighter member names for the next fight
  std::string mEnemyChar;
  std::string mCurrentCharTour;
  std::string mCurrentEnemyTour;
  bool mIsTournamentRegisted = false;
  std::vector<std::string> semifinal;  // the player's fighter, then the three opponents
  std::vector<std::string> final;      // the two finalists once drawn
  // Empty until the bracket is drawn; an empty list stands for one never created.
  std::vector<MatchInRound> groupSemiFinal;
  std::vector<MatchInRound> groupFinal;
  std::string winner;
  OwnedHero mOwnedHero;
  OwnedItem mOwnedItem;     // booster uses owned
  OwnedItem mSelectedItem;  // boosters chosen for the next fight

  // Adds a signed amount (negative to spend; callers check the balance first), then
  // saves. The balance stops at the 32-bit limits rather than wrapping.
  void UpdateZeni(std::int32_t value);
  void UpdateDiamond(std::int32_t value);
  // No save.
  void SetPlayer(std::string_view id) { mPlayerChar = id; }
  void SetEnemy(std::string_view id) { mEnemyChar = id; }

  std::string SaveToString() const;
  // The profile in `text`; nothing when the text is not a JSON object.
  static std::optional<UserInformation> CreateFromJson(std::string_view text);

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("versionCode", self.versionCode);
    visit("mName", self.mName);
    visit("mAvatarID", self.mAvatarID);
    visit("mZeni", self.mZeni);
    visit("mDiamond", self.mDiamond);
    visit("mBGMusic", self.mBGMusic);
    visit("mSound", self.mSound);
    visit("mFPS", self.mFPS);
    visit("mShadow", self.mShadow);
    visit("mIsCompleteTutorial", self.mIsCompleteTutorial);
    visit("mStageTutorial", self.mStageTutorial);
    visit("mIsShowTutorials", self.mIsShowTutorials);
    visit("mSelectedMode", self.mSelectedMode);
    visit("mDiffCurrentTournament", self.mDiffCurrentTournament);
    visit("mMapSelected", self.mMapSelected);
    visit("mRank", self.mRank);
    visit("mBestTime", self.mBestTime);
    visit("mGameplayed", self.mGameplayed);
    visit("mCarOwned", self.mCarOwned);
    visit("mDailyRegisted", self.mDailyRegisted);
    visit("mDailyRewardeds", self.mDailyRewardeds);
    visit("mPlayerChar", self.mPlayerChar);
    visit("mEnemyChar", self.mEnemyChar);
    visit("mCurrentCharTour", self.mCurrentCharTour);
    visit("mCurrentEnemyTour", self.mCurrentEnemyTour);
    visit("mIsTournamentRegisted", self.mIsTournamentRegisted);
    visit("semifinal", self.semifinal);
    visit("final", self.final);
    visit("groupSemiFinal", self.groupSemiFinal);
    visit("groupFinal", self.groupFinal);
    visit("winner", self.winner);
    visit("mOwnedHero", self.mOwnedHero);
    visit("mOwnedItem", self.mOwnedItem);
    visit("mSelectedItem", self.mSelectedItem);
  }
  friend bool operator==(const UserInformation&, const UserInformation&) = default;
};

}  // namespace tempest
