// The draws of fighter selection: the survival order and the tournament's semifinal.
#include <gtest/gtest.h>

#include <set>

#include "common/EngineFixture.h"
#include "modes/SelectFighter.h"
#include "profile/UserManager.h"

namespace tempest {
namespace {

// Runs the two draws of SelectFighter on a known pool of 15 names. Each test fills random_Id_List,
// calls a draw, then checks both the drawn list and what is left in the pool. The survival draw
// leaves its result in SelectFighter itself, while the tournament draw writes to the profile held
// by UserManager, so both components live on one object.
class SelectFighterDraws : public testing::EngineTest {
 protected:
  SelectFighterDraws() {
    GameObject& o = scene().createObject("Services");
    users = &o.addComponent<UserManager>();
    select = &o.addComponent<SelectFighter>();
    engine().step();
    for (int id = 1; id <= 15; ++id) pool.emplace_back(enumName(static_cast<CharacterIDs>(id)));
  }
  UserManager* users = nullptr;
  SelectFighter* select = nullptr;
  std::vector<std::string> pool;
};

TEST_F(SelectFighterDraws, TheSurvivalOrderHoldsThePoolOnceEachAndEmptiesIt) {
  std::set<std::vector<std::string>> orders;
  for (int run = 0; run < 3; ++run) {
    select->random_Id_List = pool;
    // Leaves 14 of the 15 names, which is where the expected size comes from.
    std::erase(select->random_Id_List, "gorm");
    select->RandomListSurvival();
    EXPECT_TRUE(select->random_Id_List.empty());
    ASSERT_EQ(select->random_List_Survival.size(), 14u);
    // A set drops repeats, so 14 entries that still give 14 in the set are all different.
    EXPECT_EQ(std::set<std::string>(select->random_List_Survival.begin(), select->random_List_Survival.end()).size(), 14u);
    EXPECT_EQ(std::count(select->random_List_Survival.begin(), select->random_List_Survival.end(), "gorm"), 0);
    EXPECT_EQ(select->SurvivalOrder(), select->random_List_Survival) << "what the match reads";
    orders.insert(select->random_List_Survival);
  }
  EXPECT_GT(orders.size(), 1u) << "a random order";
}

TEST_F(SelectFighterDraws, TheSemifinalStartsWithThePlayerThenThreeDistinctOpponents) {
  users->profiles.mPlayerChar = "ozzi";
  // Three stale names, so a draw that appended instead of replacing would end with 7 entries, not
  // 4.
  users->profiles.semifinal = {"left", "from", "before"};
  select->random_Id_List = pool;
  select->RandomListTournament();
  const std::vector<std::string>& s = users->profiles.semifinal;
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0], "ozzi");
  EXPECT_EQ(std::set<std::string>(s.begin(), s.end()).size(), 4u);
  for (const std::string& name : s) EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
  // 15 - 4 = 11: the player's own name leaves the pool too, not just the three opponents.
  EXPECT_EQ(select->random_Id_List.size(), 11u);
}

}  // namespace
}  // namespace tempest
