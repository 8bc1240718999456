// Animator evaluation and tween updates, per frame (targets: 5 µs for two fighters'
// animators with 20 states each, 10 µs for 100 running tweens).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace tempest {
namespace {

// Attached to every state, so entering, updating and leaving a state each cost a real virtual
// call.
struct Counter : StateMachineBehaviour {
  int index = 0;
  int calls = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++calls; }
  void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { ++calls; }
  void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++calls; }
};

// The transitions and the frame benchmark use these same spellings, so a renamed flag has to
// change there too.
const char* const kBools[] = {"isAttacking", "block",        "power",  "skill",  "ki_right", "ki_left",
                              "ultimate",    "end_ultimate", "hitted", "stuned", "die",      "flash_combo"};

// A fighter-like controller: 20 states, 12 bools and an int, any-state
// interruptions, an attack chain with exit times, and a behaviour on every state.
std::shared_ptr<const AnimatorController> fighterController(BehaviourRegistry& registry) {
  // The name given here is the one each state's behaviour entry uses, and "index" ties that
  // entry's value to the member. It is registered before the build below, which is handed this
  // registry.
  registry.add<Counter>("Counter").field("index", &Counter::index);
  AnimatorControllerDef def;
  for (const char* b : kBools) def.parameters.push_back({b, AnimatorParameterType::boolean, 0});
  def.parameters.push_back({"flying", AnimatorParameterType::integer, 0});
  const char* names[20] = {"idle",   "flyForward", "flyBack", "attack1",  "attack2", "attack3", "block",
                           "charge", "kiRight",    "kiLeft",  "ultimate", "release", "hit",     "stun",
                           "die",    "flash1",     "flash2",  "flash3",   "land",    "taunt"};
  for (int i = 0; i < 20; ++i) {
    AnimatorStateDef s;
    s.name = names[i];
    // Lengths cycle through five values from 0.2 to 0.4: attack1 (i = 3) gets 0.35, attack2 (i =
    // 4) 0.4 and attack3 (i = 5) 0.2.
    s.length = 0.2 + 0.05 * (i % 5);
    // The looping states are idle, flyForward, flyBack and, at index 7, charge.
    s.loop = i < 3 || i == 7;
    s.behaviours.push_back({"Counter", {{"index", std::int64_t{i}}}});
    def.states.push_back(s);
  }
  // Conditions hold a number, so a flag is compared with 1.0 or 0.0.
  auto when = [](const char* p, bool v) {
    return AnimatorConditionDef{p, AnimatorConditionMode::equals, v ? 1.0 : 0.0};
  };
  // Appends to def through a reference, so transitions are stored in the order of the calls below.
  // Leaving out exitTime gives a transition that depends on its conditions alone.
  auto add = [&def](const char* from, const char* to, std::vector<AnimatorConditionDef> conditions,
                    std::optional<double> exitTime = std::nullopt) {
    AnimatorTransitionDef t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    def.transitions.push_back(std::move(t));
  };
  add("*", "die", {when("die", true)});
  add("*", "stun", {when("stuned", true)});
  add("*", "hit", {when("hitted", true)});
  add("*", "block", {when("block", true)});
  add("*", "ultimate", {when("ultimate", true)});
  add("idle", "attack1", {when("isAttacking", true)});
  add("idle", "charge", {when("power", true)});
  add("idle", "kiRight", {when("ki_right", true)});
  // "flying" is an integer, so these limits leave no gap or overlap: above 0 enters flyForward and
  // below 1 leaves it, below 0 enters flyBack and above -1 leaves it.
  add("idle", "flyForward", {{"flying", AnimatorConditionMode::greater, 0}});
  add("idle", "flyBack", {{"flying", AnimatorConditionMode::less, 0}});
  add("flyForward", "idle", {{"flying", AnimatorConditionMode::less, 1}});
  add("flyBack", "idle", {{"flying", AnimatorConditionMode::greater, -1}});
  // Both ways out of attack1 share exit time 1.0; the one that needs isAttacking is stored ahead
  // of the unconditional return to idle. attack2 repeats the pattern.
  add("attack1", "attack2", {when("isAttacking", true)}, 1.0);
  add("attack1", "idle", {}, 1.0);
  add("attack2", "attack3", {when("isAttacking", true)}, 1.0);
  add("attack2", "idle", {}, 1.0);
  add("attack3", "idle", {}, 1.0);
  add("block", "idle", {when("block", false)});
  add("charge", "idle", {when("power", false)});
  add("kiRight", "kiLeft", {when("ki_left", true)}, 1.0);
  add("kiLeft", "idle", {}, 1.0);
  add("ultimate", "release", {when("end_ultimate", true)}, 1.0);
  add("release", "idle", {}, 1.0);
  add("hit", "idle", {}, 1.0);
  add("stun", "idle", {}, 1.0);
  add("die", "idle", {when("die", false)});
  // No transition leads into these five states; they bring the controller up to its 20 states.
  for (const char* f : {"flash1", "flash2", "flash3", "land", "taunt"}) add(f, "idle", {}, 1.0);
  AnimatorControllerLoadResult r = buildAnimatorController(def, "bench", registry);
  if (!r) Log::error(r.error);
  return r.controller;
}

