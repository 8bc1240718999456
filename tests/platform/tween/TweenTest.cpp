// Tweens in a headless engine stepped at 60 frames a second.
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {
namespace {

// Stands in for a widget whose property other modules tween (an image's fill).
class Gauge : public ComponentOf<Gauge> {
 public:
  float fillAmount() const { return fill_; }
  void setFillAmount(float f) { fill_ = f; }

 private:
  // Starts full; the tests that tween the fill downwards count on this value.
  float fill_ = 1.0f;
};

class TweenTest : public testing::EngineTest {
 protected:
  // Tweens made in an engine without this call give inert handles, as the last test shows.
  TweenTest() { installTweens(engine()); }
  GameObject& object(const char* name = "Thing") { return scene().createObject(name); }
};

TEST_F(TweenTest, CompletesOnScheduleFromTheValueReadAtItsFirstUpdate) {
  GameObject& o = object();
  int starts = 0;
  int completes = 0;
  Tween t = tweenPosition(o.transform(), Vec3(10, 0, 0), 0.5)
                .setEase(Ease::linear)
                .onStart([&] { ++starts; })
                .onComplete([&] { ++completes; });
  o.transform().setPosition(Vec3(4, 0, 0));  // moved after the tween was made
  engine().step();
  EXPECT_EQ(starts, 1);
  // The 6 units left from x = 4 are spread over 30 updates, giving 4.2. Had the tween kept the
  // position from when it was made, x would be about 0.33.
  EXPECT_NEAR(o.transform().position().x, 4.0f + 6.0f / 30.0f, 1e-5f);  // first update moved it already
  // Together with the first step this makes 29 updates, the last moment at which the tween must
  // still be running.
  engine().stepFrames(28);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(completes, 0);
  engine().step();  // 30th update: 0.5 s
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(o.transform().position(), Vec3(10, 0, 0));  // exactly the end value
  engine().stepFrames(5);
  // The extra frames show that a finished tween does not report its start or its completion again.
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  GameObject& o = object();
  tweenScale(o.transform(), 3.0f, 1.0);  // from 1 to 3
  engine().stepFrames(30);               // half way: out-quad gives 0.75
  EXPECT_NEAR(o.transform().localScale().x, 1.0f + 2.0f * 0.75f, 1e-4f);
}

TEST_F(TweenTest, FreezesAtTimeScaleZeroUnlessToldToIgnoreIt) {
  GameObject& a = object("a");
  GameObject& b = object("b");
  bool aDone = false;
  tweenLocalPosition(a.transform(), Vec3(0, 6, 0), 0.5).setEase(Ease::linear).onComplete([&] { aDone = true; });
  tweenLocalPosition(b.transform(), Vec3(0, 6, 0), 0.5).setEase(Ease::linear).setIgnoreTimeScale();
  engine().stepFrames(10);
  const float held = a.transform().localPosition().y;
  // 10 of the 30 updates have run, so a linear tween has covered a third of the 6 units.
  EXPECT_NEAR(held, 2.0f, 1e-4f);

  engine().time().setTimeScale(0.0f);
  bool lateStarted = false;
  // Made while time already stands still, so its start callback has to wait for the scale to
  // return.
  Tween late = tweenFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.0).onStart([&] { lateStarted = true; });
  engine().stepFrames(100);
  // Exact equality: a paused tween must not drift at all over the 100 frames.
  EXPECT_EQ(a.transform().localPosition().y, held);
  EXPECT_FALSE(aDone);
  EXPECT_FALSE(lateStarted);  // not even a zero-length tween moves while paused
  EXPECT_TRUE(late.isActive());
  EXPECT_EQ(b.transform().localPosition().y, 6.0f);  // unscaled: finished meanwhile

  engine().time().setTimeScale(1.0f);
  // Paused frames do not count towards the duration: the 10 updates from before the pause and
  // these 19 make 29, and the next one completes the tween.
  engine().stepFrames(19);
  EXPECT_FALSE(aDone);
  engine().step();
  EXPECT_TRUE(aDone);
  EXPECT_TRUE(lateStarted);
}

TEST_F(TweenTest, DurationZeroOrLessJumpsAndCompletesOnTheFirstUpdate) {
  for (double duration : {0.0, -0.3}) {
    SCOPED_TRACE(duration);
    // A new gauge for each duration, so that both runs begin at 1 rather than at the value the
    // previous run left.
    Gauge& g = object().addComponent<Gauge>();
    std::vector<std::string> calls;
    // Each callback writes down the value it sees. That fixes the order within the single update:
    // start is called before the value jumps, complete after it.
    tweenMember(g, &Gauge::fillAmount, &Gauge::setFillAmount, 0.25f, duration)
        .onStart([&] { calls.push_back("start " + std::to_string(g.fillAmount())); })
        .onComplete([&] { calls.push_back("complete " + std::to_string(g.fillAmount())); });
    EXPECT_EQ(g.fillAmount(), 1.0f);  // nothing happens before the update
    engine().step();
    EXPECT_EQ(calls, (std::vector<std::string>{"start 1.000000", "complete 0.250000"}));
  }
}

TEST_F(TweenTest, KillsStopWhereTheyAreWithoutCompletion) {
  GameObject& a = object("a");
  GameObject& b = object("b");
  Gauge& g = b.addComponent<Gauge>();
  int completions = 0;
  // Shared by all four tweens, so a completion from any of them would show in the count at the
  // end.
  auto count = [&] { ++completions; };
  // Only this tween's handle is kept. The other three run on without one, which the active count
  // below confirms.
  Tween one = tweenPosition(a.transform(), Vec3(10, 0, 0), 1.0).onComplete(count);
  tweenScale(a.transform(), 2.0f, 1.0).onComplete(count);
  tweenScale(b.transform(), 2.0f, 1.0).onComplete(count);
  tweenMember(g, &Gauge::fillAmount, &Gauge::setFillAmount, 0.0f, 1.0).onComplete(count);
  engine().stepFrames(10);

  const Vec3 aPos = a.transform().position();
  one.kill();
  EXPECT_FALSE(one.isActive());
  one.kill();  // twice is harmless
  // Four were made and one was killed; the second kill must not take another away from the count.
  EXPECT_EQ(Tween::activeCount(), 3);

  // The result is the number of tweens killed. The position tween on the same transform is already
  // gone, so just the scale tween is left to count.
  EXPECT_EQ(Tween::killTarget(a.transform()), 1);  // a's scale; b's tweens run on
  const Vec3 aScale = a.transform().localScale();
  engine().stepFrames(10);
  EXPECT_EQ(a.transform().position(), aPos);
  EXPECT_EQ(a.transform().localScale(), aScale);
  // Both scale tweens follow the same curve, but b's has had 20 updates and a's stopped after 10.
  EXPECT_GT(b.transform().localScale().x, aScale.x);

  const Vec3 bScale = b.transform().localScale();
  const float fill = g.fillAmount();
  // What remains is b's scale and the gauge's fill; kills by target and kills of everything both
  // skip the completion callbacks.
  EXPECT_EQ(Tween::killAll(), 2);
  engine().stepFrames(60);
  EXPECT_EQ(b.transform().localScale(), bScale);
  EXPECT_EQ(g.fillAmount(), fill);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenQuietly) {
  GameObject& o = object();
  Gauge& g = object("gauge").addComponent<Gauge>();
  bool called = false;
  tweenPosition(o.transform(), Vec3(5, 5, 0), 1.0).onComplete([&] { called = true; });
  tweenMember(g, &Gauge::fillAmount, &Gauge::setFillAmount, 0.0f, 1.0).onComplete([&] { called = true; });
  engine().stepFrames(5);
  // One target goes with its whole object, the other as a single component; both must end their
  // tweens.
  destroy(o);
  destroy(g);
  // Far more than the 60 updates a 1 s tween needs, so a tween that had outlived its target would
  // have called back by now.
  engine().stepFrames(120);
  EXPECT_FALSE(called);
  EXPECT_EQ(Tween::activeCount(), 0);
}

// The ready/go images and the attention pulse chain tweens from completion callbacks.
TEST_F(TweenTest, CallbacksMayChainAndKillTweens) {
  GameObject& o = object();
  o.transform().setLocalScale(Vec3(3.5f));
  std::vector<std::int64_t> completedAt;
  // Declared out here because the completion callback assigns it, and the test asks about it after
  // that callback has returned.
  Tween second;
  tweenScale(o.transform(), 1.1f, 0.1).onComplete([&] {
    completedAt.push_back(Time::frameCount());
    second = tweenScale(o.transform(), 1.0f, 0.1).onComplete([&] { completedAt.push_back(Time::frameCount()); });
  });
  // Its start callback runs during an update, so this kills another tween while the system is at
  // work. The kill names the object, although the scale tween was made on its transform. The
  // victim itself does not animate o and is not hit.
  Tween victim = tweenFloat([] { return 0.0f; }, [](float) {}, 1.0f, 0.05).onStart([&] {
    Tween::killTarget(o);
  });  // kills the first scale tween
  (void)victim;
  // The whole chain would take 12 updates, so an empty list after 30 means that the first tween
  // was killed and never started the second.
  engine().stepFrames(30);
  EXPECT_TRUE(completedAt.empty());
  EXPECT_FALSE(second.isActive());

  tweenScale(o.transform(), 1.1f, 0.1).onComplete([&] {
    completedAt.push_back(Time::frameCount());
    second = tweenScale(o.transform(), 1.0f, 0.1).onComplete([&] { completedAt.push_back(Time::frameCount()); });
  });
  // Read before the first step, so the sixth update falls in frame start + 6.
  const std::int64_t start = Time::frameCount();
  engine().stepFrames(20);
  // 6 updates each; the second starts in the frame after the first completed.
  EXPECT_EQ(completedAt, (std::vector<std::int64_t>{start + 6, start + 12}));
  EXPECT_EQ(o.transform().localScale(), Vec3(1.0f));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedToTurnBeyond360) {
  GameObject& o = object();
  o.transform().setLocalEulerAngles(Vec3(0, 0, 350));
  tweenLocalRotation(o.transform(), Vec3(0, 0, 0), 1.0).setEase(Ease::linear);
  engine().stepFrames(30);
  // The short way from 350 to 0 is 10 degrees forwards, so half way is 355; the long way would
  // pass 175 here.
  EXPECT_NEAR(o.transform().localEulerAngles().z, 355.0f, 1e-2f);
  engine().stepFrames(30);
  // The end may read as just above 0 or just below 360. Shifting by 180 around the fmod brings
  // both close to 0: 359.9999 becomes -0.0001.
  EXPECT_NEAR(std::fmod(o.transform().localEulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);

  GameObject& wheel = object("wheel");
  std::vector<float> angles;
  // Two full turns and a quarter backwards. The short way would drop the full turns and cover just
  // 90 degrees.
  tweenLocalRotation(wheel.transform(), Vec3(0, 0, -720 - 90), 1.0, RotateMode::beyond360).setEase(Ease::linear);
  for (int i = 0; i < 60; ++i) {
    engine().step();
    angles.push_back(wheel.transform().localEulerAngles().z);
  }
  // Index 14 holds the 15th update: -810 * 15 / 60 = -202.5, the same direction as 157.5. The
  // short way would be at -22.5 by then.
  EXPECT_NEAR(angles[14], wrapDegrees(-810.0f * 15 / 60), 1e-2f);  // a quarter of 2¼ turns
  // -810 plus three full turns is 270.
  EXPECT_NEAR(angles.back(), 270.0f, 1e-3f);
}

TEST(TweenWithoutSystem, MakingATweenIsReportedAndGivesAnInertHandle) {
  testing::LogCapture log;
  Engine engine;
  GameObject& o = engine.scenes().activeScene().createObject("o");
  // The chained setters must accept an inert handle. The completion callback fails the test if it
  // is ever called.
  Tween t = tweenPosition(o.transform(), Vec3(1, 0, 0), 0.1).setEase(Ease::linear).onComplete([] { FAIL(); });
  shakePosition(o.transform(), 0.5);
  // At 60 frames a second a working 0.1 s tween would be over after 6 of these frames and would
  // have moved the object.
  engine.stepFrames(20);
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(o.transform().position(), Vec3(0.0f));
  EXPECT_TRUE(log.contains("tweens are not installed"));
}

}  // namespace
}  // namespace tempest
