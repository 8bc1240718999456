// The three advertising networks the game uses side by side, each as the shape of
// its SDK: network 1 loads advert units ahead of time and raises events, network 2
// shows named placements and reports a result to a callback, network 3 is driven by
// text events. Desktop backends (DesktopAdverts.h) play adverts drawn by the game;
// the Android bridges are described in docs/android.md.
//
// Every callback and event of these interfaces runs on the engine's main thread,
// during a frame (the Android bridges queue what the SDKs raise on their own threads
// and hand it over at the next frame). A callback may call back into its network.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tempest {

// --- network 1: units loaded ahead, with events ---

struct AdUnitEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;  // rewarded videos only
  std::function<void(const std::string& type, double amount)> rewarded;  // rewarded videos only
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

enum class BannerPosition { top, bottom };
enum class BannerSize { standard, smart };

class AdUnit {
 public:
  virtual ~AdUnit() = default;
  // Adds handlers for the unit's events (several subscribers may share a unit, as
  // the one rewarded-video handle is shared); the number unsubscribes them.
  virtual int subscribe(AdUnitEvents events) = 0;
  virtual void unsubscribe(int subscription) = 0;
  // Starts loading for `unitId` (the unit the handle was made for when empty).
  virtual void load(const std::string& unitId = {}) = 0;
  virtual bool isLoaded() const = 0;
  // Shows a loaded unit; nothing when none is loaded. A shown unit must be loaded
  // again before its next show.
  virtual void show() = 0;
  // Banners.
  virtual void hide() {}
};

class UnitAdNetwork {
 public:
  virtual ~UnitAdNetwork() = default;
  virtual void initialize(const std::string& applicationId) = 0;
  // The one rewarded-video handle of the process (of the engine, here).
  virtual AdUnit& rewardedVideo() = 0;
  virtual std::unique_ptr<AdUnit> createInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<AdUnit> createBanner(const std::string& unitId, BannerSize size,
                                               BannerPosition position) = 0;
};

// --- network 2: named placements with a result callback ---

enum class ShowResult { failed, skipped, finished };
std::string_view showResultName(ShowResult result);

class PlacementAdNetwork {
 public:
  virtual ~PlacementAdNetwork() = default;
  virtual bool isInitialized() const = 0;
  virtual void initialize(const std::string& gameId) = 0;
  // The empty placement is the network's default one (interstitials).
  virtual bool isReady(const std::string& placement = {}) const = 0;
  // `result` is called once, when the advert ends or at once with failed when the
  // placement is not ready.
  virtual void show(const std::string& placement = {}, std::function<void(ShowResult)> result = {}) = 0;
};

// --- network 3: text events ---

class TextEventAdNetwork {
 public:
  virtual ~TextEventAdNetwork() = default;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initialize() = 0;
  virtual void loadRewardedInterstitial() = 0;
  virtual bool isRewardedInterstitialReady() const = 0;
  virtual void showRewardedInterstitial() = 0;
  virtual void preloadInterstitial() = 0;
  virtual bool hasPreloadedInterstitial() const = 0;
  virtual void showInterstitial() = 0;
  // Where the event texts go ("REWARDAPPROVEDINFO|5", "LOADFAILED", "LOADEDINTER", ...).
  // On the phone the SDK sends them to a named scene object; here, to one listener.
  virtual void setEventListener(std::function<void(const std::string& event)> listener) = 0;
};

// How a desktop backend behaves, per network: a setting, so a tester (and the tests)
// can drive every branch of the order in which the networks are tried.
enum class AdBehaviour {
  hasVideo,     // loads succeed; shown adverts play to the end
  hasNone,      // loads never complete: nothing is ever ready, no event
  failsToLoad,  // every load fails with a message
  playerSkips,  // loads succeed; the player closes each advert half-way
};
// "has-video", "has-none", "fails-to-load", "player-skips"; nothing for other text.
std::optional<AdBehaviour> parseAdBehaviour(std::string_view text);
std::string_view adBehaviourName(AdBehaviour behaviour);

}  // namespace tempest
