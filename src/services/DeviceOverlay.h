// What the desktop draws in place of the phone's own pictures: the advert card (a
// full-screen card with the network, the kind of advert, a countdown and a close
// button — "Skip" on a rewarded video, which pays nothing then) while the desktop
// advert backends play one, and the toast (bottom centre, about 2 s). It only shows
// what the device system (platform/device/Device.h) reports, once per frame.
//
// BuildDeviceOverlay puts it on its own canvas, over every screen and dialog, in the
// scene given (the kept scene, so it survives scene loads).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace tempest {

class Scene;

class DeviceOverlay : public ComponentOf<DeviceOverlay> {
 public:
  static constexpr int kSortingOrder = 30000;

  Ref<GameObject> card;
  Ref<Text> cardKind;
  Ref<Text> countdown;
  Ref<Button> close;
  Ref<GameObject> toast;
  Ref<Text> toastText;

  void Start() override;
  void LateUpdate() override;
};

GameObject& BuildDeviceOverlay(Scene& scene);

}  // namespace tempest
