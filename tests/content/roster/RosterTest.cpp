/*
 * Walks the roster once, checking each entry's id, name length and uniqueness and its lookup by
 * id, then looks up an id outside it.
 */
#include "content/roster/Roster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tempest {
namespace {

TEST(Roster, EveryFighterHasItsOwnDisplayName) {
  std::set<std::string_view> names;
  int n = 0;
  for (const RosterEntry& e : Roster()) {
    // The ids must run 1, 2, 3 and on without a gap.
    EXPECT_EQ(toInt(e.id), ++n) << "in id order";
    EXPECT_FALSE(e.displayName.empty());
    EXPECT_LE(e.displayName.size(), 20u) << e.displayName << ": fits the HUD's name line";
    EXPECT_TRUE(names.insert(e.displayName).second) << e.displayName << " twice";
    EXPECT_EQ(FighterDisplayName(e.id), e.displayName);
  }
  EXPECT_EQ(FighterDisplayName(CharacterIDs::randomchar), "randomchar") << "outside the roster: the member name";
}

}  // namespace
}  // namespace tempest
