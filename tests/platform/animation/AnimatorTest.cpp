// The animator driven the way the fight drives it: a component writes parameters in
// Update, the engine steps frames, state behaviours record when they are called.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/SceneManager.h"

namespace tempest {
namespace {

using testing::LogCapture;

std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

std::string event(const std::string& what, const std::string& state, std::int64_t frame) {
  return what + " " + state + " @" + std::to_string(frame);
}

struct Trace : StateMachineBehaviour {
  std::string label;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { record("enter", s); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { record("update", s); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { record("exit", s); }
  void record(const char* what, const AnimatorStateInfo& s) {
    EXPECT_EQ(s.name, label);  // fields come from the asset, info names the state
    trace().push_back(event(what, label, Time::frameCount()));
  }
};

// Like the fight's hit state: clears the parameter that brought it in.
struct ClearOnEnter : StateMachineBehaviour {
  std::string parameter;
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.setBool(parameter, false); }
};

// Writes parameters in Update from a script; records the state LateUpdate sees.
class Pilot : public ComponentOf<Pilot> {
 public:
  std::function<void(Animator&, std::int64_t)> script;
  std::vector<std::string> lateStates;
  void Update() override {
    if (script) script(*gameObject().getComponent<Animator>(), Time::frameCount());
  }
  void LateUpdate() override { lateStates.emplace_back(gameObject().getComponent<Animator>()->currentStateName()); }
};

BehaviourRegistry testBehaviours() {
  BehaviourRegistry registry;
  registry.add<Trace>("Trace").field("label", &Trace::label);
  registry.add<ClearOnEnter>("ClearOnEnter").field("parameter", &ClearOnEnter::parameter);
  return registry;
}

std::filesystem::path duelAsset() {
  return std::filesystem::path(__FILE__).parent_path() / "data" / "duel.controller.json";
}

// Expected traces, written compactly.
struct Expect {
  std::vector<std::string> events;
  Expect& enter(const std::string& s, std::int64_t f) {
    events.push_back(event("enter", s, f));
    return *this;
  }
  Expect& exit(const std::string& s, std::int64_t f) {
    events.push_back(event("exit", s, f));
    return *this;
  }
  // A transition in frame f: the old state's exit, then the new state's enter.
  Expect& change(const std::string& from, const std::string& to, std::int64_t f) { return exit(from, f).enter(to, f); }
  Expect& updates(const std::string& s, std::int64_t first, std::int64_t last) {
    for (std::int64_t f = first; f <= last; ++f) events.push_back(event("update", s, f));
    return *this;
  }
};

// One headless engine with the animator installed and one fighter object.
class Rig {
 public:
  explicit Rig(std::shared_ptr<const AnimatorController> controller = nullptr) {
    installAnimation(engine_);
    trace().clear();
    if (!controller) {
      AnimatorControllerLoadResult loaded = loadAnimatorController(duelAsset(), testBehaviours());
      EXPECT_TRUE(loaded) << loaded.error;
      controller = loaded.controller;
    }
    GameObject& o = engine_.scenes().activeScene().createObject("Fighter");
    animator = &o.addComponent<Animator>(controller);
    pilot = &o.addComponent<Pilot>();
  }

  // Steps frames until frame `last` (frames count from 1, 60 a second).
  void runTo(std::int64_t last) {
    while (engine_.time().frameCount() < last) engine_.step();
  }
  Engine& engine() { return engine_; }

  Animator* animator = nullptr;
  Pilot* pilot = nullptr;

