/*
 * Changes the two currency balances without wrapping and turns the profile into JSON text and
 * back.
 */
#include "profile/UserInformation.h"

#include <algorithm>
#include <limits>

#include "platform/json/JsonRecord.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {
std::int32_t saturatingAdd(std::int32_t balance, std::int32_t amount) {
  // Two 32-bit values cannot overflow a 64-bit sum, which is clamped before narrowing: 2147483600
  // + 100 gives 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void UserInformation::UpdateZeni(std::int32_t value) {
  mZeni = saturatingAdd(mZeni, value);
  // This writes the profile held by UserManager, so a change made to a separate copy is not
  // stored.
  saveLiveProfile();
}

void UserInformation::UpdateDiamond(std::int32_t value) {
  mDiamond = saturatingAdd(mDiamond, value);
  saveLiveProfile();
}

std::string UserInformation::SaveToString() const { return writeJsonRecord(*this); }

std::optional<UserInformation> UserInformation::CreateFromJson(std::string_view text) {
  return readJsonRecord<UserInformation>(text);
}

}  // namespace tempest
