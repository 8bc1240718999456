// The day's missions count the fights a player finishes and leaves from the result
// dialog, by mode; home's dot shows once one is done.
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "profile/DailyMissionManager.h"

namespace tempest::testing {
namespace {

class MissionsFromResults : public GameTest {
 protected:
  void SetUp() override { Start(); }
  int Progress(const char* id) {
    return DailyMissionManager::Instance()->GetDailyMissionsList("dailymission")->GetDailyMission(id)->current;
  }
  void PlayAndLeave(Mode mode, bool win) {
    SetUpPlayer(mode, 10);
    LoadFight();
    EnterFight();
    EndFight(win);
    ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
    Click(std::string(kDialogs) + "dialogue_resultsinglemode/Panel/btnMenu");
    engine().stepFrames(3);
    ASSERT_TRUE(AtHome());
  }
};

TEST_F(MissionsFromResults, EachModeCountsItsOwnMissionWonOrLost) {
  PlayAndLeave(Mode::versus, true);
  PlayAndLeave(Mode::survival, false);
  EXPECT_EQ(Progress("m_Versus"), 1);
  EXPECT_EQ(Progress("m_Survival"), 1);
  EXPECT_EQ(Progress("m_Arcade"), 0);
  EXPECT_FALSE(Shown(std::string(kUi) + "home/btnDailyMission/dailyMissionDot"));
  PlayAndLeave(Mode::survival, true);
  EXPECT_EQ(Progress("m_Survival"), 2);
  EXPECT_TRUE(Shown(std::string(kUi) + "home/btnDailyMission/dailyMissionDot")) << "survival's two are done";
}

}  // namespace
}  // namespace tempest::testing
