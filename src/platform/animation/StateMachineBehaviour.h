// Code attached to animator states, and the registry that creates it by class name.
//
// A controller asset names behaviours per state ("behaviours": [{"class":
// "AttackState", "fields": {"index": 0}}]); each Animator creates its own instances
// from the registry when it gets its controller, sets their fields from the asset,
// and calls them while its state machine runs (see Animator.h for exactly when):
//   OnStateEnter   in the evaluation that enters the state;
//   OnStateUpdate  in every later evaluation spent in the state, except the one
//                  that leaves it;
//   OnStateExit    in the evaluation that leaves it, before the next state's enter.
//
// Register every class before loading the controllers that use it: the loader
// checks class names, field names and field types, so a typo fails at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace tempest {

class Animator;

// What a behaviour learns of its state. Valid only during the call it is passed to.
struct AnimatorStateInfo {
  std::string_view name;
  int stateIndex = -1;
  // Time in the state in units of its length: 0 on entry, 1 after one length at
  // speed 1. It keeps counting past 1 (the integer part is the loop count for a
  // looping state; a state that does not loop holds its last pose).
  double normalizedTime = 0.0;
  double length = 0.0;  // seconds at speed 1
  double speed = 1.0;
  bool loop = false;

  bool isName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

// A field value written in an asset: JSON true/false, a whole number, a real or a text.
using BehaviourValue = std::variant<bool, std::int64_t, double, std::string>;

enum class BehaviourFieldType { boolean, integer, real, text };

// One registered behaviour class: how to make it and which fields the asset may set.
struct BehaviourClassInfo {
  struct Field {
    std::string name;
    BehaviourFieldType type;
    std::function<void(StateMachineBehaviour&, const BehaviourValue&)> assign;
  };
  std::string name;
  std::function<std::unique_ptr<StateMachineBehaviour>()> make;
  std::vector<Field> fields;

  const Field* field(std::string_view fieldName) const;
  // Empty when `value` may be stored in the field, else the reason it may not.
  static std::string checkValue(const Field& field, const BehaviourValue& value);
};

// Returned by BehaviourRegistry::add to declare the fields of the class:
//   registry.add<AttackState>("AttackState").field("index", &AttackState::index)
//                                           .field("isKick", &AttackState::isKick);
// Field members may be bool, int, float, double or std::string.
template <class T>
class BehaviourClass {
 public:
  explicit BehaviourClass(std::shared_ptr<BehaviourClassInfo> info) : info_(std::move(info)) {}

  template <class V>
  BehaviourClass& field(std::string name, V T::*member) {
    BehaviourClassInfo::Field f;
    f.name = std::move(name);
    if constexpr (std::is_same_v<V, bool>) {
      f.type = BehaviourFieldType::boolean;
      f.assign = [member](StateMachineBehaviour& b, const BehaviourValue& v) {
        static_cast<T&>(b).*member = std::get<bool>(v);
      };
    } else if constexpr (std::is_same_v<V, int>) {
      f.type = BehaviourFieldType::integer;
      f.assign = [member](StateMachineBehaviour& b, const BehaviourValue& v) {
        static_cast<T&>(b).*member = static_cast<int>(std::get<std::int64_t>(v));
      };
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
      f.type = BehaviourFieldType::real;
      f.assign = [member](StateMachineBehaviour& b, const BehaviourValue& v) {
        const double d =
            std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(std::get<std::int64_t>(v));
        static_cast<T&>(b).*member = static_cast<V>(d);
      };
    } else {
      static_assert(std::is_same_v<V, std::string>, "behaviour fields are bool, int, float, double or std::string");
      f.type = BehaviourFieldType::text;
      f.assign = [member](StateMachineBehaviour& b, const BehaviourValue& v) {
        static_cast<T&>(b).*member = std::get<std::string>(v);
      };
    }
    info_->fields.push_back(std::move(f));
    return *this;
  }

 private:
  std::shared_ptr<BehaviourClassInfo> info_;
};

// The behaviour classes a controller may name, by name. Each loader of a controller
// is given the registry its asset needs (there is no shared one).
class BehaviourRegistry {
 public:
  // Registers (or replaces) the class `name`. Controllers loaded earlier keep the
  // class they were loaded with.
  template <class T>
  BehaviourClass<T> add(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    static_assert(std::is_default_constructible_v<T>);
    auto info = std::make_shared<BehaviourClassInfo>();
    info->name = name;
    info->make = [] { return std::unique_ptr<StateMachineBehaviour>(std::make_unique<T>()); };
    classes_[std::move(name)] = info;
    return BehaviourClass<T>(info);
  }

  // The class, or null when no class has that name.
  std::shared_ptr<const BehaviourClassInfo> find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }
  void remove(std::string_view name);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<BehaviourClassInfo>, Hash, std::equal_to<>> classes_;
};

}  // namespace tempest
