// The phone's short toast: one line of text shown for about two seconds at the
// bottom centre, over everything. The desktop build stands in for the phone, so its
// toast is drawn by the game (the current text is read by an overlay) and written to
// the log as "toast: TEXT".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tempest {

class Toast {
 public:
  virtual ~Toast() = default;
  // Shows `text`, replacing a toast still on screen.
  virtual void show(std::string_view text) = 0;
  // The text on screen now, if any.
  virtual std::optional<std::string> current() const = 0;
};

// The desktop's toast: logs, and shows each text for `seconds` of unscaled game time
// (advance() is called once per frame by the device system).
class DesktopToast final : public Toast {
 public:
  explicit DesktopToast(double seconds = 2.0) : seconds_(seconds) {}
  void show(std::string_view text) override;
  std::optional<std::string> current() const override;
  void advance(double unscaledSec);

 private:
  double seconds_;
  double remaining_ = 0;
  std::string text_;
};

}  // namespace tempest
