// The desktop toast (see Toast.h).
#include "platform/device/Toast.h"

#include "platform/log/Log.h"

namespace tempest {

void DesktopToast::show(std::string_view text) {
  Log::info("toast: " + std::string(text));
  text_ = text;
  remaining_ = seconds_;
}

std::optional<std::string> DesktopToast::current() const {
  if (remaining_ <= 0) return std::nullopt;
  return text_;
}

void DesktopToast::advance(double unscaledSec) {
  // May end below zero, which current() treats like zero: 0.01 left minus a step of 0.016 gives
  // -0.006, and the toast is gone.
  if (remaining_ > 0) remaining_ -= unscaledSec;
}

}  // namespace tempest
