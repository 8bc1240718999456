/*
 * Wires Claim to pay at once and Watch to request a video, whose completion message leads to the
 * same close and confirm steps.
 */
#include "shell/Dialogue_WatchAds_LuckySpin.h"

#include "platform/log/Log.h"
#include "shell/SoundManager.h"

namespace tempest {

void Dialogue_WatchAds_LuckySpin::Awake() {
  onMessage("VideoWatches", [this](const MessageArgs&) { VideoWatches(); });
}

void Dialogue_WatchAds_LuckySpin::Start() {
  Wire(btnClaim.get(), {DialogStep::close, DialogStep::confirm});
  if (btnWatch) {
    // An empty sound silences the press; VideoWatches plays the click instead.
    btnWatch->clickSound = [] {};
    const Ref<Dialogue_WatchAds_LuckySpin> self(this);
    btnWatch->onClick.addListener([self] {
      if (self) self->CallRewardedAd();
    });
  }
}

void Dialogue_WatchAds_LuckySpin::CallRewardedAd() {
  if (requestVideo) requestVideo(gameObject());
  else Log::warning("dialogue_watchAds_luckyspin: no video service");
}

void Dialogue_WatchAds_LuckySpin::VideoWatches() {
  if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  // This comes before confirm, whose action pays by the flag set here.
  if (SetDoubled) SetDoubled();
  Run({DialogStep::close, DialogStep::confirm});
}

}  // namespace tempest
