// The advert card and the toast of the desktop (see DeviceOverlay.h).
#include "services/DeviceOverlay.h"

#include <cmath>

#include "platform/device/Device.h"
#include "platform/ui/UiBuilder.h"

namespace tempest {

// Mirrors the device's advert and toast onto UI objects once per frame, after the ordinary
// updates. The builder creates both parts hidden and hands their references to the component,
// which then switches them on and off. Control goes back only through the close button, which asks
// the device to end the advert; the card itself disappears when the device reports none playing.
void DeviceOverlay::Start() {
  if (Button* b = close.get()) b->onClick.addListener([] { Device::get().closeAdvert(); });
  // Brings the card and toast in line with the device at once instead of at the next late update.
  LateUpdate();
}

void DeviceOverlay::LateUpdate() {
  Device& device = Device::get();
  const auto& playing = device.playing();
  if (GameObject* c = card.get()) {
    // Sets the state only when it differs, so an unchanged card is not activated again every
    // frame.
    if (c->activeSelf() != playing.has_value()) c->setActive(playing.has_value());
  }
  if (playing) {
    if (Text* t = cardKind.get())
      t->text = "Network " + std::to_string(playing->network) +
                (playing->rewarded ? " - rewarded video" : " - interstitial");
    // Rounding up keeps the count from reaching 0 early: 4.2 seconds left shows 5, and 0.1 still
    // shows 1.
    if (Text* t = countdown.get()) t->text = std::to_string(static_cast<int>(std::ceil(playing->remainingSec())));
    // The button's label is its child named "Text"; if that name changes, the caption silently
    // stops following the kind of advert.
    if (Button* b = close.get())
      if (GameObject* label = b->gameObject().find("Text"))
        if (Text* t = label->getComponent<Text>()) t->text = playing->rewarded ? "Skip" : "Close";
  }
  const auto shown = device.toast().current();
  if (GameObject* t = toast.get()) {
    if (t->activeSelf() != shown.has_value()) t->setActive(shown.has_value());
  }
  if (shown)
    if (Text* t = toastText.get()) t->text = *shown;
}

GameObject& BuildDeviceOverlay(Scene& scene) {
  using ui::Place;
  GameObject& root = ui::canvas(scene, "DeviceOverlay", {.referenceResolution = {1280, 720},
                                                         .matchWidthOrHeight = 1,
                                                         .sortingOrder = DeviceOverlay::kSortingOrder});
  // The component sits on the root, which stays active. On the card it would stop updating once
  // hidden and could not show the card again.
  auto& overlay = root.addComponent<DeviceOverlay>();

  Image& dim = ui::blocker(root, "AdvertCard", Color::hex(0x05030c, 0.92f));
  GameObject& cardObject = dim.gameObject();
  Image& panel = ui::panel(cardObject, "Card", Place::at({0.5f, 0.5f}, {0, 0}, {640, 380}), Color::hex(0x1e1440));
  ui::text(panel.gameObject(), "Title", Place::at({0.5f, 1}, {0, -50}, {600, 60}), "Advertisement", 40);
  // Kind and countdown start empty because LateUpdate writes them while an advert plays.
  overlay.cardKind = &ui::text(panel.gameObject(), "Kind", Place::at({0.5f, 1}, {0, -110}, {600, 40}), "", 26,
                               Color::hex(0xc8c0e8));
  overlay.countdown = &ui::text(panel.gameObject(), "Countdown", Place::at({0.5f, 0.5f}, {0, 0}, {200, 100}), "", 72);
  overlay.close = &ui::button(panel.gameObject(), "Close", Place::at({0.5f, 0}, {0, 60}, {220, 70}), "Close");
  // The reference is to the full-screen dimmer, the panel's parent, so one switch shows or hides
  // the backdrop and everything on it.
  overlay.card = &cardObject;
  cardObject.setActive(false);

  Image& toastPanel = ui::panel(root, "Toast", Place::at({0.5f, 0}, {0, 80}, {720, 64}, {0.5f, 0}),
                                Color::hex(0x202020, 0.88f), 32);
  overlay.toastText = &ui::text(toastPanel.gameObject(), "Text", Place::fill(12), "", 26);
  overlay.toast = &toastPanel.gameObject();
  // Hidden until the device reports a toast, when LateUpdate activates it and fills in the text.
  toastPanel.gameObject().setActive(false);
  return root;
}

}  // namespace tempest
