// Store and privacy-policy links (see LinkToApplication.h).
#include "services/LinkToApplication.h"

#include "platform/device/Device.h"
#include "services/ServiceSettings.h"
#include "shell/SoundManager.h"

namespace tempest {

void LinkToApplication::Start() {
  btnGO = gameObject().getComponent<Button>();
  if (Button* button = btnGO.get()) {
    // The button sound of the menus, once, before the link opens.
    button->clickSound = [] {
      if (SoundManager* sound = SoundManager::Instance()) sound->OnButtonClick();
    };
    Ref<LinkToApplication> self(this);
    button->onClick.addListener([self] {
      if (LinkToApplication* live = self.get()) live->OpenStore();
    });
  }
}

void LinkToApplication::OpenStore() {
  Device::get().urls().open("market://details?id=" + packageName);
}

void privcyplcy::privacyPolicy() {
  Device::get().urls().open(address.empty() ? ServiceSettingsOf().privacyPolicy : address);
}

}  // namespace tempest
