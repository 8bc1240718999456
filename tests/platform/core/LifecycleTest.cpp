/*
 * Checks when the engine calls component and system hooks, by having recorders write each call
 * into a journal and comparing the journal with the exact order expected. Creating, enabling,
 * activating and reparenting act at once, whereas Start waits for a frame and destruction for the
 * end of one. Tests therefore step the engine, empty the journal, make a change and look at what
 * was added. Many use frames of a few milliseconds, so that the total stays below the 0.02 s fixed
 * step and FixedUpdate stays out of the lists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/EngineFixture.h"
#include "common/Recorder.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

using testing::Journal;
using testing::Recorder;

class LifecycleTest : public testing::EngineTest {
 protected:
  // Shared with the recorders and probes, which go on writing to it for as long as they live, so
  // the vector itself must stay the same one throughout a test.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // Returns what was noted since the last call and empties the journal in place. Swapping in a new
  // journal instead would leave the recorders writing to the old one. Tests also call it just to
  // drop the entries of their set-up.
  std::vector<std::string> take() {
    auto out = *journal;
    journal->clear();
    return out;
  }
};

// A system that notes where in the frame its hooks run.
class PhaseProbe : public EngineSystem {
 public:
  explicit PhaseProbe(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
  void beginFrame() override { journal->push_back("system.beginFrame"); }
  void fixedStep(double) override { journal->push_back("system.fixedStep"); }
  void update(double) override { journal->push_back("system.update"); }
  void animate(double) override { journal->push_back("system.animate"); }
  void render() override { journal->push_back("system.render"); }
  std::shared_ptr<Journal> journal;
};

// The journal is passed by value, so the suspended routine keeps its own share of it between
// waits.
Routine noteEachPhase(std::shared_ptr<Journal> journal) {
  co_await NextFrame();
  journal->push_back("routine.nextFrame");
  co_await WaitForEndOfFrame();
  journal->push_back("routine.endOfFrame");
}

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
  engine().addSystem<PhaseProbe>(journal);
  GameObject& o = scene().createObject("o");
  // The empty label makes the recorder note bare hook names; with a label such as "child" they
  // read "child.Awake".
  auto& r = o.addComponent<Recorder>(journal, "");
  EXPECT_EQ(take(), (std::vector<std::string>{"Awake", "OnEnable"}));

  // The routine runs up to its first wait right away and notes nothing there, so both of its
  // entries fall within the frame below.
  r.startCoroutine(noteEachPhase(journal));
  // 0.1 s frame: several fixed steps in one frame.
  engine().step(0.04);
  // At 0.02 s per fixed step, 0.04 s gives two steps. Start comes ahead of the first of them, and
  // in each phase the components run before the system's hook. The routine resumes between update
  // and animate, and its end-of-frame part comes after render.
  EXPECT_EQ(take(), (std::vector<std::string>{"system.beginFrame", "Start", "FixedUpdate", "system.fixedStep",
                                              "FixedUpdate", "system.fixedStep", "Update", "system.update",
                                              "routine.nextFrame", "system.animate", "LateUpdate",
                                              "system.render", "routine.endOfFrame"}));
}

// The step count follows the total time, not the number of frames: 6 frames of 1/60 s and one
// frame of 0.1 s both make 0.1 s, which is 5 steps of 0.02 s. A frame of 1/60 s is shorter than a
// step, so time left over must be carried into the next frame.
TEST(FrameLoop, FixedStepsPerFrameFollowFrameTime) {
  struct Case {
    double frameTime;
    int frames;
    int expectedSteps;
  };
  for (const Case c : {Case{1.0 / 60, 6, 5}, Case{1.0 / 60, 60, 50}, Case{1.0 / 30, 3, 5}, Case{0.1, 1, 5},
                       Case{0.1, 10, 50}}) {
    // A new engine for each case, so no leftover time passes from one case to the next.
    Engine engine;
    auto journal = std::make_shared<Journal>();
    engine.scenes().activeScene().createObject("o").addComponent<Recorder>(journal, "");
    for (int i = 0; i < c.frames; ++i) engine.step(c.frameTime);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "FixedUpdate"), c.expectedSteps)
        << "frame time " << c.frameTime << " over " << c.frames << " frames";
  }
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTime) {
  scene().createObject("o").addComponent<Recorder>(journal, "");
  engine().step();
  Time::setTimeScale(0.0);
  // Drops the hooks of the first, unpaused frame, so the counts below cover the ten paused frames
  // alone.
  take();
  engine().stepFrames(10);
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "FixedUpdate"), 0);
  // A pause does not skip Update; the hook still runs in each frame, with a scaled delta of zero.
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "Update"), 10);
  EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.0);
  EXPECT_GT(Time::unscaledDeltaTime(), 0.0);
}

TEST_F(LifecycleTest, DeactivatingCallsOnDisableOnChildrenAndReactivatingOnEnable) {
  GameObject& parent = scene().createObject("parent");
  GameObject& child = scene().createObject("child", &parent);
  child.addComponent<Recorder>(journal, "child");
  engine().step();
  take();

  parent.setActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // A child keeps its own flag when its parent is switched off, and that is why switching the
  // parent on again is enough to bring it back.
  EXPECT_TRUE(child.activeSelf());
  // No frame has been stepped since the change, so OnDisable must have been called from within
  // setActive.
  EXPECT_EQ(take(), (std::vector<std::string>{"child.OnDisable"}));
  engine().step();
  EXPECT_TRUE(take().empty()) << "an inactive object gets no updates";

  parent.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"child.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
  GameObject& o = scene().createObject("o");
  o.setActive(false);
  o.addComponent<Recorder>(journal, "");
  // Adding a component to an inactive object holds back even Awake; it is made up for on
  // activation.
  EXPECT_TRUE(take().empty());
  o.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"Awake", "OnEnable"}));
  engine().step();
  EXPECT_EQ(take().front(), "Start");
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
  GameObject& o = scene().createObject("o");
  auto& r = o.addComponent<Recorder>(journal, "");
  r.setEnabled(false);
  engine().step(0.001);
  // The first two entries come from addComponent itself, which enables the new component at once.
  // The step adds nothing, as a disabled component does not even get Start.
  EXPECT_EQ(take(), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
  r.setEnabled(true);
  engine().step(0.01);
  // The two frames add up to 0.011 s, less than one fixed step, so no FixedUpdate appears between
  // Start and Update.
  EXPECT_EQ(take(), (std::vector<std::string>{"OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsReadNone) {
  GameObject& o = scene().createObject("o");
  GameObject& child = scene().createObject("child", &o);
  auto& r = child.addComponent<Recorder>(journal, "child");
  Ref<GameObject> objectRef = &o;
  Ref<Recorder> componentRef = &r;
  engine().step(0.001);
  take();

  destroy(o);
  EXPECT_TRUE(objectRef) << "still there until the end of the frame";
  engine().step(0.01);
  // A marked object still gets its Update and LateUpdate in that frame. Only its parent was passed
  // to destroy, so the child's hooks also show that destruction takes the children along.
  EXPECT_EQ(take(), (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable",
                                              "child.OnDestroy"}));
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.get(), nullptr);
  EXPECT_TRUE(scene().objects().empty());
}

// Using a reference that reads as none stops with the type named, not a null access.
using LifecycleDeathTest = LifecycleTest;

// The suite name ends in DeathTest, which makes googletest run it ahead of ordinary suites.
// EXPECT_DEATH runs its statement in a child process, so this process carries on and can check the
// next case. The patterns are regular expressions, hence the escaped brackets.
TEST_F(LifecycleDeathTest, DereferencingADeadOrEmptyRefStopsNamingTheType) {
  Ref<GameObject> none;
  EXPECT_DEATH((void)none->name(), "dereferenced an empty Ref<tempest::GameObject> \\(it never named an object\\)");
  GameObject& o = scene().createObject("o");
  auto& r = o.addComponent<Recorder>(journal, "r");
  Ref<GameObject> objectRef = &o;
  Ref<Recorder> componentRef = &r;
  destroy(o);
  // Needed because destroy only marks the object; until a frame ends, both references would still
  // be valid and nothing would stop.
  engine().step(0.01);
  EXPECT_DEATH((void)objectRef->name(), "Ref<tempest::GameObject> whose object has been destroyed");
  EXPECT_DEATH((void)(*componentRef).enabled(), "Ref<tempest::testing::Recorder> whose object has been destroyed");
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
  GameObject& o = scene().createObject("o");
  Ref<GameObject> ref = &o;
  destroy(o, 1.0);
  engine().stepSeconds(0.9);
  EXPECT_TRUE(ref);
  Time::setTimeScale(0.0);
  // With the time scale at 0 these seconds still run frames but add no game time, so the count
  // stays at 0.9 of 1.0 s. The 0.2 s after the pause bring it to 1.1 s and the object goes.
  engine().stepSeconds(2.0);
  EXPECT_TRUE(ref) << "a paused game does not count down";
  Time::setTimeScale(1.0);
  engine().stepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& o = scene().createObject("o");
  auto& a = o.addComponent<Recorder>(journal, "a");
  o.addComponent<Recorder>(journal, "b");
  engine().step(0.001);
  take();
  destroy(a);
  engine().step(0.01);
  // Each phase goes through both components before the next phase begins, and the one marked for
  // destruction takes part in both phases before its closing hooks.
  EXPECT_EQ(take(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                              "a.OnDisable", "a.OnDestroy"}));
  ASSERT_EQ(o.components().size(), 1u);
  EXPECT_EQ(o.getComponent<Recorder>()->label(), "b");
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  // Creates a recorder from inside its own Update, just once. The journal has to be set before the
  // first step, since Update passes it on.
  struct Spawner : ComponentOf<Spawner> {
    std::shared_ptr<Journal> journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      gameObject().scene().createObject("late").addComponent<Recorder>(journal, "late");
    }
  };
  auto& s = scene().createObject("spawner").addComponent<Spawner>();
  s.journal = journal;
  engine().step(0.005);
  // The new component wakes inside addComponent but is left out of the rest of this frame: neither
  // Update nor LateUpdate follows until it has had its Start in the next one.
  EXPECT_EQ(take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  engine().step(0.005);
  EXPECT_EQ(take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

// Changes made by one Update reach the objects after it in the same pass: a
// reactivated object runs, a deactivated subtree and a marked object do not; the
// frame after sees the new state too.
TEST_F(LifecycleTest, ChangesDuringAPassReachTheObjectsAfterIt) {
  // Makes its three changes in a single Update, then disarms itself so that later frames are
  // undisturbed. The pointers must be set before armed is.
  struct Switcher : ComponentOf<Switcher> {
    GameObject* wake = nullptr;
    GameObject* sleep = nullptr;
    GameObject* doom = nullptr;
    bool armed = false;
    void Update() override {
      if (!armed) return;
      armed = false;
      wake->setActive(true);
      sleep->setActive(false);
      destroy(*doom);
    }
  };
  // Created ahead of the others so that its Update comes first in the pass; the objects it changes
  // have not yet had theirs.
  GameObject& first = scene().createObject("first");
  auto& switcher = first.addComponent<Switcher>();
  GameObject& doomed = scene().createObject("doomed");
  doomed.addComponent<Recorder>(journal, "doomed");
  GameObject& sleeper = scene().createObject("sleeper");
  GameObject& sleeperChild = scene().createObject("child", &sleeper);
  sleeperChild.addComponent<Recorder>(journal, "child");
  GameObject& waker = scene().createObject("waker");
  waker.addComponent<Recorder>(journal, "waker");
  // Gets Start out of the way for all the recorders, so it does not show up in the lists below.
  engine().step(0.005);
  waker.setActive(false);
  take();

  switcher.wake = &waker;
  switcher.sleep = &sleeper;
  switcher.doom = &doomed;
  switcher.armed = true;
  engine().step(0.005);
  // Activation and deactivation are noted from within the switcher's Update. The doomed object
  // gets no Update although it still exists, and its closing hooks come at the end of the frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"waker.OnEnable", "child.OnDisable", "waker.Update", "waker.LateUpdate",
                                              "doomed.OnDisable", "doomed.OnDestroy"}));
  EXPECT_FALSE(sleeperChild.activeInHierarchy());
  engine().step(0.005);
  EXPECT_EQ(take(), (std::vector<std::string>{"waker.Update", "waker.LateUpdate"}));

  // Moving under an inactive parent deactivates; moving out again reactivates.
  waker.setParent(&sleeper);
  EXPECT_FALSE(waker.activeInHierarchy());
  // This fourth frame of 0.005 s brings the total to 0.02 s, one fixed step, but both remaining
  // recorders are inactive in it and note nothing.
  engine().step(0.005);
  waker.setParent(nullptr);
  EXPECT_TRUE(waker.activeInHierarchy());
  sleeper.setActive(true);
  EXPECT_TRUE(sleeperChild.activeInHierarchy());
  engine().step(0.005);
  // The first two entries come from the two setParent calls and the third from waking the sleeper;
  // only the Update and LateUpdate entries belong to the frame just stepped.
  EXPECT_EQ(take(), (std::vector<std::string>{"waker.OnDisable", "waker.OnEnable", "child.OnEnable", "child.Update",
                                              "waker.Update", "child.LateUpdate", "waker.LateUpdate"}));
}

TEST_F(LifecycleTest, MessagesReachEveryHandlingComponent) {
  // Registers its handler in Awake, which has run by the time addComponent returns, so messages
  // can be sent at once. std::any_cast needs the exact type: the sender must pass 13.0f, as a
  // double would throw.
  struct Damageable : ComponentOf<Damageable> {
    float taken = 0;
    void Awake() override {
      onMessage("DamageByHit", [this](const MessageArgs& a) { taken += std::any_cast<float>(a); });
    }
  };
  GameObject& o = scene().createObject("o");
  auto& a = o.addComponent<Damageable>();
  auto& b = o.addComponent<Damageable>();
  o.addComponent<Recorder>(journal, "");
  o.sendMessage("DamageByHit", 13.0f);
  // No component handles this name, and the message is dropped without an error. The recorder,
  // which has no handler for the first message, is passed over in the same way.
  o.sendMessage("Unknown", 1.0f);
  EXPECT_FLOAT_EQ(a.taken, 13.0f);
  EXPECT_FLOAT_EQ(b.taken, 13.0f);
}

}  // namespace
}  // namespace tempest
