// The replay file reader: any bytes are refused with a reason or read; a replay it
// reads writes out and reads back the same.
#include <string>

#include "FuzzTarget.h"
#include "app/harness/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  std::string error;
  const std::optional<Replay> replay = ReplayFromJson(fuzz::Text(data, size), error);
  FUZZ_CHECK(replay || !error.empty());
  if (!replay) return 0;
  const std::string written = ReplayToJson(*replay);
  const std::optional<Replay> back = ReplayFromJson(written, error);
  FUZZ_CHECK(back);
  FUZZ_CHECK(ReplayToJson(*back) == written);
  return 0;
}
