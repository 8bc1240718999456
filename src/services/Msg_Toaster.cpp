// The toast (see Msg_Toaster.h).
#include "services/Msg_Toaster.h"

#include "platform/device/Device.h"

namespace tempest {

void Msg_Toaster::ShowToastMessage(std::string_view text) {
  if (Msg_Toaster* toaster = Instance()) {
    toaster->showToastOnUiThread(text);
    return;
  }
  // Without an instance the toast still appears; only toastString is not kept, as there is no
  // object to hold it.
  Device::get().toast().show(text);
}

void Msg_Toaster::showToastOnUiThread(std::string_view text) {
  toastString = text;
  Device::get().toast().show(text);
}

}  // namespace tempest