 private:
  Engine engine_;
};

struct Scenario {
  const char* name;
  std::function<void(Animator&, std::int64_t)> script;
  std::int64_t lastFrame;
  Expect expected;
};

TEST(Animator, EnterUpdateExitOrderAcrossTheAttackChainAndHits) {
  // Attack states last 0.25 s = 15 frames (attack3: 30), the hit 0.4 s = 24 frames;
  // chain links and the way back to idle wait for exit time 1.
  const Scenario scenarios[] = {
      {"held attack runs the whole chain, then idles",
       [](Animator& a, std::int64_t f) { a.setBool("isAttacking", f >= 2 && f <= 40); }, 70,
       Expect()
           .enter("idle", 1)
           .change("idle", "attack1", 2)  // written in this frame's Update, seen this frame
           .updates("attack1", 3, 16)
           .change("attack1", "attack2", 17)
           .updates("attack2", 18, 31)
           .change("attack2", "attack3", 32)
           .updates("attack3", 33, 61)
           .change("attack3", "idle", 62)
           .updates("idle", 63, 70)},
      {"a released attack leaves the chain at the first exit time",
       [](Animator& a, std::int64_t f) { a.setBool("isAttacking", f == 2); }, 20,
       Expect()
           .enter("idle", 1)
           .change("idle", "attack1", 2)
           .updates("attack1", 3, 16)
           .change("attack1", "idle", 17)
           .updates("idle", 18, 20)},
      {"a hit interrupts the chain from any state and is not restarted while held",
       [](Animator& a, std::int64_t f) {
         a.setBool("isAttacking", f >= 2 && f <= 19);
         if (f >= 20 && f <= 30) a.setBool("hitted", true);
       },
       43,
       Expect()
           .enter("idle", 1)
           .change("idle", "attack1", 2)
           .updates("attack1", 3, 16)
           .change("attack1", "attack2", 17)
           .updates("attack2", 18, 19)
           .change("attack2", "hit", 20)
           .updates("hit", 21, 43)},
      {"any-state transitions win over the state's own",
       [](Animator& a, std::int64_t f) {
         a.setBool("isAttacking", f == 2);
         a.setBool("hitted", f == 2);
       },
       3, Expect().enter("idle", 1).change("idle", "hit", 2).updates("hit", 3, 3)},
      {"int conditions: flying away and back",
       [](Animator& a, std::int64_t f) { a.setInteger("flying", f >= 3 && f <= 5 ? -4 : 0); }, 7,
       Expect()
           .enter("idle", 1)
           .updates("idle", 2, 2)
           .change("idle", "fly", 3)
           .updates("fly", 4, 5)
           .change("fly", "idle", 6)
           .updates("idle", 7, 7)},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Rig rig;
    rig.pilot->script = s.script;
    rig.runTo(s.lastFrame);
    EXPECT_EQ(trace(), s.expected.events);
  }
}

TEST(Animator, LateUpdateSeesTheStateChosenThisFrame) {
  Rig rig;
  rig.pilot->script = [](Animator& a, std::int64_t f) { a.setBool("isAttacking", f == 2); };
  rig.runTo(2);
  EXPECT_EQ(rig.pilot->lateStates, (std::vector<std::string>{"idle", "attack1"}));
  EXPECT_EQ(rig.animator->currentStateName(), "attack1");
  EXPECT_DOUBLE_EQ(rig.animator->normalizedTime(), 0.0);
  rig.runTo(5);  // three evaluations of 1/15 each
  EXPECT_NEAR(rig.animator->normalizedTime(), 3.0 / 15.0, 1e-9);
  EXPECT_EQ(rig.animator->currentStateInfo().length, 0.25);
}

TEST(Animator, PauseFreezesStateTimeTransitionsAndBehaviours) {
  Rig rig;
  rig.pilot->script = [](Animator& a, std::int64_t f) { a.setBool("isAttacking", f == 2); };
  rig.runTo(5);
  const double before = rig.animator->normalizedTime();
  const std::size_t events = trace().size();
  rig.engine().time().setTimeScale(0.0);
  rig.runTo(45);  // 40 paused frames: attack1 would have ended twice over
  EXPECT_EQ(trace().size(), events);
  EXPECT_EQ(rig.animator->normalizedTime(), before);
  EXPECT_EQ(rig.animator->currentStateName(), "attack1");
  rig.engine().time().setTimeScale(1.0);
  rig.runTo(57);  // the 12 evaluations left of attack1
  EXPECT_EQ(rig.animator->currentStateName(), "idle");
  EXPECT_EQ(trace()[trace().size() - 2], event("exit", "attack1", 57));
}

TEST(Animator, TriggerStaysSetUntilATransitionUsesIt) {
  Rig rig;
  rig.pilot->script = [](Animator& a, std::int64_t f) {
    if (f == 3 || f == 5) a.setTrigger("stagger");
  };
  rig.runTo(3);
  EXPECT_EQ(rig.animator->currentStateName(), "hit");
  EXPECT_FALSE(rig.animator->getBool("stagger"));  // consumed by the transition
  rig.runTo(26);
  // Set again at frame 5 while already in the hit state: kept, since the any-state
  // transition does not re-enter its own state.
  EXPECT_TRUE(rig.animator->getBool("stagger"));
  rig.runTo(28);
  const std::vector<std::string> tail(trace().end() - 4, trace().end());
  EXPECT_EQ(tail, (Expect().change("hit", "idle", 27).change("idle", "hit", 28).events));
}

TEST(Animator, UnknownOrMistypedParametersAreLoggedOnceAndIgnored) {
  LogCapture log;
  Rig rig;
  rig.pilot->script = [](Animator& a, std::int64_t) {
    a.setBool("isAtacking", true);
    a.setInteger("isAttacking", 1);
    EXPECT_EQ(a.getInteger("nothing"), 0);
  };
  rig.runTo(10);
  EXPECT_EQ(rig.animator->currentStateName(), "idle");
  int unknown = 0;
  int mistyped = 0;
  for (const std::string& line : log.lines()) {
    if (line.find("unknown parameter 'isAtacking'") != std::string::npos) ++unknown;
    if (line.find("'isAttacking' as int, but it is a bool") != std::string::npos) ++mistyped;
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(mistyped, 1);
  EXPECT_TRUE(log.contains("Animator on 'Fighter'"));
}

// Names are remembered by where their text lives: text that changes in place (a
// reused buffer) still reaches the parameter it now names, or none.
TEST(Animator, ANameBufferReusedForOtherTextReachesTheNewName) {
  LogCapture log;
  Rig rig;
  Animator& a = *rig.animator;
  char name[] = "hitted";
  a.setBool(name, true);
  std::memcpy(name, "flying", sizeof name);
  EXPECT_EQ(a.getInteger(name), 0);
  a.setInteger(name, 3);
  EXPECT_EQ(a.getInteger("flying"), 3);
  EXPECT_TRUE(a.getBool("hitted"));
  std::memcpy(name, "nobody", sizeof name);
  EXPECT_FALSE(a.hasParameter(name));
  a.setBool(name, true);
  EXPECT_TRUE(log.contains("unknown parameter 'nobody'"));
  EXPECT_TRUE(a.getBool("hitted"));
  EXPECT_EQ(a.getInteger("flying"), 3);
}

// A looping state re-checks its exit time once per loop; a state that does not loop
// fires as soon as the conditions hold after the exit time.
TEST(Animator, ExitTimeOfLoopingAndPlainStates) {
  struct Case {
    bool loop;
    std::int64_t goFrame;
    std::int64_t expectedFrame;
  };
  // "spin" lasts 0.1 s = 6 frames; exit time 0.5 is reached in frame 4 (t = 3/6),
  // again in frame 10 (t = 1.5) when looping.
  const Case cases[] = {{true, 4, 4}, {true, 5, 10}, {true, 11, 16}, {false, 4, 4}, {false, 5, 5}, {false, 11, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.loop ? "looping" : "plain") + " go at " + std::to_string(c.goFrame));
    const std::string json = std::string(R"({
      "parameters": [{"name": "go", "type": "bool"}],
      "states": [
        {"name": "spin", "length": 0.1, "loop": )") +
                             (c.loop ? "true" : "false") + R"(,
         "behaviours": [{"class": "Trace", "fields": {"label": "spin"}}]},
        {"name": "done", "length": 1, "behaviours": [{"class": "Trace", "fields": {"label": "done"}}]}
      ],
      "transitions": [{"from": "spin", "to": "done", "exitTime": 0.5,
                       "conditions": [{"parameter": "go", "equals": true}]}]
    })";
    AnimatorControllerLoadResult loaded = parseAnimatorController(json, "spin.json", testBehaviours());
    ASSERT_TRUE(loaded) << loaded.error;
    Rig rig(loaded.controller);
    rig.pilot->script = [go = c.goFrame](Animator& a, std::int64_t f) { a.setBool("go", f >= go); };
    rig.runTo(c.expectedFrame - 1);
    EXPECT_EQ(rig.animator->currentStateName(), "spin");
    rig.runTo(c.expectedFrame);
    EXPECT_EQ(rig.animator->currentStateName(), "done");
    EXPECT_EQ(trace().back(), event("enter", "done", c.expectedFrame));
  }
}

TEST(Animator, PlayChangesStateAtTheNextEvaluation) {
  Rig rig;
  rig.runTo(3);
  rig.animator->play("attack3");
  EXPECT_EQ(rig.animator->currentStateName(), "idle");
  rig.runTo(4);
  EXPECT_EQ(rig.animator->currentStateName(), "attack3");
  EXPECT_EQ(trace().back(), event("enter", "attack3", 4));
  EXPECT_EQ(rig.animator->currentStateInfo().length, 0.5);
}

// Fighters are copied from templates: each copy must get its own behaviours (they
// cache their fighter) and start from the default state.
TEST(Animator, CopiesGetTheirOwnBehavioursAndStartFresh) {
  Rig rig;
  rig.animator->setInteger("flying", 2);
  rig.runTo(2);
  ASSERT_EQ(rig.animator->currentStateName(), "fly");
  GameObject& copy = instantiate(rig.animator->gameObject());
  Animator* twin = copy.getComponent<Animator>();
  ASSERT_NE(twin, nullptr);
  EXPECT_FALSE(twin->hasState());
  EXPECT_EQ(twin->getInteger("flying"), 2);
  const int fly = twin->controller()->stateIndex("fly");
  EXPECT_NE(twin->behaviours(fly).front().get(), rig.animator->behaviours(fly).front().get());
  rig.runTo(3);  // the copy is started this frame and enters idle
  rig.runTo(4);
  EXPECT_EQ(twin->currentStateName(), "fly");
}

}  // namespace
}  // namespace tempest
