// The desktop advertising backends (see DesktopAdverts.h).
#include "platform/device/DesktopAdverts.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace tempest {

namespace {

// Backs the three network interfaces with one Device: loads are timers queued through
// Device::after, and shows go through Device::play, which runs a single advert at a time across
// all three. Networks 1 and 3 keep flags and handlers in a shared state that queued callbacks hold
// weakly, so a callback that outlives its owner does nothing. They fix the behaviour when a load
// starts and use up the advert when it is shown; network 2 has one ready flag and asks for the
// behaviour at each check.
std::string amountText(double amount) {
  return std::to_string(static_cast<long long>(std::llround(amount)));
}

// --- network 1 ---

enum class UnitKind { rewarded, interstitial, banner };

struct UnitState {
  UnitKind kind;
  std::string unitId;
  std::vector<std::pair<int, AdUnitEvents>> subscribers;
  int nextSubscription = 1;
  bool loading = false;
  bool loaded = false;
  bool visible = false;  // banners

  // Calls `member` of every subscriber that has it; handlers may (un)subscribe.
  template <class Member, class... Args>
  void raise(Member member, const Args&... args) {
    // Looping over a copy keeps the iteration valid when a handler changes the list. A handler
    // removed during the event is still called this once; one added waits for the next event.
    const auto copy = subscribers;
    for (const auto& [id, events] : copy)
      if (events.*member) (events.*member)(args...);
  }
};

class DesktopUnit final : public AdUnit {
 public:
  DesktopUnit(Device& device, UnitKind kind, std::string unitId)
      : device_(device), state_(std::make_shared<UnitState>()) {
    state_->kind = kind;
    state_->unitId = std::move(unitId);
  }

  int subscribe(AdUnitEvents events) override {
    const int id = state_->nextSubscription++;
    state_->subscribers.emplace_back(id, std::move(events));
    return id;
  }
  void unsubscribe(int subscription) override {
    std::erase_if(state_->subscribers, [subscription](const auto& s) { return s.first == subscription; });
  }

  void load(const std::string& unitId) override {
    if (!unitId.empty()) state_->unitId = unitId;
    if (state_->loading || state_->loaded) return;
    state_->loading = true;
    // Captured with the timer, so a change of behaviour during the wait does not touch this load.
    const AdBehaviour b = device_.behaviour(1);
    // loading stays set, so this load remains under way for good and later calls return early.
    if (b == AdBehaviour::hasNone) return;
    std::weak_ptr<UnitState> weak = state_;
    device_.after(device_.config().loadSeconds, [weak, b] {
      auto s = weak.lock();
      if (!s) return;
      // Cleared before the events, so a failedToLoad handler can call load again at once.
      s->loading = false;
      if (b == AdBehaviour::failsToLoad) {
        s->raise(&AdUnitEvents::failedToLoad, std::string("No fill from the desktop network (fails-to-load)"));
        return;
      }
      s->loaded = true;
      s->raise(&AdUnitEvents::loaded);
    });
  }

  bool isLoaded() const override { return state_->loaded; }

  void show() override {
    // Holds the state through both events below, as the opening handler may destroy the unit.
    auto s = state_;
    if (!s->loaded) return;
    // A banner does not go through play and stays loaded, so it can be hidden and shown again
    // without a new load.
    if (s->kind == UnitKind::banner) {
      s->visible = true;
      return;
    }
    const bool rewarded = s->kind == UnitKind::rewarded;
    std::weak_ptr<UnitState> weak = s;
    const double amount = device_.config().rewardAmount;
    // A refusal means another advert is playing: the unit stays loaded and raises nothing, so the
    // show can be tried again. The callback runs later, from the device's update or closeAdvert,
    // hence after opening and started.
    if (!device_.play(1, rewarded, [weak, rewarded, amount](bool watched) {
          auto u = weak.lock();
          if (!u) return;
          if (watched && rewarded) u->raise(&AdUnitEvents::rewarded, std::string("coins"), amount);
          u->raise(&AdUnitEvents::closed);
        }))
      return;
    // Cleared before the events, so an opening handler can already load the next advert.
    s->loaded = false;
    s->raise(&AdUnitEvents::opening);
    if (rewarded) s->raise(&AdUnitEvents::started);
  }

  void hide() override { state_->visible = false; }

 private:
  Device& device_;
  std::shared_ptr<UnitState> state_;
};

class DesktopUnitNetwork final : public UnitAdNetwork {
 public:
  explicit DesktopUnitNetwork(Device& device) : device_(device), rewarded_(device, UnitKind::rewarded, {}) {}
  void initialize(const std::string& applicationId) override {
    Log::info("desktop adverts: network 1 initialized for '" + applicationId + "'");
  }
  AdUnit& rewardedVideo() override { return rewarded_; }
  std::unique_ptr<AdUnit> createInterstitial(const std::string& unitId) override {
    return std::make_unique<DesktopUnit>(device_, UnitKind::interstitial, unitId);
  }
  std::unique_ptr<AdUnit> createBanner(const std::string& unitId, BannerSize, BannerPosition) override {
    return std::make_unique<DesktopUnit>(device_, UnitKind::banner, unitId);
  }

