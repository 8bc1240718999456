/*
 * Treats booster uses as repeated names in one list, so owning more means more entries.
 */
#include "profile/OwnedItem.h"

#include <algorithm>

#include "profile/UserManager.h"

namespace tempest {

void OwnedItem::AddNewItem(std::string_view id) {
  mList.emplace_back(id);
  saveLiveProfile();
}

void OwnedItem::RemoveItem(std::string_view id) {
  auto it = std::find(mList.begin(), mList.end(), id);
  // One entry goes per call: removing ki from ki, dame, ki leaves dame, ki.
  if (it != mList.end()) mList.erase(it);
}

int OwnedItem::CountItem(std::string_view id) const {
  return static_cast<int>(std::count(mList.begin(), mList.end(), id));
}

}  // namespace tempest
