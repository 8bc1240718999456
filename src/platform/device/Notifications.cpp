// The desktop backend of local notifications (see Notifications.h).
#include "platform/device/Notifications.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/os/Launch.h"
#include "platform/storage/FileRead.h"
#include "platform/storage/FileWriter.h"

namespace tempest {

namespace {

// A schedule holds a few entries; anything bigger is not one of ours.
constexpr std::size_t kMaxScheduleBytes = 1u << 20;

// Ties on the due moment fall back to the id, so the order is the same from run to run. poll()
// reads the front element as the soonest, which holds only while the list is sorted this way.
void sortSoonestFirst(std::vector<PendingNotification>& list) {
  std::sort(list.begin(), list.end(), [](const PendingNotification& a, const PendingNotification& b) {
    return a.due != b.due ? a.due < b.due : a.id < b.id;
  });
}

}  // namespace

// The due moment is written as decimal text because the parser accepts nothing else there: a bare
// number would make the whole file unreadable at the next start.
std::string notificationScheduleText(const std::vector<PendingNotification>& list) {
  OrderedJson entries = OrderedJson::array();
  for (const PendingNotification& n : list)
    entries.push_back({{"id", n.id}, {"due", std::to_string(n.due)}, {"title", n.title}, {"text", n.text}});
  OrderedJson root;
  root["notifications"] = std::move(entries);
  return root.dump(2) + "\n";
}

namespace {

// The whole text must be one number in range. "12x" stops the conversion before its end, an empty
// text and an overflowing value fail too, and std::from_chars takes neither leading spaces nor a
// plus sign.
std::optional<Ticks> ticksOfText(const std::string& text) {
  Ticks v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::vector<PendingNotification>> readNotificationSchedule(const std::filesystem::path& file,
                                                                         std::string& error) {
  std::string why;
  const std::optional<std::string> bytes = readRegularFile(file, kMaxScheduleBytes, why);
  if (!bytes) {
    error = "cannot read " + file.string() + ": " + why;
    return std::nullopt;
  }
  return parseNotificationSchedule(*bytes, file.string(), error);
}

// One bad entry rejects the whole list, so a caller gets either everything or nothing. `error`
// must be empty on entry, because the loop tests it to see whether the current entry failed.
std::optional<std::vector<PendingNotification>> parseNotificationSchedule(std::string_view json,
                                                                          const std::string& source,
                                                                          std::string& error) {
  std::string why;
  const std::optional<Json> root = parseJson(json, why);
  if (!root) {
    error = source + " is not valid JSON (" + why + ")";
    return std::nullopt;
  }
  const Json* entries = jsonMember(*root, "notifications");
  if (!entries || !entries->is_array()) {
    error = source + " holds no list of notifications";
    return std::nullopt;
  }
  std::vector<PendingNotification> list;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const Json& e = (*entries)[i];
    // Entries are counted from 1 in messages: index 0 is reported as "notification 1".
    const std::string which = source + ": notification " + std::to_string(i + 1);
    const Json* id = jsonMember(e, "id");
    const Json* due = jsonMember(e, "due");
    const Json* title = jsonMember(e, "title");
    const Json* text = jsonMember(e, "text");
    const auto idValue = id ? jsonInteger<std::int32_t>(*id) : std::nullopt;
    const auto dueValue = due && jsonText(*due) ? ticksOfText(*jsonText(*due)) : std::nullopt;
    if (!idValue) error = which + " has no id (a 32-bit whole number)";
    else if (!dueValue) error = which + " has no due moment (decimal ticks as text)";
    else if (!title || !jsonText(*title) || !text || !jsonText(*text)) error = which + " has no title and text";
    if (!error.empty()) return std::nullopt;
    list.push_back({*idValue, *dueValue, *jsonText(*title), *jsonText(*text)});
  }
  // The order in the file is not relied on; the list is put into the order that poll() needs.
  sortSoonestFirst(list);
  return list;
}

// Ends in one of three states: no file, or a readable one, gives normal saving; an unreadable file
// that was renamed gives an empty schedule with normal saving; one that could not be renamed gives
// an empty schedule with saving turned off.
DesktopNotifications::DesktopNotifications(DesktopNotificationsOptions options) : options_(std::move(options)) {
  if (!options_.now) {
    // std::function needs a copyable target, so the lambda holds the clock through a shared
    // pointer, which also keeps it alive as long as options_.now.
    auto system = std::shared_ptr<Clock>(makeSystemClock());
    options_.now = [system] { return system->now(); };
  }
  const std::filesystem::path& file = options_.file;
  std::error_code ec;
  // symlink_status does not follow links, so a link with a missing target counts as present and
  // goes on to the read below. A status that cannot be determined does so as well.
  if (file.empty() || std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found)
    return;
  std::string error;
  if (auto read = readNotificationSchedule(file, error)) {
    pending_ = std::move(*read);
    return;
  }
  // Kept aside, never lost: the file is renamed and the game starts with no schedule.
  std::filesystem::path aside = file;
  aside += ".unreadable-" + std::to_string(now());
  // A rename can replace an existing file, so a free name is looked for first. At tick 500 the
  // tries are ".unreadable-500", then ".unreadable-500.1", then ".unreadable-500.2".
  for (int n = 1; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n) {
    aside = file;
    aside += ".unreadable-" + std::to_string(now()) + "." + std::to_string(n);
  }
  std::filesystem::rename(file, aside, ec);
  if (!ec) {
    keptAside_ = aside;
    Log::warning("notifications: " + error + "; it is kept as " + aside.string() + " and the schedule starts empty");
  } else {
    // Nothing resets this flag, so save() returns early for the rest of this object's life and the
    // file on disk stays as it was.
    keepFile_ = true;
    Log::error("notifications: " + error + "; it could not be kept aside (" + ec.message() +
               "), so the schedule starts empty and is not saved over it in this run");
  }
}

DesktopNotifications::~DesktopNotifications() { reapPrograms(children_); }

Ticks DesktopNotifications::now() const { return options_.now(); }

void DesktopNotifications::schedule(std::int32_t id, double delaySeconds, std::string_view title,
                                    std::string_view text) {
  std::erase_if(pending_, [id](const PendingNotification& n) { return n.id == id; });
  // A negative, infinite or NaN delay becomes 0, which makes the notification due at once and
  // shown by the next poll().
  const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
  const Ticks due = shiftTicks(now(), ticksOfSeconds(delay));
  pending_.push_back({id, due, std::string(title), std::string(text)});
  // Sorting comes before save() so that the file has the same order as the list in memory.
  sortSoonestFirst(pending_);
  Log::info("notification " + std::to_string(id) + " scheduled for " + Clock::dateTimeTextOf(due));
  save();
}

void DesktopNotifications::cancel(std::int32_t id) {
  // An unknown id returns here, which spares a log line and a rewrite of the file.
  if (std::erase_if(pending_, [id](const PendingNotification& n) { return n.id == id; }) == 0) return;
  Log::info("notification " + std::to_string(id) + " cancelled");
  save();
}

std::vector<PendingNotification> DesktopNotifications::pending() const { return pending_; }

void DesktopNotifications::poll() {
  reapPrograms(children_);
  // The front is the soonest, so when it is not due nothing behind it is either, and a quiet frame
  // costs one comparison.
  if (pending_.empty() || pending_.front().due > now()) return;
  // One moment decides for the whole batch. With at = 100, entries due at 40 and 100 are taken and
  // one due at 130 stays.
  const Ticks at = now();
  std::vector<PendingNotification> due;
  std::erase_if(pending_, [&](const PendingNotification& n) {
    if (n.due > at) return false;
    due.push_back(n);
    return true;
  });
  // Saved before anything is shown: if the game stops while showing, the next run does not repeat
  // these notifications.
  save();
  for (const PendingNotification& n : due) show(n);
}

void DesktopNotifications::show(const PendingNotification& n) {
  // Recorded before the display is chosen, so shown() also holds notifications whose program could
  // not be started.
  shown_.push_back(n);
  const std::string line = "notification " + std::to_string(n.id) + ": " + n.title + " - " + n.text;
  if (options_.display == NotificationDisplay::notifySend) {
    std::string error;
    // "--" ends the options, so a title starting with '-' is shown as it is.
    const int pid = launchProgram(options_.program, {"--app-name=Tempest Duel", "--", n.title, n.text}, error);
    if (pid >= 0) {
      // The pid is kept for reapPrograms(), which poll() and the destructor call. A negative pid
      // means no child was started, and the text goes to the log instead.
      children_.push_back(pid);
      return;
    }
    Log::info(line + " (" + options_.program + " could not be started: " + error + ")");
    return;
  }
  Log::info(line);
}

void DesktopNotifications::save() {
  if (options_.file.empty() || keepFile_) return;
  // The full list is written each time. A failure leaves pending_ untouched, and the next change
  // or due notification writes it again.
  const StorageStatus written = writeFileReplacing(options_.file, notificationScheduleText(pending_), "the notification schedule");
  if (!written) Log::warning("notifications: " + written.error());
}

}  // namespace tempest
