// Booster uses as a multiset of names: three entries "dame" are three uses of the
// damage booster. Names are the Booster_Items member names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tempest {

struct OwnedItem {
  std::vector<std::string> mList;

  // Appends one entry, then saves the profile.
  void AddNewItem(std::string_view id);
  // Removes the first entry equal to `id`; nothing if there is none. No save.
  void RemoveItem(std::string_view id);
  // Entries exactly equal to `id`.
  int CountItem(std::string_view id) const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("mList", self.mList);
  }
  friend bool operator==(const OwnedItem&, const OwnedItem&) = default;
};

}  // namespace tempest
