/*
 * Ownership is an exact-name search of one list, consulted before each append so that no fighter
 * is added twice.
 */
#include "profile/OwnedHero.h"

#include <algorithm>

#include "profile/UserManager.h"

namespace tempest {

void OwnedHero::AddNewCharacter(std::string_view id) {
  if (!CheckIsOwned(id)) mList.emplace_back(id);
  saveLiveProfile();
}

bool OwnedHero::CheckIsOwned(std::string_view id) const {
  return std::find(mList.begin(), mList.end(), id) != mList.end();
}

}  // namespace tempest
