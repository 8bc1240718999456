// The cross-promotion list (the server's answer, or the cached "details.txt"): any
// bytes are a list or refused, and every entry kept has a name that is safe as a
// file name.
#include <string>

#include "FuzzTarget.h"
#include "services/CrossData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  CrossData list;
  std::string error;
  if (!ReadCrossList(fuzz::Text(data, size), list, error)) {
    FUZZ_CHECK(!error.empty());
    FUZZ_CHECK(list.data.empty());
    return 0;
  }
  for (const auto& entry : list.data) FUZZ_CHECK(isCacheableName(entry.name));
  return 0;
}
