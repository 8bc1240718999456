// The black market screen's cycle: a merchant arrives every two hours, the screen
// counts down to the next arrival, a local notification says when he has arrived, and
// 2000 zeni refresh at once (a new two-hour period from now).
//
// The moment of the last refresh is kept under "LastRefresh" (decimal ticks of the
// local clock), so the cycle goes on across runs; "notifi_market" holds the id of the
// one pending arrival notification (the device's local notifications), replaced at
// every refresh.
//
// Time. Every reading is the engine's Clock. A stored moment later than now (the
// clock was set back) counts as now: the period starts again from now, so a clock
// set back never locks the market. A stored value that is not a moment is kept aside
// under "LastRefresh.unreadable.<ticks>" and a fresh period starts.
//
// Threads. While the screen is shown, the countdown text is recomputed once a second
// on a worker (CountdownText); the tick reads only the clock and the atomic moment
// of the last refresh. Everything else runs on the main thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/os/Clock.h"
#include "platform/time/CountdownText.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "shell/UIScreen.h"

namespace tempest {

class TimerBlackMarket : public ComponentOf<TimerBlackMarket, UIScreen> {
 public:
  static constexpr std::string_view kLastRefreshKey = "LastRefresh";
  static constexpr std::string_view kNotificationKey = "notifi_market";
  static constexpr const char* kNotificationTitle = "Hello!";
  static constexpr const char* kNotificationText = "Merchant has arrived!";
  static constexpr int kNotificationDelaySec = 7200;

  float msToWait = 7200000;          // one period, in milliseconds
  std::int32_t refreshPrice = 2000;  // zeni
  std::string strRemain;             // as last shown

  // Scene data.
  Ref<Text> txtTimeRefresh;
  Ref<Button> btnRefresh;
  Ref<Text> txtZeni;  // the balance the refresh is paid from

  TimerBlackMarket() = default;
  // A copy has the scene data and the period but no timer of its own yet.
  TimerBlackMarket(const TimerBlackMarket& other);

  void Start() override;
  void OnShown(const ScreenShown& shown) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { Stop(); }
  void Update() override;

  void RefreshClick();
  void PushNotification();
  void btnRefreshClick();
  bool IsRefresh() const;
  // Recomputes strRemain now (main thread).
  void UpdateRemaining();
  void ShowTimeRemaining();
  void Stop();

  Ticks lastRefresh() const { return lastRefresh_->load(); }
  // The countdown text for `msLeft` milliseconds: hours + "h " + two-digit minutes + "m ".
  static std::string RemainingText(double msLeft);

 private:
  Ticks now() const;
  void ShowZeni();
  void LoadLastRefresh();
  // Milliseconds since the last refresh; a moment later than now counts as now.
  static std::uint64_t ElapsedMs(Ticks last, Ticks now);

  // Shared with the worker's tick.
  std::shared_ptr<std::atomic<Ticks>> lastRefresh_ = std::make_shared<std::atomic<Ticks>>(0);
  std::unique_ptr<CountdownText> t;
  bool listening_ = false;
};

}  // namespace tempest
