// The phone's local notifications: a message the system shows at a later moment,
// even when the game is not running (the come-back reminder, the black market's
// arrival). Reached through the device system: Device::get().notifications().
//
// A notification is known by its id; scheduling an id that is pending replaces it.
// Moments are the local clock's ticks (os/Clock.h): a notification scheduled with a
// delay is due at now + delay, so a tester's clock (--clock) moves it too.
//
// The desktop backend (DesktopNotifications) keeps the schedule in a small JSON file
// of the data directory, written through the safe writer (a temporary file renamed
// over the old one), so it lasts from one run to the next. While the game runs, each
// frame shows what has come due and removes it: in a window through the desktop's
// notification service (`notify-send`, started with posix_spawnp and an argument
// list, never a shell) when it is on PATH, else as a log line; headless it is only
// recorded (shown()) and logged. A schedule file that cannot be read is kept aside
// under "notifications.json.unreadable-TICKS" with a warning, and the game starts
// with an empty schedule. docs/android.md describes the phone's backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Clock.h"

namespace tempest {

struct PendingNotification {
  std::int32_t id = 0;
  Ticks due = 0;  // the local moment it is shown
  std::string title;
  std::string text;
  bool operator==(const PendingNotification&) const = default;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  // Shows `title` and `text` `delaySeconds` from now (0 or less: at the next check);
  // replaces a pending notification of the same id.
  virtual void schedule(std::int32_t id, double delaySeconds, std::string_view title, std::string_view text) = 0;
  // Removes the pending notification `id`; nothing when there is none.
  virtual void cancel(std::int32_t id) = 0;
  // What is pending, soonest first (ties by id).
  virtual std::vector<PendingNotification> pending() const = 0;
  // Called by the device system every frame: shows what is due (a backend that the
  // operating system runs needs nothing here).
  virtual void poll() {}
};

// How the desktop backend shows a notification that has come due.
enum class NotificationDisplay {
  record,      // headless: recorded and logged
  log,         // a window without a notification service: a log line
  notifySend,  // a window: the desktop's service through `notify-send`
};

struct DesktopNotificationsOptions {
  std::filesystem::path file;    // the schedule file; empty: kept in memory only
  std::function<Ticks()> now;    // the local clock; the system's when empty
  NotificationDisplay display = NotificationDisplay::record;
  std::string program = "notify-send";
};

// The schedule file's name in the data directory.
inline constexpr std::string_view kNotificationsFile = "notifications.json";

// A schedule file as written: its notifications, or nothing with `error` saying why
// ("... is not valid JSON", "... notification 2 has no id").
std::optional<std::vector<PendingNotification>> readNotificationSchedule(const std::filesystem::path& file,
                                                                         std::string& error);
// The same for the file's text; `source` names it in the error.
std::optional<std::vector<PendingNotification>> parseNotificationSchedule(std::string_view json,
                                                                          const std::string& source,
                                                                          std::string& error);
// The text of a schedule file holding `list` (what parseNotificationSchedule reads).
std::string notificationScheduleText(const std::vector<PendingNotification>& list);

class DesktopNotifications final : public Notifications {
 public:
  explicit DesktopNotifications(DesktopNotificationsOptions options);
  ~DesktopNotifications() override;

  void schedule(std::int32_t id, double delaySeconds, std::string_view title, std::string_view text) override;
  void cancel(std::int32_t id) override;
  std::vector<PendingNotification> pending() const override;
  void poll() override;

  // The notifications shown (or recorded) in this run, in order.
  const std::vector<PendingNotification>& shown() const { return shown_; }
  // Where an unreadable schedule file was put aside at start; empty when none was.
  const std::filesystem::path& keptAside() const { return keptAside_; }

 private:
  Ticks now() const;
  void save();
  void show(const PendingNotification& n);

  DesktopNotificationsOptions options_;
  std::vector<PendingNotification> pending_;
  std::vector<PendingNotification> shown_;
  std::filesystem::path keptAside_;
  bool keepFile_ = false;  // an unreadable file could not be put aside: never written over
  std::vector<int> children_;
};

}  // namespace tempest
