/*
 * Checks that a delayed action runs once after its game time, waits while the time scale is zero
 * and can be cancelled by its handle, each test using a fresh UIManager from the fixture.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

class DelayActionTest : public testing::EngineTest {
 protected:
  UIManager& ui = scene().createObject("ui").addComponent<UIManager>();
};

TEST_F(DelayActionTest, RunsAfterItsSecondsOfGameTime) {
  int runs = 0;
  ui.DelayAction(1.0f, [&] { ++runs; });
  engine().stepSeconds(0.95);
  EXPECT_EQ(runs, 0);
  engine().stepSeconds(0.1);
  EXPECT_EQ(runs, 1);
  engine().stepSeconds(2.0);
  EXPECT_EQ(runs, 1) << "runs once";
}

TEST_F(DelayActionTest, PauseHoldsTheWait) {
  int runs = 0;
  ui.DelayAction(0.5f, [&] { ++runs; });
  engine().stepSeconds(0.3);
  engine().time().setTimeScale(0.0);
  engine().stepSeconds(5.0);
  EXPECT_EQ(runs, 0) << "no game time passes while paused";
  engine().time().setTimeScale(1.0);
  // The wait resumes instead of restarting: 0.3 s before the pause plus 0.25 s after it makes 0.55
  // s, past the 0.5 s delay, though neither part reaches it alone.
  engine().stepSeconds(0.25);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayActionTest, StoppedByItsHandle) {
  int runs = 0;
  const RoutineHandle h = ui.DelayAction(0.2f, [&] { ++runs; });
  ui.stopCoroutine(h);
  engine().stepSeconds(1.0);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayActionTest, ManagerFoundThroughTheRegistry) { EXPECT_EQ(CSingleTons::sUIManager(), &ui); }

}  // namespace
}  // namespace tempest