 private:
  Device& device_;
  DesktopUnit rewarded_;
};

// --- network 2 ---

class DesktopPlacementNetwork final : public PlacementAdNetwork {
 public:
  explicit DesktopPlacementNetwork(Device& device) : device_(device) {}
  bool isInitialized() const override { return initialized_; }
  void initialize(const std::string& gameId) override {
    if (initialized_) return;
    initialized_ = true;
    Log::info("desktop adverts: network 2 initialized for '" + gameId + "'");
    // The timer shares ownership of the flag instead of capturing this, so it stays valid if the
    // network is replaced during the wait.
    auto ready = ready_;
    device_.after(device_.config().loadSeconds, [ready] { *ready = true; });
  }
  bool isReady(const std::string&) const override {
    // The placement name plays no part, and an advert of any network makes this false until it
    // ends.
    const AdBehaviour b = device_.behaviour(2);
    return *ready_ && (b == AdBehaviour::hasVideo || b == AdBehaviour::playerSkips) && !device_.playing();
  }
  void show(const std::string& placement, std::function<void(ShowResult)> result) override {
    // result is copied into the callback, so it is still there for the failed branch. Failed
    // arrives before show returns, finished or skipped only when the advert ends; closing an
    // interstitial counts as finished.
    if (!isReady(placement) || !device_.play(2, placement == "rewardedVideo", [result](bool watched) {
          if (result) result(watched ? ShowResult::finished : ShowResult::skipped);
        })) {
      if (result) result(ShowResult::failed);
    }
  }

 private:
  Device& device_;
  bool initialized_ = false;
  std::shared_ptr<bool> ready_ = std::make_shared<bool>(false);
};

// --- network 3 ---

struct TextState {
  std::function<void(const std::string&)> listener;
  bool rewardedLoading = false, rewardedReady = false;
  bool interLoading = false, interReady = false;
  void send(const std::string& event) {
    auto l = listener;  // the listener may replace itself
    if (l) l(event);
  }
};

class DesktopTextEventNetwork final : public TextEventAdNetwork {
 public:
  explicit DesktopTextEventNetwork(Device& device) : device_(device) {}
  void setSdkKey(const std::string& key) override { key_ = key; }
  void initialize() override { Log::info("desktop adverts: network 3 initialized"); }
  void loadRewardedInterstitial() override { load(true); }
  bool isRewardedInterstitialReady() const override { return state_->rewardedReady; }
  void showRewardedInterstitial() override { show(true); }
  void preloadInterstitial() override { load(false); }
  bool hasPreloadedInterstitial() const override { return state_->interReady; }
  void showInterstitial() override { show(false); }
  void setEventListener(std::function<void(const std::string&)> listener) override {
    state_->listener = std::move(listener);
  }

 private:
  void load(bool rewarded) {
    auto& loading = rewarded ? state_->rewardedLoading : state_->interLoading;
    const bool ready = rewarded ? state_->rewardedReady : state_->interReady;
    if (loading || ready) return;
    loading = true;
    const AdBehaviour b = device_.behaviour(3);
    if (b == AdBehaviour::hasNone) return;
    std::weak_ptr<TextState> weak = state_;
    device_.after(device_.config().loadSeconds, [weak, b, rewarded] {
      auto s = weak.lock();
      if (!s) return;
      (rewarded ? s->rewardedLoading : s->interLoading) = false;
      const bool ok = b != AdBehaviour::failsToLoad;
      (rewarded ? s->rewardedReady : s->interReady) = ok;
      s->send(rewarded ? (ok ? "LOADEDREWARDED" : "LOADFAILED") : (ok ? "LOADEDINTER" : "LOADFAILEDINTER"));
    });
  }
  void show(bool rewarded) {
    auto& ready = rewarded ? state_->rewardedReady : state_->interReady;
    if (!ready) return;
    std::weak_ptr<TextState> weak = state_;
    // The default 5.0 is sent as REWARDAPPROVEDINFO|5; llround goes to the nearest whole number,
    // halves away from zero, so 2.5 would be sent as 3.
    const std::string amount = amountText(device_.config().rewardAmount);
    if (!device_.play(3, rewarded, [weak, rewarded, amount](bool watched) {
          auto s = weak.lock();
          if (!s) return;
          if (rewarded && watched) s->send("REWARDAPPROVEDINFO|" + amount);
          s->send(rewarded ? "HIDDENREWARDED" : "HIDDENINTER");
        }))
      return;
    ready = false;
    state_->send(rewarded ? "DISPLAYEDREWARDED" : "DISPLAYEDINTER");
  }

  Device& device_;
  std::string key_;
  std::shared_ptr<TextState> state_ = std::make_shared<TextState>();
};

}  // namespace

// Device calls this from its own constructor, so the backends only store the reference at this
// point. The device must outlive them, since later calls reach settings, timers and playback
// through it.
std::unique_ptr<UnitAdNetwork> makeDesktopUnitNetwork(Device& device) {
  return std::make_unique<DesktopUnitNetwork>(device);
}
std::unique_ptr<PlacementAdNetwork> makeDesktopPlacementNetwork(Device& device) {
  return std::make_unique<DesktopPlacementNetwork>(device);
}
std::unique_ptr<TextEventAdNetwork> makeDesktopTextEventNetwork(Device& device) {
  return std::make_unique<DesktopTextEventNetwork>(device);
}

}  // namespace tempest
