// The saved profile (the JSON text under the store's "mUser" key): any bytes are a
// profile or refused; a profile read writes, reads back and writes again the same
// text, and shows as indented JSON.
#include <string>

#include "FuzzTarget.h"
#include "platform/json/JsonRecord.h"
#include "profile/UserInformation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  const std::string_view text = fuzz::Text(data, size);
  (void)prettyJson(text);
  const std::optional<UserInformation> profile = UserInformation::CreateFromJson(text);
  if (!profile) return 0;
  const std::string written = profile->SaveToString();
  const std::optional<UserInformation> back = UserInformation::CreateFromJson(written);
  FUZZ_CHECK(back);
  FUZZ_CHECK(back->SaveToString() == written);
  FUZZ_CHECK(prettyJson(written));
  return 0;
}
