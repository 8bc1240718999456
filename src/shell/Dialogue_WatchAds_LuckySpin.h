// The offer to double a lucky-spin reward with a video (dialogue_watchAds_luckyspin):
// shows the offer's text. Claim closes and then runs the confirm action (the lucky
// spin pays the reward as it stands); Watch asks for a rewarded video with this
// dialog as the asking screen (no click sound) and the dialog stays open, so the
// reward can still be claimed when no video comes. When the video was watched to the
// end ("VideoWatches" to this object): click, the opener's doubling flag is set
// (`SetDoubled`), the dialog closes and the confirm action pays the doubled reward.
// The back action claims, so the reward is never lost.
//
// The video request is the adverts' (a layer above this one): `requestVideo` is
// scene data set by the dialog's builder. `SetDoubled` is set by the opener (the
// lucky spin) before it opens the dialog.
#pragma once

#include <functional>

#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_WatchAds_LuckySpin : public ComponentOf<Dialogue_WatchAds_LuckySpin, UIDialogue> {
 public:
  Ref<Button> btnClaim, btnWatch;                  // scene data
  std::function<void(GameObject&)> requestVideo;   // scene data: a rewarded video for the object given
  std::function<void()> SetDoubled;                // the opener's: the reward is to be doubled

  void Awake() override;
  void Start() override;
  void OnBack() override { Run({DialogStep::close, DialogStep::confirm}); }
  void CallRewardedAd();
  void VideoWatches();
};

}  // namespace tempest
