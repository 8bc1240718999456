/*
 * Works out how much of the wait since the last free spin is left and keeps that as text for the
 * screens. Load or Reset sets the moment and the flag on the main thread; Start then runs a timer
 * whose tick takes the last published moment and rebuilds the text until the flag is set. The
 * owner must call Publish each frame, or the countdown stands still.
 */
#include "economy/FreeSpinTimer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/storage/KeyValueStore.h"
#include "platform/time/RepeatingTimer.h"
#include "profile/KeepAside.h"

namespace tempest {

namespace {
// The whole text must be one number: "12x" stops before the end and is rejected, as is a value too
// large for Ticks.
std::optional<Ticks> parseTicks(const std::string& text) {
  Ticks value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}
}  // namespace

FreeSpinTimer::FreeSpinTimer(const FreeSpinTimer& other)
    : lastFreeSpin(other.lastFreeSpin.load()),
      flag(other.flag.load()),
      msToWait(other.msToWait),
      format_(other.format_),
      now_(other.now_.load()) {}

FreeSpinTimer::~FreeSpinTimer() { Stop(); }

void FreeSpinTimer::Load(KeyValueStore* store, Ticks now) {
  Publish(now);
  lastFreeSpin = 0;
  if (store && store->hasKey(kKey)) {
    std::optional<std::string> text = store->getString(kKey);
    std::optional<Ticks> ticks = text ? parseTicks(*text) : std::nullopt;
    if (ticks) {
      lastFreeSpin = *ticks;
    } else if (KeepAside(*store, kKey)) {
      // Removed only once KeepAside has succeeded; otherwise the unreadable text stays in the
      // store.
      store->deleteKey(kKey);
      store->flush();
    }
  }
  if (lastFreeSpin.load() > now) {  // the clock went back: the wait starts again now
    lastFreeSpin = now;
    if (store && store->setString(kKey, std::to_string(now))) store->flush();
  }
  flag = IsFreeSpin(now);
}

void FreeSpinTimer::Reset(KeyValueStore* store, Ticks now) {
  Publish(now);
  lastFreeSpin = now;
  if (store && store->setString(kKey, std::to_string(now))) store->flush();
  // Cleared before UpdateRemaining, which returns at once while the flag is set and would leave
  // the old text.
  flag = false;
  UpdateRemaining(now);
}

double FreeSpinTimer::SecondsLeft(Ticks now) const {
  const Ticks last = lastFreeSpin.load();
  const std::uint64_t elapsed = last > now ? 0 : elapsedMilliseconds(last, now);
  return (msToWait - static_cast<double>(elapsed)) / 1000.0;
}

// Strictly below zero: at exactly 899000 ms elapsed, 0 s are left and the spin is not free yet.
bool FreeSpinTimer::IsFreeSpin(Ticks now) const { return SecondsLeft(now) < 0; }

std::string FreeSpinTimer::Text(double s) const {
  if (s < 0) s = 0;
  char out[64];
  if (format_ == Format::hoursMinutesSeconds) {
    const long h = static_cast<long>(s) / 3600;
    s -= static_cast<double>(h) * 3600;
    const long m = static_cast<long>(s) / 60;
    std::snprintf(out, sizeof out, "%02ld:%02ld:%02ld", h, m, std::lround(std::fmod(s, 60.0)));
  } else {
    const long m = static_cast<long>(s) / 60;
    std::snprintf(out, sizeof out, "%02ld:%02ld", m, std::lround(std::fmod(s, 60.0)));
  }
  return out;
}

void FreeSpinTimer::UpdateRemaining(Ticks now) {
  if (flag.load()) return;
  std::string text = Text(SecondsLeft(now));
  // The text is built before the lock is taken, so a reader waits only for the swap.
  std::lock_guard lock(textLock_);
  strRemain_.swap(text);
}

std::string FreeSpinTimer::remaining() const {
  std::lock_guard lock(textLock_);
  return strRemain_;
}

void FreeSpinTimer::Start(Ticks now, double periodSeconds) {
  Stop();
  // Published before the timer exists, so that its first tick does not compute from an older
  // moment.
  Publish(now);
  t_ = std::make_unique<RepeatingTimer>([this] { UpdateRemaining(now_.load()); }, periodSeconds);
  t_->start();
  UpdateRemaining(now);
}

void FreeSpinTimer::Stop() {
  if (t_) t_->stop();
  t_.reset();
}

bool FreeSpinTimer::running() const { return t_ && t_->running(); }

}  // namespace tempest
