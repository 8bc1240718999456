// The attention animation: one element after the other, round and round, and back
// at rest when stopped.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/tween/TweenSystem.h"
#include "shell/AnimationUI.h"

namespace tempest::testing {
namespace {

// Tests the animation queue on its own, with three bare scene objects as its images. Tweens change
// the objects, stepped time shows how far each has come, and index tells whose turn it is. The
// tests choose the type before PlayQueue; StopQueue ends the round and brings the elements back to
// rest.
class AnimationUITest : public EngineTest {
 protected:
  AnimationUITest() {
    installTweens(engine());
    for (const char* name : {"a", "b", "c"}) queue.images.emplace_back(&scene().createObject(name));
  }
  float Scale(int i) { return queue.images[static_cast<std::size_t>(i)]->transform().localScale().x; }
  AnimationUI queue;
};

TEST_F(AnimationUITest, PulsesEachElementInTurnFromAnIndexPastTheEnd) {
  queue._Type = AnimType::scale;
  queue.index = 5;
  queue.PlayQueue();
  EXPECT_EQ(queue.index, 0) << "restarts at the first element";
  engine().stepSeconds(0.1);
  EXPECT_NEAR(Scale(0), 1.2f, 1e-3f);
  EXPECT_EQ(Scale(1), 1.0f);
  // 0.26 seconds have now passed, enough for the first element to grow to 1.2 and shrink back.
  engine().stepSeconds(0.16);
  EXPECT_EQ(queue.index, 1) << "the first is done, the second grows";
  EXPECT_NEAR(Scale(0), 1.0f, 1e-3f);
  EXPECT_GT(Scale(1), 1.0f);
  int frames = 0;
  while (queue.index != 0 && frames++ < 120) engine().step();
  EXPECT_LT(frames, 60) << "round again after the last, within a second";

  queue.StopQueue();
  engine().stepSeconds(0.3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Scale(i), 1.0f) << "at rest";
}

TEST_F(AnimationUITest, ShakesTurnAndComeBack) {
  queue._Type = AnimType::shake;
  queue.PlayQueue();
  engine().stepSeconds(0.5);
  EXPECT_NEAR(queue.images[0]->transform().localEulerAngles().z, 10.0f, 0.1f);
  // No step follows the stop, so StopQueue itself must turn the element back from 10 degrees.
  queue.StopQueue();
  EXPECT_NEAR(queue.images[0]->transform().localEulerAngles().z, 0.0f, 1e-3f);
  AnimationUI empty;
  empty.PlayQueue();  // nothing to animate: nothing happens
  empty.StopQueue();
}

}  // namespace
}  // namespace tempest::testing
