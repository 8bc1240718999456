// The toast: one short line over everything for about two seconds (platform
// device/Toast.h). On the phone it runs on the activity's UI thread
// (docs/android.md); the desktop draws it and logs it, since it stands in for the
// phone. Callable without an object of this class in the scene.
#pragma once

#include <string>
#include <string_view>

#include "foundation/CSingleTons.h"

namespace tempest {

class Msg_Toaster : public SingletonOf<Msg_Toaster> {
 public:
  // The text being shown last.
  std::string toastString;

  static void ShowToastMessage(std::string_view text);
  void showToastOnUiThread(std::string_view text);
};

}  // namespace tempest
