// The phone's services as one engine system: the three advertising networks
// (AdNetworks.h), the toast (Toast.h), the opener of store pages and web
// addresses (UrlOpener.h) and the local notifications (Notifications.h). It holds
// the desktop backends unless a test or another platform put its own in
// (setNetwork1 ... setNotifications); the desktop notifications it starts with keep
// their schedule in memory and read the system's clock, until the game's assembly
// gives it the one with the data directory's file and the engine's clock.
//
// The desktop backends play adverts drawn by the game: one advert at a time, a card
// with a countdown, for `rewardedSeconds` (rewarded videos) or `interstitialSeconds`
// (interstitials) of unscaled game time, so an advert also plays while the game is
// paused, and headless it "plays" for the same frames and ends the same way. What
// each network does is its AdBehaviour; loads take `loadSeconds`.
//
// Settings are a DeviceConfig, defaults below, filled from the settings file by the
// game's assembly (deviceConfigFrom; per network: "has-video", "has-none",
// "fails-to-load", "player-skips").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/device/AdNetworks.h"
#include "platform/device/Notifications.h"
#include "platform/device/Toast.h"
#include "platform/device/UrlOpener.h"

namespace tempest {

class GameConfig;

struct DeviceConfig {
  AdBehaviour network1 = AdBehaviour::hasVideo;
  AdBehaviour network2 = AdBehaviour::hasVideo;
  AdBehaviour network3 = AdBehaviour::hasVideo;
  double rewardedSeconds = 5.0;
  double interstitialSeconds = 3.0;
  double loadSeconds = 0.5;
  double toastSeconds = 2.0;
  double rewardAmount = 5.0;  // what a finished rewarded video reports
};

// Sets one setting of `config` from its text, as a settings file holds it:
//   "network1" | "network2" | "network3"  a behaviour name (AdNetworks.h)
//   "rewardedSeconds" | "interstitialSeconds" | "loadSeconds" | "toastSeconds"
//                                         a number of seconds, 0 to 600
// On an unknown key or a value that does not fit, `config` is left as it was and
// the error says which setting and why (the caller logs it and goes on).
std::optional<std::string> applyDeviceSetting(DeviceConfig& config, std::string_view key, std::string_view value);

// The settings of the game's settings file (storage/GameConfig.h) under
// "adverts.desktop." ("adverts.desktop.network1", "adverts.desktop.rewardedSeconds",
// ...), over the defaults above. A value that does not fit is logged, naming the
// key, and the default kept.
DeviceConfig deviceConfigFrom(const GameConfig& settings);

// How the desktop shows due notifications: recorded headless; in a window through
// notify-send when it is on PATH, else as log lines.
NotificationDisplay desktopNotificationDisplay(bool headless);

// The advert the desktop backends are playing.
struct PlayingAdvert {
  int network = 0;  // 1, 2 or 3
  bool rewarded = false;
  double elapsedSec = 0;
  double lengthSec = 0;
  // Interstitials may be closed at any time; a rewarded video's close button skips
  // it (no reward).
  double remainingSec() const { return lengthSec > elapsedSec ? lengthSec - elapsedSec : 0; }
};

class Device final : public EngineSystem {
 public:
  explicit Device(DeviceConfig config = {});
  ~Device() override;

  // The current engine's system, added on first use. The game's assembly
  // adds it up front: a first use from inside another system's hook (a button click
  // in the UI system) would add a system while the engine iterates them.
  static Device& get();

  UnitAdNetwork& network1() { return *network1_; }
  PlacementAdNetwork& network2() { return *network2_; }
  TextEventAdNetwork& network3() { return *network3_; }
  Toast& toast() { return *toast_; }
  UrlOpener& urls() { return *urls_; }
  Notifications& notifications() { return *notifications_; }

  void setNetwork1(std::unique_ptr<UnitAdNetwork> n) { network1_ = std::move(n); }
  void setNetwork2(std::unique_ptr<PlacementAdNetwork> n) { network2_ = std::move(n); }
  void setNetwork3(std::unique_ptr<TextEventAdNetwork> n) { network3_ = std::move(n); }
  void setToast(std::unique_ptr<Toast> t) {
    desktopToast_ = nullptr;
    toast_ = std::move(t);
  }
  void setUrlOpener(std::unique_ptr<UrlOpener> u) { urls_ = std::move(u); }
  void setNotifications(std::unique_ptr<Notifications> n) { notifications_ = std::move(n); }

  // --- the desktop backends ---
  const DeviceConfig& config() const { return config_; }
  // Changes a network's behaviour from the next load on (network 1, 2 or 3).
  void setBehaviour(int network, AdBehaviour behaviour);
  AdBehaviour behaviour(int network) const;
  const std::optional<PlayingAdvert>& playing() const { return playing_; }
  // The card's close button.
  void closeAdvert();

  // Used by the desktop backends: plays an advert (false when one is already
  // playing); `ended(true)` when it ran to the end, `ended(false)` when it was closed
  // or skipped.
  bool play(int network, bool rewarded, std::function<void(bool watched)> ended);
  // Runs `action` after `seconds` of unscaled game time, at the device's update.
  void after(double seconds, std::function<void()> action);

  void update(double dtSec) override;
  void shutdown() override;

 private:
  void finishPlaying(bool watched);

  DeviceConfig config_;
  std::unique_ptr<UnitAdNetwork> network1_;
  std::unique_ptr<PlacementAdNetwork> network2_;
  std::unique_ptr<TextEventAdNetwork> network3_;
  std::unique_ptr<Toast> toast_;
  std::unique_ptr<UrlOpener> urls_;
  std::unique_ptr<Notifications> notifications_;
  DesktopToast* desktopToast_ = nullptr;  // toast_ while it is the desktop one

  double now_ = 0;  // unscaled seconds since the system was made
  struct Due {
    double at;
    std::function<void()> action;
  };
  std::vector<Due> due_;
  std::optional<PlayingAdvert> playing_;
  std::function<void(bool)> ended_;
};

}  // namespace tempest
