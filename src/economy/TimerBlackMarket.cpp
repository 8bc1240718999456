/*
 * Runs a repeating period measured from one stored moment, and turns what is left of it into the
 * text on screen. Start loads the moment, Update starts the next period once this one has run out,
 * and a confirmed press of btnRefresh pays to start it early. A restart is a pair of calls:
 * RefreshClick moves and saves the moment, then PushNotification replaces the pending
 * notification. The moment sits in a shared atomic, so a running countdown follows a restart
 * without being rebuilt.
 */
#include "economy/TimerBlackMarket.h"

#include <charconv>
#include <limits>

#include "modes/ScreenCover.h"
#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/Notifications.h"
#include "platform/log/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"

namespace tempest {

namespace {

// Null when no engine exists; callers then go on with the moment in memory and save nothing.
KeyValueStore* settings() { return Engine::exists() ? Engine::current().store() : nullptr; }

// The market is tested after the wait, because it may be gone by the end of the frame.
Routine StartTimerAtEndOfFrame(Ref<TimerBlackMarket> market) {
  co_await WaitForEndOfFrame();
  if (market) market->ShowTimeRemaining();
}

}  // namespace

// The copy gets its own atomic holding the same moment, so a refresh of one market does not move
// the other's. listening_ stays false, which lets the copy's Start attach its own listener.
TimerBlackMarket::TimerBlackMarket(const TimerBlackMarket& other)
    : ComponentOf(other),
      msToWait(other.msToWait),
      refreshPrice(other.refreshPrice),
      strRemain(other.strRemain),
      txtTimeRefresh(other.txtTimeRefresh),
      btnRefresh(other.btnRefresh),
      txtZeni(other.txtZeni),
      lastRefresh_(std::make_shared<std::atomic<Ticks>>(other.lastRefresh_->load())) {}

Ticks TimerBlackMarket::now() const { return Engine::current().clock().now(); }

// The result is unsigned, so a moment after now has to give 0 here instead of a negative
// difference.
std::uint64_t TimerBlackMarket::ElapsedMs(Ticks last, Ticks now) {
  return last > now ? 0 : elapsedMilliseconds(last, now);
}

// Seconds are cut off, not rounded: 3900000 ms is 3900 s, which gives h = 1, m = 300 / 60 = 5 and
// the text "1h 05m ".
std::string TimerBlackMarket::RemainingText(double msLeft) {
  double s = msLeft / 1000.0;
  // The negated test also catches NaN, which must not reach the integer casts below.
  if (!(s > 0)) s = 0;  // an expired period reads 0h 00m until the refresh
  const long long h = static_cast<long long>(s) / 3600;
  const long long m = static_cast<long long>(s - static_cast<double>(h) * 3600.0) / 60;
  std::string out = std::to_string(h) + "h ";
  if (m < 10) out += '0';
  return out + std::to_string(m) + "m ";
}

void TimerBlackMarket::Start() {
  // listening_ keeps a repeated Start from adding a second listener, which would handle one press
  // twice.
  if (btnRefresh && !listening_) {
    listening_ = true;
    btnRefresh->clickSound = [] {
      if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
    };
    const Ref<TimerBlackMarket> self(this);
    btnRefresh->onClick.addListener([self] {
      if (self) self->btnRefreshClick();
    });
  }
  LoadLastRefresh();
}

// Ends with a valid moment in lastRefresh_ in each case: the stored one, or now when the key is
// missing or its text cannot be read.
void TimerBlackMarket::LoadLastRefresh() {
  KeyValueStore* kv = settings();
  if (!kv || !kv->hasKey(kLastRefreshKey)) {
    RefreshClick();  // the first visit starts the first period
    PushNotification();
    return;
  }
  const std::optional<std::string> text = kv->getString(kLastRefreshKey);
  Ticks value = 0;
  const auto parsed = text ? std::from_chars(text->data(), text->data() + text->size(), value)
                           : std::from_chars_result{nullptr, std::errc::invalid_argument};
  // The number must use up the whole text: "12x" parses as 12, but the parse stops before the x,
  // so the value is refused.
  if (text && parsed.ec == std::errc() && parsed.ptr == text->data() + text->size() && !text->empty()) {
    lastRefresh_->store(value);
    UpdateRemaining();
    return;
  }
  // The copy has to be made before RefreshClick, which overwrites the key. The ticks in the name
  // keep copies from different moments apart.
  const std::string aside = std::string(kLastRefreshKey) + ".unreadable." + std::to_string(now());
  if (kv->copyKey(kLastRefreshKey, aside) && kv->flush())
    Log::warning("TimerBlackMarket: \"LastRefresh\" is not a moment; it is kept under \"" + aside +
                 "\" and a new period starts");
  else
    Log::error("TimerBlackMarket: \"LastRefresh\" is not a moment and could not be kept aside; a new period starts");
  RefreshClick();
  PushNotification();
}

// The comparison is strict: with a period of 7200000 ms, exactly 7200000 ms elapsed is not yet a
// refresh, 7200001 ms is.
bool TimerBlackMarket::IsRefresh() const {
  const double left = static_cast<double>(msToWait) - static_cast<double>(ElapsedMs(lastRefresh(), now()));
  return left / 1000.0 < 0;
}

// The moment in memory moves first, so the new period runs even if saving fails; the failure is
// only logged.
void TimerBlackMarket::RefreshClick() {
  const Ticks moment = now();
  lastRefresh_->store(moment);
  if (KeyValueStore* kv = settings()) {
    if (!kv->setString(kLastRefreshKey, std::to_string(moment)) || !kv->flush())
      Log::error("TimerBlackMarket: the moment of the refresh could not be saved");
  }
  UpdateRemaining();
}

void TimerBlackMarket::PushNotification() {
  if (!Engine::exists()) return;
  Notifications& notifications = Device::get().notifications();
  KeyValueStore* kv = settings();
  // The old id must be read and cancelled before the new one is saved over it, or the earlier
  // notification could no longer be found.
  if (kv)
    if (std::optional<std::int64_t> old = kv->getInt(kNotificationKey)) notifications.cancel(static_cast<std::int32_t>(*old));
  const std::int32_t id = Engine::current().random().range(0, std::numeric_limits<std::int32_t>::max());
  notifications.schedule(id, kNotificationDelaySec, kNotificationTitle, kNotificationText);
  if (kv && (!kv->setInt(kNotificationKey, id) || !kv->flush()))
    Log::error("TimerBlackMarket: the arrival notification's id could not be saved");
}

void TimerBlackMarket::UpdateRemaining() {
  strRemain = RemainingText(static_cast<double>(msToWait) - static_cast<double>(ElapsedMs(lastRefresh(), now())));
}

void TimerBlackMarket::OnEnable() {
  const Ref<TimerBlackMarket> self(this);
  startCoroutine(StartTimerAtEndOfFrame(self));
}

void TimerBlackMarket::OnDisable() { Stop(); }

void TimerBlackMarket::OnShown(const ScreenShown& /*shown*/) {
  CoverScreensBelow(gameObject());
  ShowZeni();
}

void TimerBlackMarket::ShowZeni() {
  const UserManager* users = sUserManager();
  if (txtZeni && users) txtZeni->text = std::to_string(users->profiles.mZeni);
}

// Any earlier countdown is stopped first, so a market holds at most one. The final UpdateRemaining
// fills strRemain at once, without waiting for a tick.
void TimerBlackMarket::ShowTimeRemaining() {
  Stop();
  // The tick reads the clock and the moment only: both safe from the worker.
  const Clock* clock = &Engine::current().clock();
  // The tick shares ownership of the atomic and copies the period instead of capturing this, so it
  // never touches the component. A later change of msToWait reaches the text only at the next
  // ShowTimeRemaining.
  auto last = lastRefresh_;
  const double period = msToWait;
  t = std::make_unique<CountdownText>([clock, last, period] {
    return RemainingText(period - static_cast<double>(ElapsedMs(last->load(), clock->now())));
  });
  t->start();
  UpdateRemaining();
}

void TimerBlackMarket::Stop() {
  if (t) t->stop();
  t.reset();
}

void TimerBlackMarket::Update() {
  // This must be handled before IsRefresh: ElapsedMs counts a future moment as 0, so the period
  // would not run down until the clock had caught up.
  if (lastRefresh() > now()) {
    Log::info("TimerBlackMarket: the last refresh lies after now (the clock was set back); the period starts now");
    RefreshClick();
    PushNotification();
  }
  if (t) strRemain = t->text();
  if (txtTimeRefresh) txtTimeRefresh->text = strRemain;
  if (IsRefresh()) {
    RefreshClick();
    PushNotification();
    if (t) t->refresh();
  }
}

void TimerBlackMarket::btnRefreshClick() {
  UserManager* users = sUserManager();
  DialogueManager* dialogs = sDialogueManager();
  if (!users || !dialogs) return;
  // A balance equal to the price is enough: with a price of 2000, 2000 zeni pass and 1999 get the
  // warning.
  if (users->profiles.mZeni < refreshPrice) {
    dialogs->ShowDialogue(DialogueID::dialogue_confirm, DescriptionInfo("WARNING", "Not enough money to refresh now!"));
    return;
  }
  dialogs->ShowDialogue(DialogueID::dialogue_yes_no, DescriptionInfo("CONFIRM TO REFRESH", "Do you want to refresh now?"));
  const Ref<TimerBlackMarket> self(this);
  dialogs->CallBack([self] {
    // The answer comes later than the press, so the managers, the market and the balance are all
    // looked at again. The dialogue is hidden before those tests, so it closes even when nothing
    // is paid.
    DialogueManager* d = sDialogueManager();
    UserManager* u = sUserManager();
    if (d) d->HideDialogue();
    if (!self || !u) return;
    if (u->profiles.mZeni < self->refreshPrice) return;  // spent elsewhere since the question
    {
      // The price, the new moment and the new notification id: one commit.
      StoreBatch batch(settings());
      u->profiles.UpdateZeni(-self->refreshPrice);
      self->RefreshClick();
      self->PushNotification();
    }
    if (self->t) self->t->refresh();
    self->ShowZeni();
  });
}

}  // namespace tempest
