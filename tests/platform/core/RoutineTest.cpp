/*
 * Checks how coroutines started on a component wait, resume and stop. A routine runs at once up to
 * its first wait, and the engine resumes it during a later frame. The routines write to a shared
 * journal, often with the frame number, so a test can tell the exact frame in which one went on.
 * Timings rest on the default step of 1/60 s, which makes 0.1 s six frames and 0.5 s thirty.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/Recorder.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

using testing::Journal;

class RoutineTest : public testing::EngineTest {
 protected:
  RoutineTest() {
    // The recorder is given no journal, so the fixture's journal holds only what the routines
    // write. The pointer is good until a test destroys the object.
    owner = &scene().createObject("owner").addComponent<testing::Recorder>();
  }
  testing::Recorder* owner = nullptr;
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// Leaves "began" when started and a note with the frame number once the wait is over. A journal
// that still ends in "began" therefore means the last routine started never got past its wait. The
// arguments are taken by value because they must survive the suspension.
Routine waitThenNote(std::shared_ptr<Journal> journal, double seconds, std::string note) {
  journal->push_back("began");
  co_await WaitForSeconds(seconds);
  journal->push_back(note + "@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenResumesAfterScaledSeconds) {
  owner->startCoroutine(waitThenNote(journal, 1.0, "done"));
  EXPECT_EQ(*journal, (Journal{"began"}));
  engine().stepFrames(59);
  EXPECT_EQ(journal->size(), 1u);
  engine().step();
  EXPECT_EQ(journal->back(), "done@60") << "one second at 1/60 s frames is frame 60";
}

// 15 frames use up 0.25 s of the wait, the 600 paused ones nothing, and 15 more finish it. Paused
// frames still count as frames, so it resumes in frame 15 + 600 + 15 = 630.
TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsAndOneResumesThem) {
  owner->startCoroutine(waitThenNote(journal, 0.5, "done"));
  engine().stepFrames(15);
  Time::setTimeScale(0.0);
  engine().stepFrames(600);
  EXPECT_EQ(journal->size(), 1u);
  Time::setTimeScale(1.0);
  engine().stepFrames(14);
  EXPECT_EQ(journal->size(), 1u);
  engine().step();
  EXPECT_EQ(journal->back(), "done@630");
}

// Even a wait of zero seconds needs a frame in which game time moves, so it is held through the
// pause and ends in the first frame after it.
TEST_F(RoutineTest, ZeroSecondWaitNeverResumesWhilePaused) {
  Time::setTimeScale(0.0);
  owner->startCoroutine(waitThenNote(journal, 0.0, "done"));
  engine().stepFrames(5);
  EXPECT_EQ(journal->size(), 1u);
  Time::setTimeScale(1.0);
  engine().step();
  EXPECT_EQ(journal->size(), 2u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresPause) {
  struct R {
    static Routine run(std::shared_ptr<Journal> j) {
      co_await WaitForSecondsRealtime(0.5);
      j->push_back("real");
    }
  };
  Time::setTimeScale(0.0);
  owner->startCoroutine(R::run(journal));
  // 30 frames of 1/60 s are 0.5 s of unscaled time, although game time stands still.
  engine().stepFrames(30);
  EXPECT_EQ(*journal, (Journal{"real"}));
}

Routine untilFlag(std::shared_ptr<Journal> journal, std::shared_ptr<bool> flag) {
  // A named local lives in the coroutine's own frame, so the condition stays valid while the
  // routine is suspended.
  auto raised = [flag] { return *flag; };
  co_await WaitUntil(raised);
  journal->push_back("flag@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  auto flag = std::make_shared<bool>(false);
  owner->startCoroutine(untilFlag(journal, flag));
  engine().stepFrames(3);
  EXPECT_TRUE(journal->empty());
  *flag = true;
  engine().step();
  // The flag goes up between frames 3 and 4; the condition is looked at again during frame 4, not
  // at the moment the flag changes.
  EXPECT_EQ(*journal, (Journal{"flag@4"}));
}

Routine child(std::shared_ptr<Journal> journal) {
  journal->push_back("child.start");
  co_await NextFrame();
  journal->push_back("child.end");
}

Routine parent(std::shared_ptr<Journal> journal) {
  journal->push_back("parent.start");
  co_await child(journal);
  journal->push_back("parent.end@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, NestedRoutineRunsToCompletionBeforeParentGoesOn) {
  owner->startCoroutine(parent(journal));
  engine().step();
  // The child's first part runs within the call that starts the parent. Once the child ends, the
  // parent goes on in that same frame, with no extra frame lost to nesting.
  EXPECT_EQ(*journal, (Journal{"parent.start", "child.start", "child.end", "parent.end@1"}));
}

TEST_F(RoutineTest, StopOneAndStopAll) {
  RoutineHandle a = owner->startCoroutine(waitThenNote(journal, 0.1, "a"));
  owner->startCoroutine(waitThenNote(journal, 0.1, "b"));
  owner->stopCoroutine(a);
  engine().stepFrames(10);
  EXPECT_EQ(journal->back(), "b@6");
  owner->startCoroutine(waitThenNote(journal, 0.1, "c"));
  owner->stopAllCoroutines();
  engine().stepFrames(10);
  // The last entry is the one "c" wrote on starting; ten frames would have been enough for its
  // six-frame wait.
  EXPECT_EQ(journal->back(), "began");
}

// Stops its own routines from inside one of them. The code up to the next co_await still runs, so
// "after" is written and "never" is not.
struct SelfStopper : ComponentOf<SelfStopper> {
  std::shared_ptr<Journal> journal;
  static Routine run(SelfStopper* self) {
    self->journal->push_back("before");
    self->stopAllCoroutines();  // takes effect at the next wait
    self->journal->push_back("after");
    co_await NextFrame();
    self->journal->push_back("never");
  }
};

TEST_F(RoutineTest, RoutineMayStopItself) {
  auto& s = scene().createObject("s").addComponent<SelfStopper>();
  s.journal = journal;
  s.startCoroutine(SelfStopper::run(&s));
  engine().stepFrames(3);
  EXPECT_EQ(*journal, (Journal{"before", "after"}));
  // The stopped routine must also be gone from the engine's list, not just left suspended there.
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsRoutinesDisablingDoesNot) {
  owner->startCoroutine(waitThenNote(journal, 0.1, "kept"));
  owner->setEnabled(false);
  engine().stepFrames(10);
  EXPECT_EQ(journal->back(), "kept@6") << "a disabled component's routines go on";

  owner->startCoroutine(waitThenNote(journal, 0.1, "deactivated"));
  // No frame runs between the two calls, so the routine must be dropped at the moment of
  // deactivation, and activating again does not revive it.
  owner->gameObject().setActive(false);
  owner->gameObject().setActive(true);
  engine().stepFrames(10);
  EXPECT_EQ(journal->back(), "began");

  owner->startCoroutine(waitThenNote(journal, 0.1, "destroyed"));
  // The object goes at the end of the next frame, well before the sixth frame in which the wait
  // would have ended.
  destroy(owner->gameObject());
  engine().stepFrames(10);
  EXPECT_EQ(journal->back(), "began");
  EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
  testing::LogCapture log;
  owner->gameObject().setActive(false);
  // The handle returned tests as false, and not even the part before the first wait has run, so
  // "began" is missing from the journal.
  EXPECT_FALSE(owner->startCoroutine(waitThenNote(journal, 0.1, "x")));
  EXPECT_TRUE(journal->empty());
  EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(RoutineTest, OneRoutineMayDestroyAnotherDueInTheSameFrame) {
  struct Killer {
    // Takes a pointer to the handle, because the victim is started after this routine and the
    // handle is filled in only then. It is read after the first wait, when it has its value.
    static Routine run(std::shared_ptr<Journal> j, RoutineHandle* victim, testing::Recorder* owner) {
      co_await NextFrame();
      owner->stopCoroutine(*victim);
      j->push_back("killed");
    }
  };
  RoutineHandle victim;
  owner->startCoroutine(Killer::run(journal, &victim, owner));
  victim = owner->startCoroutine(waitThenNote(journal, 0.0, "victim"));
  engine().step();
  // Both are due in frame 1 and the killer, started first, resumes first. The victim must then be
  // skipped although its wait is over; "began" is from its start.
  EXPECT_EQ(*journal, (Journal{"began", "killed"}));
}

TEST_F(RoutineTest, DelayActionRunsAfterScaledSeconds) {
  int calls = 0;
  owner->delayAction(0.5f, [&] { ++calls; });
  engine().stepFrames(29);
  EXPECT_EQ(calls, 0);
  engine().step();
  EXPECT_EQ(calls, 1);
  // Another full second shows that the action does not repeat.
  engine().stepFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, ThousandWaitingRoutinesResumeInStartOrder) {
  auto order = std::make_shared<std::vector<int>>();
  struct R {
    static Routine run(std::shared_ptr<std::vector<int>> order, int i) {
      co_await NextFrame();
      order->push_back(i);
    }
  };
  // All of these fall due in the same frame, so only the order of starting can decide who goes
  // first. Each routine holds its own copy of the number.
  for (int i = 0; i < 1000; ++i) owner->startCoroutine(R::run(order, i));
  engine().step();
  ASSERT_EQ(order->size(), 1000u);
  EXPECT_TRUE(std::is_sorted(order->begin(), order->end()));
}

}  // namespace
}  // namespace tempest
