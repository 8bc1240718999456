// The notification schedule file (notifications.json in the data directory): any
// bytes are a schedule or refused with a reason, and a schedule read writes back as
// a text that reads the same.
#include <string>

#include "FuzzTarget.h"
#include "platform/device/Notifications.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  std::string error;
  const auto schedule = parseNotificationSchedule(fuzz::Text(data, size), "notifications.json", error);
  if (!schedule) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  std::string again;
  const auto back = parseNotificationSchedule(notificationScheduleText(*schedule), "again", again);
  FUZZ_CHECK(back && *back == *schedule);
  return 0;
}
