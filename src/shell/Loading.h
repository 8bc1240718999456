// The loading screen (`loading`, registry accessor sLoading) and its bar.
//
// Every fight starts behind it: the bar fills in 100 / 30 ≈ 3.33 s of game time
// whatever the loading takes (the fight scene loads at once) while a random tip is
// shown; when it is full the tap-to-continue control appears. The tap picks the tip
// for the next showing, restarts the bar, removes this screen from the shown stack,
// shows `gameplay` and starts the fight (FightStart), or, before the very first fight
// (the profile's mIsShowTutorials false, mIsCompleteTutorial true), opens the
// tutorial panel, whose closing starts it. The back action does nothing here.
#pragma once

#include <vector>

#include "foundation/DescriptionInfo.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

class LoadingBar : public ComponentOf<LoadingBar, CSingleTons> {
 public:
  float percent = 0;
  float maximumPercent = 100;
  float maximumWidth = 0;          // scene data: the fill's width when full
  Ref<RectTransform> handling;     // scene data: the fill, whose width is set

  static constexpr float kPercentPerSecond = 30;

  void OnEnable() override;
  void Update() override;
  void OnHandling();
  void OnComplete();
};

class Loading : public SingletonOf<Loading, UIScreen> {
 public:
  Ref<GameObject> gLoadingBar;       // scene data, carrying a LoadingBar
  Ref<GameObject> gTapToContinue;    // scene data
  Ref<Button> btnTapToContinue;      // scene data
  Ref<Text> txtTips;                 // scene data
  std::vector<DescriptionInfo> descriptions;  // the tips, built when the screen starts

  void Start() override;
  bool OnBack() override { return true; }

  void UpdateInfoLoading();
  void TapToContinue();
  void OnTap();
};

}  // namespace tempest
