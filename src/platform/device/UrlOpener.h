// Opening a store page or a web page (the privacy policy) outside the game.
//
// Only https addresses are opened. A store link in the phone's form
// "market://details?id=PACKAGE" is translated to the store's public web address
// (storeWebAddress); any other scheme, or an address with spaces, quotes or control
// characters, is refused with a log line. On the desktop the address goes to the
// desktop's URL opener (xdg-open) started with posix_spawn and an argument list,
// never through a shell (os/Launch.h); headless (and in tests) it is only logged and
// remembered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempest {

// "https://play.google.com/store/apps/details?id=PACKAGE" for a package name of
// letters, digits, '.' and '_' (1–150 characters), else nothing. The part before the
// name is the setting "links.storePage" of the current engine (storage/GameConfig.h)
// when it holds an https address.
std::optional<std::string> storeWebAddress(std::string_view packageName);
// The https address to open for `address`: itself when it is a plain https address,
// the web form of a "market://details?id=" link; nothing for anything else.
std::optional<std::string> openableAddress(std::string_view address);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens `address` (see above); false, with a log line, when it is refused or the
  // opener cannot be started.
  virtual bool open(std::string_view address) = 0;
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  // `launch`: start the desktop's opener; otherwise only log "open: ADDRESS".
  explicit DesktopUrlOpener(bool launch, std::string program = "xdg-open");
  ~DesktopUrlOpener() override;
  bool open(std::string_view address) override;
  // The addresses opened (or logged), in order.
  const std::vector<std::string>& opened() const { return opened_; }
  // Collects openers that have exited (called each frame by the device).
  void reap();

 private:
  bool launch_;
  std::string program_;
  std::vector<std::string> opened_;
  std::vector<int> children_;
};

}  // namespace tempest
