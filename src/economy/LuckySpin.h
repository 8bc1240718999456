// The lucky-spin page (screen luckyspin; registry accessor sLuckySpin): a wheel of
// eight sectors. A weighted draw picks the sector before the wheel turns; the wheel
// then turns for 4 s (smooth start and stop) to ten full turns beyond the sector's
// angle and pays its award when it stops. A spin costs turnCost zeni, or is free once
// every 899 s by the clock (FreeSpinTimer) or after a rewarded video. A zeni or
// diamond award can be doubled by a video on the ad offer; the rare prize is the
// fighter charReward. Every spin counts for the day's spin mission.
//
// Payment and faults: a paid spin's charge is written to the profile only, and saved
// with the award in one commit, so a run killed while the wheel turns or the offer
// is open loses the charge and the prize together, never one without the other.
//
// Angles are degrees about z; the wheel rests at -(sector angle mod 360).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "economy/FreeSpinTimer.h"
#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

// One sector of the wheel (scene data): the draws r (0..1000, inclusive) that land
// on it, its angle, and its award (zeni, diamonds, or the fighter prize).
struct WheelSector {
  int drawFrom = 0;
  int drawTo = 0;
  float angle = 0;
  RewardType type = RewardType::none;
  std::int32_t amount = 0;
};

class LuckySpin : public SingletonOf<LuckySpin, UIScreen> {
 public:
  static constexpr float kSpinSeconds = 4;
  static constexpr int kDrawMax = 1000;  // draws are 0..kDrawMax

  // --- scene data ---
  std::int32_t turnCost = 30;
  std::string charReward = "ozzi";
  std::vector<WheelSector> sectors;  // cover 0..kDrawMax once each
  Ref<Button> btnSpin, btnWatchAdsFreeSpin;
  Ref<GameObject> m_circle, m_panel, free_spin, spin_now;
  Ref<Text> txtTimeFreeSpin, txtGlimmorb, txtDiamond;

  // --- state ---
  std::array<float, 8> _sectorsAngles{};
  bool _isStarted = false;
  float _currentLerpRotationTime = 0;
  float _startAngle = 0;
  float _finalAngle = 0;
  std::string rewardStr;
  bool ads = false;  // the next award is doubled
  FreeSpinTimer freeSpin{FreeSpinTimer::Format::hoursMinutesSeconds};
  std::int32_t prevGlimmorb = 0, prevDiamond = 0;
  int lastDraw = -1;  // the last draw r, for tests and the state dump

  void UpdateTopBar();
  void UpdateInfo();
  void TurnWheel();
  void TurnWheelAction(bool free);
  float CreateReward();
  // The sector of draw r (nullptr when the scene data leaves r uncovered).
  const WheelSector* SectorOfDraw(int r) const;
  const WheelSector* SectorAtRest(float restingAngle) const;
  void RewardString();
  // Pays the award of the resting angle once per spin (doubled when `ads`), then
  // clears `ads`; a second call for the same spin pays nothing.
  void GiveAwardByAngle();
  void RewardGlimmorbs(std::int32_t awardGlimmorb, bool doubled);
  void RewardDiamonds(std::int32_t awardDiamond, bool doubled);
  bool IsFreeSpin() const;
  void FreeSpinClick();
  void ShowFreeSpin(bool status);
  void UpdateRemaining();
  void ShowTimeRemaining();
  void Stop();
  void CallRewardedAd();
  void VideoWatches();
  // The wheel's angle `t` seconds into the current spin.
  float AngleAt(float seconds) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { Stop(); }
  void OnShown(const ScreenShown& shown) override;
  bool OnBack() override { return _isStarted; }  // no leaving while the wheel turns
  void describe(StateWriter& out) const override;

 private:
  void FillSectorAngles();
  void StartCount();
  double countStarted_ = -1;  // game time of the last balance change shown by counting
  bool ready_ = false;
  bool awardPending_ = false;  // a finished spin's zeni or diamond award not paid yet
};

}  // namespace tempest