// Both fighters share one controller. The animators belong to objects in the engine's scene, so
// the plain pointers here are good only while the rig lives.
struct AnimatorRig {
  Engine engine;
  BehaviourRegistry registry;
  std::vector<Animator*> animators;
  AnimatorSystem* system = nullptr;
  AnimatorRig() {
    system = &installAnimation(engine);
    auto controller = fighterController(registry);
    for (const char* name : {"player", "enemy"}) {
      GameObject& o = engine.scenes().activeScene().createObject(name);
      animators.push_back(&o.addComponent<Animator>(controller));
    }
    engine.step();  // starts them and enters idle
  }
};

// What the fight writes every frame: each fighter's flags as parameters, then the
// evaluation (the attack chain and fly states keep changing state).
void BM_AnimatorFrame_TwoFighters20States(benchmark::State& state) {
  AnimatorRig rig;
  std::int64_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (Animator* a : rig.animators) {
      // Clearing all 12 flags first makes 14 parameter writes per fighter each frame, and these
      // are part of the measured time.
      for (const char* b : kBools) a->setBool(b, false);
      // A 90-frame cycle: attack held for frames 0 to 39, nothing for 40 to 59, then flying = 3
      // for 60 to 89, which drives idle to flyForward and back.
      a->setBool("isAttacking", frame % 90 < 40);
      a->setInteger("flying", frame % 90 >= 60 ? 3 : 0);
    }
    // Called directly rather than through engine.step(), so the rest of the frame loop stays out
    // of the timing.
    rig.system->animate(1.0 / 60.0);
  }
  // The first fighter's total, not divided by the iterations.
  state.counters["state changes"] = static_cast<double>(rig.animators[0]->stateChanges());
}
BENCHMARK(BM_AnimatorFrame_TwoFighters20States)->Unit(benchmark::kMicrosecond);

// The flag is set once and stays true, so the attack chain keeps restarting from idle while the
// loop contains no parameter writes. Compare with the benchmark above to see what the writes cost.
void BM_AnimatorEvaluationOnly_TwoFighters20States(benchmark::State& state) {
  AnimatorRig rig;
  for (Animator* a : rig.animators) a->setBool("isAttacking", true);
  for (auto _ : state) rig.system->animate(1.0 / 60.0);
}
BENCHMARK(BM_AnimatorEvaluationOnly_TwoFighters20States)->Unit(benchmark::kMicrosecond);

// 100 tweens that keep running: positions, scales, rotations, floats and shakes.
void BM_TweenFrame_100Running(benchmark::State& state) {
  Engine engine;
  TweenSystem& system = installTweens(engine);
  // One float for each of the 20 float tweens. The lambdas below keep pointers into this vector,
  // so it must not be resized.
  std::vector<float> values(20, 0.0f);
  for (int i = 0; i < 100; ++i) {
    std::string name = "t";
    name += std::to_string(i);
    GameObject& o = engine.scenes().activeScene().createObject(name);
    // At 1/60 per update this takes 60 million updates to run out, so the load stays constant
    // while measuring.
    const double longTime = 1e6;
    switch (i % 5) {
      case 0:
        tweenPosition(o.transform(), Vec3(100, 50, 0), longTime);
        break;
      case 1:
        tweenScale(o.transform(), 3.0f, longTime).setEase(Ease::inOutCubic);
        break;
      case 2:
        tweenLocalRotation(o.transform(), Vec3(0, 0, 90), longTime);
        break;
      case 3: {
        // i is 3, 8, ... 98 here, so i / 5 gives each tween its own slot from 0 to 19. The pointer
        // is captured by value because the lambdas outlive this loop pass.
        float* v = &values[static_cast<std::size_t>(i / 5)];
        tweenFloat([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, longTime).setEase(Ease::outBounce);
        break;
      }
      case 4:
        shakePosition(o.transform(), longTime);
        break;  // 1000 offsets (the cap)
    }
  }
  for (auto _ : state) system.update(1.0 / 60.0);
  // Read after the loop: a value below 100 would mean that some tweens ended and the timing covers
  // less work.
  state.counters["tweens"] = Tween::activeCount();
}
BENCHMARK(BM_TweenFrame_100Running)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tempest

// Defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
