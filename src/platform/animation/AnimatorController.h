// An animator controller: the parameters, states and transitions of a state machine,
// loaded from a JSON asset (or built from definition structs) and shared read-only
// by every Animator that runs it.
//
// Asset format (keys other than these are errors, so typos fail at load):
//
//   {
//     "parameters": [                                  // names are unique
//       {"name": "isAttacking", "type": "bool"},       // bool | int | float | trigger
//       {"name": "flying", "type": "int", "default": 0}
//     ],
//     "defaultState": "idle",                          // optional: else the first state
//     "states": [
//       {"name": "idle", "length": 1.0, "loop": true}, // length: seconds at speed 1, > 0
//       {"name": "attack1", "length": 0.25, "speed": 1.0, "clip": "punch",
//        "behaviours": [{"class": "AttackState", "fields": {"index": 0, "isKick": false}}]}
//     ],
//     "transitions": [
//       {"from": "idle", "to": "attack1",
//        "conditions": [{"parameter": "isAttacking", "equals": true}]},
//       {"from": "attack1", "to": "idle", "exitTime": 1.0},
//       {"from": "*", "to": "hit", "conditions": [{"parameter": "hitted", "equals": true}]}
//     ]
//   }
//
// States: "loop" defaults to false, "speed" to 1 (≥ 0), "clip" (a name for whoever
// draws the state) to the state's name, "behaviours" to none; behaviour classes and
// their fields must be in the registry given to the loader (StateMachineBehaviour.h;
// none by default).
//
// Transitions: "from" is a state or "*" (any state); "conditions" all must hold;
// "exitTime" (≥ 0) is a point in the source state's normalised time (see Animator.h
// for when it counts as reached). A transition needs conditions, an exit time or
// both. Transitions are instant: "duration" may be given only as 0. Any-state
// transitions do not re-enter the state they lead to unless "canTransitionToSelf"
// is true, so a bool that stays set cannot restart a state every frame.
//
// Conditions, one operator each:
//   bool     {"parameter": p, "equals": true|false}  or "notEquals"
//   int      "equals" | "notEquals" | "greater" | "less" with a whole number
//   float    "greater" | "less" with a number
//   trigger  {"parameter": p}  (holds while the trigger is set)
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/animation/StateMachineBehaviour.h"

namespace tempest {

enum class AnimatorParameterType { boolean, integer, real, trigger };
enum class AnimatorConditionMode { equals, notEquals, greater, less, triggerSet };

// Name of the any-state source of a transition.
inline constexpr std::string_view kAnyState = "*";

// --- definitions: the form an asset is read into, or that code may fill itself ---

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::boolean;
  double defaultValue = 0.0;  // bool and trigger: non-zero is set
};

struct AnimatorConditionDef {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::equals;
  double threshold = 1.0;  // bool: 1 true, 0 false
};

struct StateBehaviourDef {
  std::string className;
  std::vector<std::pair<std::string, BehaviourValue>> fields;
};

struct AnimatorStateDef {
  std::string name;
  double length = 1.0;  // seconds at speed 1
  bool loop = false;
  double speed = 1.0;
  std::string clip;  // empty: the state's name
  std::vector<StateBehaviourDef> behaviours;
};

struct AnimatorTransitionDef {
  std::string from;  // a state name or kAnyState
  std::string to;
  std::vector<AnimatorConditionDef> conditions;
  std::optional<double> exitTime;
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorControllerDef {
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;
  std::string defaultState;  // empty: the first state
};

class AnimatorController;

// A loaded controller, or the reason there is none: "<source>: <problem>".
struct AnimatorControllerLoadResult {
  std::shared_ptr<const AnimatorController> controller;
  std::string error;
  explicit operator bool() const { return controller != nullptr; }
};

// Checks and compiles `def`. `sourceName` (a file name) starts every error message.
AnimatorControllerLoadResult buildAnimatorController(AnimatorControllerDef def, std::string sourceName,
                                                     const BehaviourRegistry& registry = BehaviourRegistry{});
// Parses an asset's JSON text; `sourceName` names it in errors.
AnimatorControllerLoadResult parseAnimatorController(std::string_view jsonText, std::string sourceName,
                                                     const BehaviourRegistry& registry = BehaviourRegistry{});
// Reads and parses an asset file. Never throws: a missing file, bad JSON or a bad
// controller gives an error naming the file and the problem.
AnimatorControllerLoadResult loadAnimatorController(const std::filesystem::path& path,
                                                    const BehaviourRegistry& registry = BehaviourRegistry{});

class AnimatorController {
 public:
  struct Condition {
    int parameter;
    AnimatorConditionMode mode;
    double threshold;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    bool hasExitTime;
    double exitTime;
    bool canTransitionToSelf;
    std::vector<Condition> conditions;
  };
  struct Behaviour {
    std::shared_ptr<const BehaviourClassInfo> cls;
    std::vector<std::pair<const BehaviourClassInfo::Field*, BehaviourValue>> fields;
  };
  struct State {
    std::string name;
    std::string clip;
    double length;
    double speed;
    bool loop;
    std::vector<Behaviour> behaviours;
    std::vector<int> transitions;  // indices into transitions(), in asset order
  };
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    double defaultValue;
  };

  const std::string& sourceName() const { return sourceName_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  // Any-state transitions, indices into transitions(), in asset order.
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  // -1 when there is no such parameter / state.
  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;

 private:
  friend AnimatorControllerLoadResult buildAnimatorController(AnimatorControllerDef, std::string,
                                                              const BehaviourRegistry&);
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using IndexMap = std::unordered_map<std::string, int, Hash, std::equal_to<>>;

  std::string sourceName_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = 0;
  IndexMap parameterIndex_;
  IndexMap stateIndex_;
};

const char* toString(AnimatorParameterType type);

}  // namespace tempest
