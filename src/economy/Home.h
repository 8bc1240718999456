// The home screen's attention marks (registry accessor sHome): a dot on the daily
// missions button while a finished mission waits to be claimed, a dot on the lucky
// spin button while the free spin is available, and under that button the time left
// to the next free spin ("FREE SPIN" once it is due).
//
// The countdown text is computed by a one-second worker timer (FreeSpinTimer), made
// when home is shown and released when it is hidden; the frame only shows the text.
#pragma once

#include "economy/FreeSpinTimer.h"
#include "foundation/CSingleTons.h"
#include "platform/ui/Graphic.h"
#include "shell/UIScreen.h"

namespace tempest {

class Home : public SingletonOf<Home, UIScreen> {
 public:
  Ref<GameObject> dailyMissionDot, luckySpinDot;  // scene data
  Ref<Text> txtTimerLuckySpin;                    // scene data
  FreeSpinTimer freeSpin{FreeSpinTimer::Format::minutesSeconds};

  bool IsFreeSpin() const;
  void UpdateRemaining();
  // A free spin was used now (the lucky spin's): the dot goes and the countdown starts.
  void ResetTimerFree();
  void Stop();
  void ShowMissionDot(bool shown);
  // A full-screen page is over home (the lucky spin): home is not drawn meanwhile,
  // since nothing of it shows; it keeps updating.
  void SetCovered(bool covered);

  void OnShown(const ScreenShown& shown) override;
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnApplicationQuit() override { Stop(); }
  void describe(StateWriter& out) const override;

 private:
  void ShowFreeState();
};

}  // namespace tempest
