// The offer to watch a video for a shop item or a booster (dialogue_watchads_shop):
// shows the offer's text. Watch runs the second confirm action (the video, registered
// with CallBack2, since this dialog may lie over one with its own action) and then
// closes; Back only closes.
#pragma once

#include "shell/UIDialogue.h"

namespace tempest {

class Dialogue_WatchAds_Shop : public ComponentOf<Dialogue_WatchAds_Shop, UIDialogue> {
 public:
  Ref<Button> btnBack, btnWatch;  // scene data

  void Start() override;
};

}  // namespace tempest
