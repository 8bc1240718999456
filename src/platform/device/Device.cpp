// The device system and the desktop advert player (see Device.h).
#include "platform/device/Device.h"

#include <charconv>
#include <utility>
#include <locale>
#include <sstream>

#include "platform/core/EngineContext.h"
#include "platform/device/DesktopAdverts.h"
#include "platform/log/Log.h"
#include "platform/os/Launch.h"
#include "platform/storage/GameConfig.h"
#include "platform/time/Time.h"

namespace tempest {

// Keeps the clock, the timers and the single playing advert that the desktop networks work with,
// and turns settings text into a DeviceConfig. A backend queues work with after and starts an
// advert with play; update then advances now_, runs what is due, moves the advert on and ends it
// through finishPlaying, as closeAdvert does. Values from the settings file pass through
// applyDeviceSetting, which holds the limits in one place.
std::optional<std::string> applyDeviceSetting(DeviceConfig& config, std::string_view key, std::string_view value) {
  const std::string setting = "advert setting '" + std::string(key) + "'";
  AdBehaviour* network = key == "network1"   ? &config.network1
                         : key == "network2" ? &config.network2
                         : key == "network3" ? &config.network3
                                             : nullptr;
  if (network != nullptr) {
    const auto behaviour = parseAdBehaviour(value);
    if (!behaviour)
      return setting + ": unknown behaviour '" + std::string(value) +
             "' (has-video, has-none, fails-to-load or player-skips)";
    *network = *behaviour;
    return std::nullopt;
  }
  double* seconds = key == "rewardedSeconds"       ? &config.rewardedSeconds
                    : key == "interstitialSeconds" ? &config.interstitialSeconds
                    : key == "loadSeconds"         ? &config.loadSeconds
                    : key == "toastSeconds"        ? &config.toastSeconds
                                                   : nullptr;
  if (seconds == nullptr) return setting + ": unknown setting";
  double read = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
  // end stops at the first character that is no part of the number, so 5s is refused. The range is
  // negated as a whole because from_chars accepts nan, which read < 0 || read > 600 would let in.
  if (error != std::errc() || end != value.data() + value.size() || !(read >= 0 && read <= 600))
    return setting + ": '" + std::string(value) + "' is not a number of seconds from 0 to 600";
  *seconds = read;
  return std::nullopt;
}

DeviceConfig deviceConfigFrom(const GameConfig& settings) {
  DeviceConfig config;
  constexpr std::string_view kPrefix = "adverts.desktop.";
  for (const char* network : {"network1", "network2", "network3"}) {
    const std::string key = std::string(kPrefix) + network;
    if (!settings.has(key)) continue;
    // Network 1's default name is the fallback for all three, which works while their defaults are
    // equal; giving one its own default means changing this too.
    const std::string value = settings.text(key, adBehaviourName(DeviceConfig{}.network1));
    if (auto problem = applyDeviceSetting(config, network, value))
      Log::warning("settings: " + *problem + " (" + key + "); the default is used");
  }
  const DeviceConfig defaults;
  const std::pair<const char*, double> seconds[] = {{"rewardedSeconds", defaults.rewardedSeconds},
                                                    {"interstitialSeconds", defaults.interstitialSeconds},
                                                    {"loadSeconds", defaults.loadSeconds},
                                                    {"toastSeconds", defaults.toastSeconds}};
  for (const auto& [name, fallback] : seconds) {
    const std::string key = std::string(kPrefix) + name;
    if (!settings.has(key)) continue;
    std::ostringstream text;
    // The text is parsed again by from_chars, which takes only a point as decimal separator: 2.5
    // must not turn into 2,5.
    text.imbue(std::locale::classic());
    text << settings.number(key, fallback);  // a value of another type: GameConfig says so
    if (auto problem = applyDeviceSetting(config, name, text.str()))
      Log::warning("settings: " + *problem + " (" + key + "); the default is used");
  }
  return config;
}

Device::Device(DeviceConfig config) : config_(config) {
  network1_ = makeDesktopUnitNetwork(*this);
  network2_ = makeDesktopPlacementNetwork(*this);
  network3_ = makeDesktopTextEventNetwork(*this);
  auto toast = std::make_unique<DesktopToast>(config_.toastSeconds);
  // Taken before the move; update calls advance through it only while toast_ still holds this
  // toast.
  desktopToast_ = toast.get();
  toast_ = std::move(toast);
  const bool headless = !EngineContext::exists() || EngineContext::current().headless();
  urls_ = std::make_unique<DesktopUrlOpener>(!headless);
  DesktopNotificationsOptions notices;
  notices.display = desktopNotificationDisplay(headless);
  notifications_ = std::make_unique<DesktopNotifications>(std::move(notices));
}

NotificationDisplay desktopNotificationDisplay(bool headless) {
  if (headless) return NotificationDisplay::record;
  return programOnPath("notify-send") ? NotificationDisplay::notifySend : NotificationDisplay::log;
}

Device::~Device() = default;

Device& Device::get() {
  auto& engine = EngineContext::current();
  if (auto* existing = engine.system<Device>()) return *existing;
  return engine.addSystem<Device>();
}

void Device::setBehaviour(int network, AdBehaviour behaviour) {
  (network == 1 ? config_.network1 : network == 2 ? config_.network2 : config_.network3) = behaviour;
}

// Numbers other than 1 and 2 mean network 3. update asks again each frame, so a switch to
// playerSkips also cuts short an advert already playing.
AdBehaviour Device::behaviour(int network) const {
  return network == 1 ? config_.network1 : network == 2 ? config_.network2 : config_.network3;
}

bool Device::play(int network, bool rewarded, std::function<void(bool)> ended) {
  // ended is dropped uncalled on refusal, so the caller must act on false itself.
  if (playing_) {
    Log::info("desktop adverts: an advert is already playing");
    return false;
  }
  playing_ = PlayingAdvert{.network = network,
                           .rewarded = rewarded,
                           .elapsedSec = 0,
                           .lengthSec = rewarded ? config_.rewardedSeconds : config_.interstitialSeconds};
  ended_ = std::move(ended);
  Log::info(std::string("desktop adverts: network ") + std::to_string(network) + " plays " +
            (rewarded ? "a rewarded video" : "an interstitial"));
  return true;
}

void Device::closeAdvert() {
  if (!playing_) return;
  // Closing an interstitial is how it ends; closing a rewarded video skips it.
  finishPlaying(!playing_->rewarded);
}

void Device::finishPlaying(bool watched) {
  // The state is cleared before the callback because that may start the next advert through play;
  // clearing afterwards would wipe the new one.
  auto ended = std::move(ended_);
  ended_ = {};
  playing_.reset();
  if (ended) ended(watched);
}

void Device::after(double seconds, std::function<void()> action) {
  due_.push_back({now_ + seconds, std::move(action)});
}

void Device::update(double /*dtSec*/) {
  // Unscaled: an advert plays, and a load completes, while the game is paused.
  const double dt = EngineContext::current().time().unscaledDeltaTime();
  now_ += dt;
  // Due actions are moved out before any runs, since one may call after, and growing due_ would
  // invalidate the iterator. Those of one frame run in queue order, not by due time.
  std::vector<std::function<void()>> ready;
  for (auto it = due_.begin(); it != due_.end();) {
    // The slack absorbs rounding in the summed frame times: ten steps of 0.1 come to just under
    // 1.0, which would cost an extra frame.
    if (it->at <= now_ + 1e-9) {
      ready.push_back(std::move(it->action));
      it = due_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& action : ready) action();
  if (playing_) {
    playing_->elapsedSec += dt;
    // Half of a 5.0 second rewarded video is 2.5, so it ends there unwatched and pays nothing.
    if (behaviour(playing_->network) == AdBehaviour::playerSkips && playing_->elapsedSec >= playing_->lengthSec / 2) {
      Log::info("desktop adverts: the player closed the advert");
      finishPlaying(false);
    } else if (playing_->elapsedSec >= playing_->lengthSec - 1e-9) {
      finishPlaying(true);
    }
  }
  if (desktopToast_ && toast_.get() == desktopToast_) desktopToast_->advance(dt);
  if (auto* opener = dynamic_cast<DesktopUrlOpener*>(urls_.get())) opener->reap();
  if (notifications_) notifications_->poll();
}

void Device::shutdown() {
  // Waiting loads and the end callback are dropped uncalled, so an advert cut off here reports no
  // result.
  due_.clear();
  ended_ = {};
  playing_.reset();
}

}  // namespace tempest
