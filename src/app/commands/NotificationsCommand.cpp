/*
 * Prints the stored notification schedule as text, with times counted from a given moment. The
 * command entry checks its arguments, finds the data directory and picks the clock, then passes
 * the file path to the listing function, which touches nothing but that path and the two streams.
 * Listings go to the output stream and errors to the error stream.
 */
#include "app/commands/NotificationsCommand.h"

#include <ostream>
#include <string>

#include "app/Command.h"
#include "platform/device/Notifications.h"
#include "platform/storage/DataDirectory.h"

namespace tempest {

namespace {

// "in 3h 59m", "in 45s", or "due now" for a moment not after `now`.
std::string fromNow(Ticks due, Ticks now) {
  // Must come first: it keeps the subtraction below from running with a due time earlier than now.
  if (due <= now) return "due now";
  // Each unit is cut down, not rounded: 14,399 seconds become 239 minutes, which print as 3h 59m.
  const std::uint64_t seconds = (due - now) / kTicksPerSecond;
  if (seconds < 60) return "in " + std::to_string(seconds) + "s";
  const std::uint64_t minutes = seconds / 60;
  if (minutes < 60) return "in " + std::to_string(minutes) + "m";
  const std::uint64_t hours = minutes / 60;
  if (hours < 48) return "in " + std::to_string(hours) + "h " + std::to_string(minutes % 60) + "m";
  // Reached from 48 hours on, where the odd hours are dropped: 71 hours read "in 2 days".
  return "in " + std::to_string(hours / 24) + " days";
}

}  // namespace

int listNotifications(const std::filesystem::path& file, Ticks now, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  // A link is not followed, so one with a missing target still counts as present and goes on to
  // the reader.
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) {
    out << "no notifications pending\n";
    return 0;
  }
  std::string error;
  const auto schedule = readNotificationSchedule(file, error);
  if (!schedule) {
    err << "tempest: " << error << " (the game keeps it aside at its next start)\n";
    return 1;
  }
  if (schedule->empty()) {
    out << "no notifications pending\n";
    return 0;
  }
  out << schedule->size() << (schedule->size() == 1 ? " notification" : " notifications") << " pending:\n";
  for (const PendingNotification& n : *schedule)
    out << "  " << n.id << "  " << Clock::dateTimeTextOf(n.due) << " (" << fromNow(n.due, now) << ")  " << n.title
        << " - " << n.text << "\n";
  return 0;
}

namespace app {

int runNotifications(const Invocation& inv) {
  if (!inv.line.arguments.empty()) {
    inv.err << "tempest: notifications takes no arguments, not '" << inv.line.arguments.front()
            << "' (usage: tempest [--data-dir DIR] notifications)\n";
    return 2;
  }
  const auto folder = DataDirectory::resolveFromEnvironment(inv.line.dataDir);
  if (!folder) {
    inv.err << "tempest: " << folder.error() << "\n";
    return 1;
  }
  const Ticks now = inv.line.clock ? *inv.line.clock : makeSystemClock()->now();
  return listNotifications(folder.value() / kNotificationsFile, now, inv.out, inv.err);
}

}  // namespace app
}  // namespace tempest
