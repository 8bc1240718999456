// The fighters the player owns, by member name, in the order they were gained.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tempest {

struct OwnedHero {
  std::string characterSelectedID = "tarvo";  // saved, never read
  std::vector<std::string> mList = {"tarvo"};  // no name twice

  // Appends `id` unless it is owned already; saves the profile either way.
  void AddNewCharacter(std::string_view id);
  // Exact, case-sensitive.
  bool CheckIsOwned(std::string_view id) const;

  template <class Self, class Visit>
  static void fields(Self& self, Visit&& visit) {
    visit("characterSelectedID", self.characterSelectedID);
    visit("mList", self.mList);
  }
  friend bool operator==(const OwnedHero&, const OwnedHero&) = default;
};

}  // namespace tempest
