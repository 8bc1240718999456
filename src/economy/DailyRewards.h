// The daily-rewards page (screen dailyrewards): a seven-step welcome calendar. Each
// calendar day the page opens counts as one more registered day (marker key
// "registed" + today's date text); the claim pays every registered day not yet paid,
// in day order, from the table of seven, and stores "dailyreward" + the day of the
// year so the page does not open again today. After seven paid days it never opens.
//
// The claim is one commit of the store (the payments, the paid ids, the marker): a
// run killed during it has paid all of it or none. A marker key of the wrong kind
// (not the marker's text) is kept aside and written again: the day counts as marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

struct DailyReward {
  std::string id;  // "1" … "7"
  std::int32_t quantity = 0;
  RewardType rewardType = RewardType::none;
};

class DailyRewards : public ComponentOf<DailyRewards, UIScreen> {
 public:
  static constexpr const char* kRegisteredKey = "registed";
  static constexpr const char* kRewardKey = "dailyreward";
  static constexpr const char* kCharacter = "nimrel";

  // --- scene data ---
  std::vector<DailyReward> dailyRewards;
  std::vector<Ref<Text>> txtDayArrays;
  std::vector<Ref<GameObject>> bg_claimed_List;
  Ref<Button> btnClaim;
  Color labelColor = Color::white();
  Color dueColor = Color::hex(0x4fdc7a);

  void Init();
  void ClaimReward();
  std::int32_t received() const { return dailyRewardReceivedCount; }

  void OnShown(const ScreenShown& shown) override;
  void Start() override;

  // Whether `key` holds the marker `value`; a value of another kind or text is kept
  // aside and the marker written again (true then too).
  static bool HasMarker(const std::string& key, const std::string& value);

 private:
  std::int32_t dailyRewardReceivedCount = 0;
};

}  // namespace tempest
