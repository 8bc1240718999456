/*
 * Steps an animator controller's state machine for one object and calls the behaviours of its
 * states. The setters and play() only store values or a wish; evaluate() reads them, picks at most
 * one state change and carries it out through changeState() and enterState(). The controller is
 * shared and read only, so what varies per object lives here: parameter values, state time and
 * behaviour instances, held in lists parallel to the controller's parameters and states. adopt()
 * rebuilds those lists together, and setController() puts it off during an evaluation, when they
 * are in use.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"

namespace tempest {

namespace {
// Normalised times are sums of many frame steps: compare with a little slack so that
// 15 steps of 1/15 reach 1.
constexpr double kTimeSlack = 1e-9;
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { adopt(std::move(controller)); }

// Members not listed here start at their initial values: a waiting play() is not carried over, and
// registered_ is false, so the copy adds itself to the system in its own OnEnable.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), controller_(other.controller_), values_(other.values_), speed_(other.speed_) {
  createBehaviours();
}

Animator::~Animator() = default;

void Animator::describe(StateWriter& out) const {
  out.writeText("state", hasState() ? currentStateName() : "");
  out.writeNumber("normalizedTime", normalizedTime());
  out.beginObject("parameters");
  if (controller_) {
    const auto& params = controller_->parameters();
    for (std::size_t i = 0; i < params.size() && i < values_.size(); ++i) {
      const Value& v = values_[i];
      switch (params[i].type) {
        // A trigger shares the b slot with booleans, so it is written as true while it is set and
        // not yet consumed.
        case AnimatorParameterType::boolean:
        case AnimatorParameterType::trigger: out.writeBool(params[i].name, v.b); break;
        case AnimatorParameterType::integer: out.writeInt(params[i].name, v.i); break;
        case AnimatorParameterType::real: out.writeNumber(params[i].name, v.f); break;
      }
    }
  }
  out.endObject();
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // A behaviour may call this while evaluate() walks the behaviour lists and holds references into
  // the controller, so the swap waits. A second call before the end of the evaluation replaces the
  // first.
  if (evaluating_) {
    pendingController_ = std::move(controller);
    // A separate flag is needed because the waiting controller may itself be null, which means
    // that the animator is to have none.
    hasPendingController_ = true;
    return;
  }
  adopt(std::move(controller));
}

// Resets what is tied to the old controller's indices or names: the state, a waiting play(), the
// cached parameter indices and the list of names already reported. speed_, stateChanges_ and
// registered_ carry on.
void Animator::adopt(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  values_.clear();
  current_ = -1;
  time_ = 0.0;
  evaluationsInState_ = 0;
  pendingPlay_ = -1;
  reported_.clear();
  knownNames_.fill({});
  if (controller_) {
    for (const auto& p : controller_->parameters()) {
      Value v;
      // All three slots are filled from the one default, and the parameter's type decides which is
      // read later: a default of 3 gives true, 3 and 3.0.
      v.b = p.defaultValue != 0.0;
      v.i = static_cast<int>(p.defaultValue);
      v.f = static_cast<float>(p.defaultValue);
      values_.push_back(v);
    }
  }
  createBehaviours();
}

// Makes one instance per behaviour definition, so that animators sharing a controller do not share
// behaviour state. The outer index is the state index and the inner one the asset order, which
// enterState() and the others rely on.
void Animator::createBehaviours() {
  behaviours_.clear();
  if (!controller_) return;
  behaviours_.resize(controller_->states().size());
  for (std::size_t s = 0; s < controller_->states().size(); ++s) {
    for (const auto& def : controller_->states()[s].behaviours) {
      std::unique_ptr<StateMachineBehaviour> b = def.cls->make();
      for (const auto& [field, value] : def.fields) field->assign(*b, value);
      behaviours_[s].push_back(std::move(b));
    }
  }
}

const std::vector<std::unique_ptr<StateMachineBehaviour>>& Animator::behaviours(int stateIndex) const {
  // Static, so that the reference returned for an index out of range stays valid after the call.
  static const std::vector<std::unique_ptr<StateMachineBehaviour>> none;
  if (stateIndex < 0 || static_cast<std::size_t>(stateIndex) >= behaviours_.size()) return none;
  return behaviours_[static_cast<std::size_t>(stateIndex)];
}

// --- parameters ---

void Animator::report(std::string_view name, const std::string& problem) const {
  // The name alone is the key, so a second problem with the same name stays silent, even one of
  // another kind, until adopt() clears the list.
  for (const std::string& r : reported_)
    if (r == name) return;
  reported_.emplace_back(name);
  const GameObject* owner = gameObjectPtr();
  Log::warning("Animator on '" + (owner ? owner->path() : std::string("(no object)")) + "': " + problem + " (ignored)");
}

int Animator::parameterIndex(std::string_view name) const {
  // Fibonacci hashing of the text's address; a hit is checked against the name, as
  // the same address may hold other text later.
  const auto address = reinterpret_cast<std::uintptr_t>(name.data());
  // The top 6 bits of the 64-bit product pick one of the kKnownNames = 64 slots, so the shift of
  // 58 and the table size must change together. Two names that fall into one slot just displace
  // each other.
  KnownName& known = knownNames_[static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 58)];
  if (known.text == name.data() && known.size == name.size() &&
      controller_->parameters()[static_cast<std::size_t>(known.index)].name == name)
    return known.index;
  const int p = controller_->parameterIndex(name);
  if (p >= 0) known = {name.data(), name.size(), p};
  return p;
}

int Animator::resolve(std::string_view name, AnimatorParameterType type, const char* action, bool readingBool) const {
  if (!controller_) {
    report(name, std::string(action) + " parameter '" + std::string(name) + "' without a controller");
    return -1;
  }
  const int p = parameterIndex(name);
  if (p < 0) {
    report(name, std::string(action) + " unknown parameter '" + std::string(name) + "'");
    return -1;
  }
  const AnimatorParameterType actual = controller_->parameters()[static_cast<std::size_t>(p)].type;
  // getBool() may look at a trigger without consuming it; the setters do not pass readingBool, so
  // setBool() on a trigger is refused.
  const bool readsTrigger = readingBool && actual == AnimatorParameterType::trigger;
  if (actual != type && !readsTrigger) {
    report(name, std::string(action) + " parameter '" + std::string(name) + "' as " + toString(type) + ", but it is " +
                     (actual == AnimatorParameterType::integer ? "an " : "a ") + toString(actual));
    return -1;
  }
  return p;
}

void Animator::setBool(std::string_view name, bool value) {
  const int p = resolve(name, AnimatorParameterType::boolean, "writing");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = value;
}

void Animator::setInteger(std::string_view name, int value) {
  const int p = resolve(name, AnimatorParameterType::integer, "writing");
  if (p >= 0) values_[static_cast<std::size_t>(p)].i = value;
}

void Animator::setFloat(std::string_view name, float value) {
  const int p = resolve(name, AnimatorParameterType::real, "writing");
  if (p >= 0) values_[static_cast<std::size_t>(p)].f = value;
}

void Animator::setTrigger(std::string_view name) {
  const int p = resolve(name, AnimatorParameterType::trigger, "setting");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = true;
}

void Animator::resetTrigger(std::string_view name) {
  const int p = resolve(name, AnimatorParameterType::trigger, "resetting");
  if (p >= 0) values_[static_cast<std::size_t>(p)].b = false;
}

bool Animator::getBool(std::string_view name) const {
  const int p = resolve(name, AnimatorParameterType::boolean, "reading", true);
  return p >= 0 && values_[static_cast<std::size_t>(p)].b;
}

int Animator::getInteger(std::string_view name) const {
  const int p = resolve(name, AnimatorParameterType::integer, "reading");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].i : 0;
}

float Animator::getFloat(std::string_view name) const {
  const int p = resolve(name, AnimatorParameterType::real, "reading");
  return p >= 0 ? values_[static_cast<std::size_t>(p)].f : 0.0f;
}

bool Animator::hasParameter(std::string_view name) const {
  // Goes round resolve(), so asking for a missing parameter is not reported, and a parameter of
  // whatever type counts.
  return controller_ && parameterIndex(name) >= 0;
}

void Animator::play(std::string_view stateName) {
  const int s = controller_ ? controller_->stateIndex(stateName) : -1;
  if (s < 0) {
    report(stateName, "play() of unknown state '" + std::string(stateName) + "'");
    return;
  }
  // The state is resolved to an index at once, but entered only in evaluate(). A later play()
  // before that replaces this one.
  pendingPlay_ = s;
}

// --- state ---

std::string_view Animator::currentStateName() const {
  if (current_ < 0) return {};
  return controller_->states()[static_cast<std::size_t>(current_)].name;
}

AnimatorStateInfo Animator::infoFor(int state) const {
  AnimatorStateInfo info;
  if (state < 0 || !controller_) return info;
  const auto& st = controller_->states()[static_cast<std::size_t>(state)];
  info.name = st.name;
  info.stateIndex = state;
  // Only the current state has a running time. enterState() sets current_ and time_ first, so the
  // info it passes on shows 0.
  info.normalizedTime = state == current_ ? time_ : 0.0;
  info.length = st.length;
  info.speed = st.speed;
  info.loop = st.loop;
  return info;
}

AnimatorStateInfo Animator::currentStateInfo() const { return infoFor(current_); }

bool Animator::holds(const AnimatorController::Transition& t, double previous, bool firstCheck) const {
  if (t.hasExitTime) {
    const bool loop = controller_->states()[static_cast<std::size_t>(current_)].loop;
    if (!loop) {
      // The time of a state that does not loop is not capped at 1, so an exit time of 1.5 can be
      // reached as well.
      if (time_ + kTimeSlack < t.exitTime) return false;
    } else {
      // The first point e + k (k ≥ 0) after `previous` (at or after it on the first
      // check since entering); reached when the time is now at or past it.
      const double lower = firstCheck ? previous - 2 * kTimeSlack : previous + kTimeSlack;
      // With exit time 0.8, a step from 0.7 to 0.9 gives k = 0 and passes 0.8; the next step
      // starts at 0.9, gives k = 1 and waits for 1.8. The max keeps an exit time above 1 from
      // being met early: 2.5 from time 0 would otherwise give k = -2.
      const double k = std::max(0.0, std::floor(lower - t.exitTime) + 1.0);
      if (time_ + kTimeSlack < t.exitTime + k) return false;
    }
  }
  for (const auto& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::triggerSet:
        ok = v.b;
        break;
      case AnimatorConditionMode::equals:
        // Whatever is not boolean is compared as an integer here. compileCondition() admits equals
        // and notEquals for those two types only, so a float does not reach this line.
        ok =
            type == AnimatorParameterType::boolean ? v.b == (c.threshold != 0.0) : v.i == static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::notEquals:
        ok =
            type == AnimatorParameterType::boolean ? v.b != (c.threshold != 0.0) : v.i != static_cast<int>(c.threshold);
        break;
      case AnimatorConditionMode::greater:
        ok = type == AnimatorParameterType::integer ? v.i > static_cast<int>(c.threshold) : v.f > c.threshold;
        break;
      case AnimatorConditionMode::less:
        ok = type == AnimatorParameterType::integer ? v.i < static_cast<int>(c.threshold) : v.f < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The new state is in place before OnStateEnter runs, so a behaviour that asks the animator for
// its state there sees the new one at time 0.
void Animator::enterState(int state) {
  current_ = state;
  time_ = 0.0;
  evaluationsInState_ = 0;
  ++stateChanges_;
  const AnimatorStateInfo info = infoFor(state);
  auto& list = behaviours_[static_cast<std::size_t>(state)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnStateEnter(*this, info);
}

void Animator::changeState(int to) {
  // Taken before the change, so that OnStateExit gets the time the old state had reached. current_
  // still names the old state during those calls.
  const AnimatorStateInfo old = infoFor(current_);
  auto& list = behaviours_[static_cast<std::size_t>(current_)];
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnStateExit(*this, old);
  enterState(to);
}

void Animator::evaluate(double dtSec) {
  // The negated comparison also turns away a NaN. The evaluating_ test stops a behaviour from
  // starting a nested evaluation.
  if (evaluating_ || !controller_ || !(dtSec > 0.0)) return;
  evaluating_ = true;
  if (current_ < 0) {
    const int first = pendingPlay_ >= 0 ? pendingPlay_ : controller_->defaultState();
    // Cleared before the behaviours run, so a play() made in OnStateEnter is kept for the next
    // evaluation.
    pendingPlay_ = -1;
    enterState(first);
  } else if (pendingPlay_ >= 0) {
    const int to = pendingPlay_;
    pendingPlay_ = -1;
    // No transition is tried on this path, so triggers that are set stay set and the old state's
    // time does not advance.
    changeState(to);
  } else {
    const auto& st = controller_->states()[static_cast<std::size_t>(current_)];
    const double previous = time_;
    // For example, a 1/60 s step in a state of length 0.5 at speeds of 1 adds 1/30, so 30
    // evaluations reach time 1. The build refuses lengths that are not above 0. In a looping state
    // the time is not wrapped, which holds() needs to count the loops.
    time_ += dtSec * static_cast<double>(speed_) * st.speed / st.length;
    const bool firstCheck = evaluationsInState_ == 0;
    ++evaluationsInState_;

    const AnimatorController::Transition* fired = nullptr;
    for (int index : controller_->anyStateTransitions()) {
      const auto& t = controller_->transitions()[static_cast<std::size_t>(index)];
      // Without this test, a condition that stays true, such as a boolean, would restart its
      // target state in each evaluation.
      if (t.to == current_ && !t.canTransitionToSelf) continue;
      if (holds(t, previous, firstCheck)) {
        fired = &t;
        break;
      }
    }
    if (!fired) {
      for (int index : st.transitions) {
        const auto& t = controller_->transitions()[static_cast<std::size_t>(index)];
        if (holds(t, previous, firstCheck)) {
          fired = &t;
          break;
        }
      }
    }
    if (fired) {
      // Done before changeState(), so a trigger set again by an exit or enter behaviour survives
      // to the next evaluation. Only the fired transition's triggers are consumed.
      for (const auto& c : fired->conditions)
        if (c.mode == AnimatorConditionMode::triggerSet) values_[static_cast<std::size_t>(c.parameter)].b = false;
      changeState(fired->to);
    } else {
      const AnimatorStateInfo info = infoFor(current_);
      auto& list = behaviours_[static_cast<std::size_t>(current_)];
      for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnStateUpdate(*this, info);
    }
  }
  // The flag must fall before the waiting controller is adopted, once nothing refers to the old
  // one's states and transitions.
  evaluating_ = false;
  if (hasPendingController_) {
    hasPendingController_ = false;
    adopt(std::move(pendingController_));
    pendingController_.reset();
  }
}

void Animator::OnEnable() {
  // Registers once, so enabling again neither adds the animator twice nor changes its place in the
  // evaluation order.
  if (registered_) return;
  AnimatorSystem* system = EngineContext::current().system<AnimatorSystem>();
  if (!system) {
    // Once per engine.
    struct Warned {
      bool done = false;
    };
    bool& warned = EngineContext::current().state<Warned>().done;
    if (!warned) Log::error("an Animator was enabled but animation is not installed (installAnimation)");
    warned = true;
    // registered_ stays false, so a later enable tries again.
    return;
  }
  registered_ = true;
  system->add(*this);
}

}  // namespace tempest
