// The Animator component: runs one AnimatorController's state machine for one object
// (one per fighter), holding its parameter values and its own behaviour instances.
//
// When it runs. The AnimatorSystem (installAnimation) evaluates every started,
// active and enabled Animator once per frame in the engine's animate phase: after
// the components' Update, the tweens and the routines, before LateUpdate. So a
// parameter written in Update (or a routine) is seen by the same frame's
// evaluation, and LateUpdate sees the state that evaluation chose. Animators are
// evaluated in the order they were first enabled. A frame whose scaled time does
// not advance (time scale 0: the game is paused) evaluates nothing: no state time,
// no transitions, no behaviour calls.
//
// One evaluation, with dt the frame's scaled time:
//   1. The first evaluation enters the default state (or the state asked for with
//      play()) at normalised time 0 and does nothing else.
//   2. Otherwise, if play() asked for a state, that state change is this
//      evaluation's transition.
//   3. Otherwise the state's normalised time advances by
//      dt × animator speed × state speed / state length, then the transitions are
//      tried in this priority order, and the first one that holds fires:
//        a. any-state transitions, in asset order (hits, stuns and deaths
//           interrupt whatever runs),
//        b. the current state's own transitions, in asset order.
//      A transition holds when all its conditions hold and, if it has an exit time,
//      the exit time has been reached (below).
//   4. If one fired: its triggers are reset, then the old state's behaviours get
//      OnStateExit, then the new state's behaviours get OnStateEnter, in this order
//      (so a hit box that two consecutive states show stays shown, and an effect
//      that a state shows on enter and hides on exit survives re-entering that
//      state). The new state starts at normalised time 0.
//      If none fired: the current state's behaviours get OnStateUpdate.
//   At most one transition fires per evaluation. A state's behaviours therefore get
//   OnStateUpdate in every evaluation spent in the state except the one that
//   entered it and the one that left it. Behaviours of one state are called in
//   asset order. A transition, once fired, always completes both exit and enter.
//
// Exit time e, checked against the source state's normalised time t:
//   - a state that does not loop: reached in every evaluation with t ≥ e, so the
//     transition fires at the first evaluation at which t has reached e and its
//     other conditions hold;
//   - a looping state: reached in the evaluation in which t passes e, e + 1, e + 2,
//     … (the first evaluation after entering also counts t = 0), so the exit time
//     is re-checked once in every loop.
//
// Parameters. Writes take effect at the next evaluation (they are stored at once and
// read when transitions are tried). A trigger stays set until a transition that
// tests it fires, or until resetTrigger(). Writing or reading a parameter that the
// controller does not have, or with the wrong type, is a no-op (reads give
// false/0), logged once per name and animator. Names are looked up once per place
// that passes them (by the address of the text, checked against the name), so
// writing parameters every frame by name costs no hashing.
//
// Copies (templates): a copy gets the same controller, parameter values and speed,
// fresh behaviour instances, and enters the default state at its first evaluation.
// Disabling keeps the state; destroying calls no OnStateExit.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Component.h"

namespace tempest {

class Animator : public ComponentOf<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);
  Animator(const Animator& other);
  ~Animator() override;

  // Replaces the controller: parameters back to their defaults, new behaviour
  // instances, the default state entered at the next evaluation (the old state gets
  // no exit). Called from a behaviour, it takes effect after the evaluation.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // --- parameters ---
  void setBool(std::string_view name, bool value);
  void setInteger(std::string_view name, int value);
  void setFloat(std::string_view name, float value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;  // also tells whether a trigger is set
  int getInteger(std::string_view name) const;
  float getFloat(std::string_view name) const;
  bool hasParameter(std::string_view name) const;

  // Multiplies every state's speed; 0 holds the state time (transitions and
  // behaviours still run). Negative values count as 0.
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // Changes to `stateName` at the next evaluation, as that evaluation's transition
  // (exit, then enter; also re-enters the current state). Unknown names are logged.
  void play(std::string_view stateName);

  // --- the current state (what the HUD, tests and dumps read) ---
  // False before the first evaluation.
  bool hasState() const { return current_ >= 0; }
  // Empty before the first evaluation.
  std::string_view currentStateName() const;
  double normalizedTime() const { return current_ >= 0 ? time_ : 0.0; }
  bool isInState(std::string_view stateName) const { return hasState() && currentStateName() == stateName; }
  AnimatorStateInfo currentStateInfo() const;
  // Number of state changes so far (the first entry included).
  std::uint64_t stateChanges() const { return stateChanges_; }
  // Behaviour instances of a state, in asset order (for tests and tools).
  const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours(int stateIndex) const;

  // One evaluation of `dtSec` seconds of scaled time; called by the AnimatorSystem
  // (a call from inside an evaluation, by a behaviour, is ignored).
  void evaluate(double dtSec);

  void OnEnable() override;
  // The state, its normalised time and every parameter by name (bools and
  // triggers as true/false, integers, floats).
  void describe(StateWriter& out) const override;

 private:
  struct Value {
    bool b = false;
    int i = 0;
    float f = 0.0f;
  };

  void adopt(std::shared_ptr<const AnimatorController> controller);
  void createBehaviours();
  // The parameter's index, or -1 (reported) when it is missing or of another type;
  // getBool may also read a trigger.
  int resolve(std::string_view name, AnimatorParameterType type, const char* action, bool readingBool = false) const;
  void report(std::string_view name, const std::string& problem) const;
  // The controller's index of parameter `name`, or -1.
  int parameterIndex(std::string_view name) const;
  bool holds(const AnimatorController::Transition& t, double previous, bool firstCheck) const;
  void changeState(int to);
  void enterState(int state);
  AnimatorStateInfo infoFor(int state) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
  int current_ = -1;
  double time_ = 0.0;
  std::uint64_t evaluationsInState_ = 0;
  std::uint64_t stateChanges_ = 0;
  float speed_ = 1.0f;
  int pendingPlay_ = -1;
  bool evaluating_ = false;
  bool hasPendingController_ = false;
  std::shared_ptr<const AnimatorController> pendingController_;
  bool registered_ = false;
  mutable std::vector<std::string> reported_;
  // Names seen before, by where their text lives: a direct-mapped table.
  struct KnownName {
    const char* text = nullptr;
    std::size_t size = 0;
    int index = -1;
  };
  static constexpr std::size_t kKnownNames = 64;
  mutable std::array<KnownName, kKnownNames> knownNames_{};
};

}  // namespace tempest
