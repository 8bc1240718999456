/*
 * Turns a JSON description of a state machine into a checked controller in which names have become
 * indices. Loading a file passes its text to the parser, which builds a plain definition and hands
 * it to buildAnimatorController(); a definition made in code can enter there directly. The JSON
 * part therefore checks only shape and value kinds, while the build checks names, ranges and
 * references. Helpers report a problem by throwing through fail(), and the first one ends the
 * load: the public functions catch it and return a null controller with a message that starts with
 * the source name.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "platform/json/Json.h"

namespace tempest {

namespace {

using json = Json;

// Thrown inside this file only, turned into the result's error.
struct LoadError {
  // Says where in the controller the problem is, but not in which source; the catching function
  // puts the source name in front.
  std::string message;
};

// Being noreturn, it lets a caller use a value right after its check, and lets functions such as
// parseParameterType() end without a return.
[[noreturn]] void fail(std::string message) { throw LoadError{std::move(message)}; }

std::string inQuotes(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 2);
  r.push_back('\'');
  r.append(s);
  r.push_back('\'');
  return r;
}

// Counts from 1 for the reader: index 0 from Idle to Run gives "transition 1 ('Idle' -> 'Run')".
// The names alone would not do, as several transitions may join the same two states.
std::string transitionLabel(std::size_t index, const AnimatorTransitionDef& t) {
  return "transition " + std::to_string(index + 1) + " (" + inQuotes(t.from) + " -> " + inQuotes(t.to) + ")";
}

// Tests for finite first, because an infinity equals its own floor: -2.0 passes, while 2.5, NaN
// and infinity do not.
bool isWhole(double v) { return std::isfinite(v) && std::floor(v) == v; }

// --- checks of the definition ---

AnimatorController::Condition compileCondition(const AnimatorConditionDef& c, const std::string& where,
                                               const AnimatorController& ctl,
                                               const std::vector<AnimatorController::Parameter>& params) {
  // Looks the name up in the half-built controller, so the parameters must have been added before
  // the first transition is compiled.
  const int p = ctl.parameterIndex(c.parameter);
  if (p < 0) fail(where + ": condition on unknown parameter " + inQuotes(c.parameter));
  const AnimatorParameterType type = params[static_cast<std::size_t>(p)].type;
  using M = AnimatorConditionMode;
  const std::string on = where + ": condition on " + toString(type) + " parameter " + inQuotes(c.parameter);
  switch (type) {
    case AnimatorParameterType::trigger:
      // The threshold of a trigger condition is carried along but not read when the condition is
      // tried.
      if (c.mode != M::triggerSet) fail(on + " takes no operator");
      break;
    case AnimatorParameterType::boolean:
      // Animator::holds() compares the float slot for greater and less unless the type is integer,
      // so a boolean let through here would be judged by the wrong slot.
      if (c.mode != M::equals && c.mode != M::notEquals) fail(on + " must use equals or notEquals");
      break;
    case AnimatorParameterType::integer:
      if (c.mode == M::triggerSet) fail(on + " needs an operator");
      // Animator::holds() casts the threshold to int. A "less than 2.5" would become "less than 2"
      // and leave out the value 2.
      if (!isWhole(c.threshold)) fail(on + " must compare with a whole number");
      break;
    case AnimatorParameterType::real:
      // equals and notEquals read the integer slot for a float, which setFloat() does not write,
      // so they must not get past this point.
      if (c.mode != M::greater && c.mode != M::less) fail(on + " must use greater or less");
      if (!std::isfinite(c.threshold)) fail(on + " must compare with a number");
      break;
  }
  return {p, c.mode, c.threshold};
}

// --- JSON reading ---

void checkKeys(const json& obj, const std::string& where, std::initializer_list<std::string_view> allowed) {
  // Refusing unknown keys makes a misspelt optional key an error; otherwise a transition with a
  // typo in exitTime would load as one without an exit time.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool ok = false;
    for (std::string_view a : allowed) ok = ok || it.key() == a;
    if (!ok) fail(where + ": unknown key " + inQuotes(it.key()));
  }
}

// Returns a reference into obj, so obj must outlive its use.
const json& member(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) fail(where + ": missing " + inQuotes(key));
  return *it;
}

std::string readText(const json& v, const std::string& what) {
  if (!v.is_string()) fail(what + " must be a text");
  return v.get<std::string>();
}

// Takes whole and fractional numbers alike and gives a double; NaN and range checks are left to
// the build.
double readNumber(const json& v, const std::string& what) {
  if (!v.is_number()) fail(what + " must be a number");
  return v.get<double>();
}

bool readBool(const json& v, const std::string& what) {
  if (!v.is_boolean()) fail(what + " must be true or false");
  return v.get<bool>();
}

const json& readArray(const json& obj, const char* key, const std::string& where) {
  // A missing list counts as an empty one. It is static because the function returns a reference;
  // a key that is present but holds no list is still an error.
  static const json empty = json::array();
  auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_array()) fail(where + ": " + inQuotes(key) + " must be a list");
  return *it;
}

// The match is exact, case included, and the words are the ones toString() gives back in messages.
AnimatorParameterType parseParameterType(const std::string& s, const std::string& where) {
  if (s == "bool") return AnimatorParameterType::boolean;
  if (s == "int") return AnimatorParameterType::integer;
  if (s == "float") return AnimatorParameterType::real;
  if (s == "trigger") return AnimatorParameterType::trigger;
  fail(where + ": unknown parameter type " + inQuotes(s) + " (bool, int, float or trigger)");
}

AnimatorParameterDef parseParameter(const json& j, std::size_t index) {
  // Errors name the parameter by its position, counted from 1, until its name has been read, and
  // by its name from then on.
  std::string where = "parameter " + std::to_string(index + 1);
  if (!j.is_object()) fail(where + " must be an object");
  checkKeys(j, where, {"name", "type", "default"});
  AnimatorParameterDef p;
  p.name = readText(member(j, "name", where), where + " name");
  where = "parameter " + inQuotes(p.name);
  p.type = parseParameterType(readText(member(j, "type", where), where + " type"), where);
  if (auto it = j.find("default"); it != j.end()) {
    switch (p.type) {
      case AnimatorParameterType::boolean:
      case AnimatorParameterType::trigger:
        // A default of true on a trigger makes it start out set, so the first transition that
        // tests it can fire without a call to setTrigger().
        p.defaultValue = readBool(*it, where + " default") ? 1.0 : 0.0;
        break;
      case AnimatorParameterType::integer:
        if (!it->is_number_integer()) fail(where + " default must be a whole number");
        p.defaultValue = it->get<double>();
        break;
      case AnimatorParameterType::real:
        p.defaultValue = readNumber(*it, where + " default");
        break;
    }
  }
  return p;
}

BehaviourValue parseBehaviourValue(const json& v, const std::string& what) {
  if (v.is_boolean()) return v.get<bool>();
  // Must come before the general number test, which whole numbers pass too; in the other order
  // each of them would become a double.
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return v.get<std::string>();
  fail(what + " must be true/false, a number or a text");
}

AnimatorStateDef parseState(const json& j, std::size_t index) {
  std::string where = "state " + std::to_string(index + 1);
  if (!j.is_object()) fail(where + " must be an object");
  AnimatorStateDef s;
  // The name is read before the keys are checked, so that even an unknown key is reported with the
  // state's name.
  s.name = readText(member(j, "name", where), where + " name");
  where = "state " + inQuotes(s.name);
  checkKeys(j, where, {"name", "length", "loop", "speed", "clip", "behaviours"});
  // Only name and length are required; the optional keys that are absent leave the defaults of
  // AnimatorStateDef in place. Ranges are checked in the build.
  s.length = readNumber(member(j, "length", where), where + " length");
  if (auto it = j.find("loop"); it != j.end()) s.loop = readBool(*it, where + " loop");
  if (auto it = j.find("speed"); it != j.end()) s.speed = readNumber(*it, where + " speed");
  if (auto it = j.find("clip"); it != j.end()) s.clip = readText(*it, where + " clip");
  const json& behaviours = readArray(j, "behaviours", where);
  for (std::size_t i = 0; i < behaviours.size(); ++i) {
    const json& b = behaviours[i];
    const std::string bw = where + " behaviour " + std::to_string(i + 1);
    if (!b.is_object()) fail(bw + " must be an object");
    checkKeys(b, bw, {"class", "fields"});
    StateBehaviourDef def;
    // The class and its fields stay plain names here, since finding them needs the registry, which
    // only the build has.
    def.className = readText(member(b, "class", bw), bw + " class");
    if (auto it = b.find("fields"); it != b.end()) {
      if (!it->is_object()) fail(bw + " fields must be an object");
      for (auto f = it->begin(); f != it->end(); ++f)
        def.fields.emplace_back(f.key(), parseBehaviourValue(f.value(), bw + " field " + inQuotes(f.key())));
    }
    s.behaviours.push_back(std::move(def));
  }
  return s;
}

AnimatorConditionDef parseCondition(const json& j, const std::string& where) {
  if (!j.is_object()) fail(where + ": a condition must be an object");
  checkKeys(j, where, {"parameter", "equals", "notEquals", "greater", "less"});
  AnimatorConditionDef c;
  c.parameter = readText(member(j, "parameter", where), where + ": condition parameter");
  // A condition without an operator means "the trigger is set". Whether the parameter really is a
  // trigger is checked in compileCondition(), which refuses this mode for the other types.
  c.mode = AnimatorConditionMode::triggerSet;
  int operators = 0;
  const std::pair<const char*, AnimatorConditionMode> ops[] = {{"equals", AnimatorConditionMode::equals},
                                                               {"notEquals", AnimatorConditionMode::notEquals},
                                                               {"greater", AnimatorConditionMode::greater},
                                                               {"less", AnimatorConditionMode::less}};
  for (const auto& [key, mode] : ops) {
    auto it = j.find(key);
    if (it == j.end()) continue;
    ++operators;
    c.mode = mode;
    const std::string what = where + ": condition on " + inQuotes(c.parameter);
    // Both kinds end up in one double: "equals": true gives 1.0, and "greater": 3 gives 3.0. After
    // this, true and 1 look the same, which is why checkConditionValueKinds() goes back to the
    // JSON.
    if (it->is_boolean())
      c.threshold = it->get<bool>() ? 1.0 : 0.0;
    else
      c.threshold = readNumber(*it, what + " value");
  }
  // Two operators in one condition are refused, as only one mode can be kept. A range such as
  // above 2 and below 5 takes two conditions on the same parameter, which must both hold.
  if (operators > 1) fail(where + ": condition on " + inQuotes(c.parameter) + " has more than one operator");
  return c;
}

AnimatorTransitionDef parseTransition(const json& j, std::size_t index) {
  std::string where = "transition " + std::to_string(index + 1);
  if (!j.is_object()) fail(where + " must be an object");
  AnimatorTransitionDef t;
  // Both ends are read first, because the label used in the later messages is made of them.
  t.from = readText(member(j, "from", where), where + " from");
  t.to = readText(member(j, "to", where), where + " to");
  where = transitionLabel(index, t);
  checkKeys(j, where, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
  // A missing key and a 0 differ: without the key there is no exit time at all, while 0 is an exit
  // time reached at once.
  if (auto it = j.find("exitTime"); it != j.end()) t.exitTime = readNumber(*it, where + " exitTime");
  // The key is accepted only with the value 0 and is not stored.
  if (auto it = j.find("duration"); it != j.end())
    if (readNumber(*it, where + " duration") != 0.0) fail(where + ": transitions are instant; duration must be 0");
  if (auto it = j.find("canTransitionToSelf"); it != j.end())
    t.canTransitionToSelf = readBool(*it, where + " canTransitionToSelf");
  const json& conditions = readArray(j, "conditions", where);
  for (const json& c : conditions) t.conditions.push_back(parseCondition(c, where));
  return t;
}

AnimatorControllerDef parseDef(const json& root) {
  if (!root.is_object()) fail("the controller must be a JSON object");
  checkKeys(root, "controller", {"parameters", "defaultState", "states", "transitions"});
  AnimatorControllerDef def;
  const json& params = readArray(root, "parameters", "controller");
  // List order is kept throughout: it sets the parameter and state indices, and for transitions
  // the order in which they are tried.
  for (std::size_t i = 0; i < params.size(); ++i) def.parameters.push_back(parseParameter(params[i], i));
  if (auto it = root.find("defaultState"); it != root.end()) def.defaultState = readText(*it, "defaultState");
  const json& states = readArray(root, "states", "controller");
  for (std::size_t i = 0; i < states.size(); ++i) def.states.push_back(parseState(states[i], i));
  const json& transitions = readArray(root, "transitions", "controller");
  for (std::size_t i = 0; i < transitions.size(); ++i) def.transitions.push_back(parseTransition(transitions[i], i));
  return def;
}

// Type checks of condition values that only the JSON shows (true vs 1).
void checkConditionValueKinds(const json& root, const AnimatorControllerDef& def) {
  // Runs after parseDef() has succeeded, so the shapes are known to be right and entry i of the
  // JSON list matches def.transitions[i].
  const json& transitions = readArray(root, "transitions", "controller");
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const json& conds = readArray(transitions[i], "conditions", "transition");
    const std::string where = transitionLabel(i, def.transitions[i]);
    for (const json& c : conds) {
      const std::string name = c.at("parameter").get<std::string>();
      const AnimatorParameterDef* p = nullptr;
      for (const auto& pd : def.parameters)
        if (pd.name == name) p = &pd;
      if (!p || p->type == AnimatorParameterType::trigger) continue;  // reported by the build
      for (const char* key : {"equals", "notEquals", "greater", "less"}) {
        auto it = c.find(key);
        if (it == c.end()) continue;
        const bool isBoolParam = p->type == AnimatorParameterType::boolean;
        // So 1 is no substitute for true on a bool parameter, and in the test below true is no
        // substitute for 1 on an int or float.
        if (isBoolParam && !it->is_boolean())
          fail(where + ": condition on bool parameter " + inQuotes(name) + " must compare with true or false");
        if (!isBoolParam && it->is_boolean())
          fail(where + ": condition on " + toString(p->type) + " parameter " + inQuotes(name) +
               " must compare with a number");
      }
    }
  }
}

}  // namespace

const char* toString(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::boolean:
      return "bool";
    case AnimatorParameterType::integer:
      return "int";
    case AnimatorParameterType::real:
      return "float";
    case AnimatorParameterType::trigger:
      return "trigger";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// The result is a position in parameters(), and Animator uses the same number for its own list of
// values. -1 means that there is no such name.
int AnimatorController::parameterIndex(std::string_view name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::stateIndex(std::string_view name) const {
  auto it = stateIndex_.find(name);
  return it == stateIndex_.end() ? -1 : it->second;
}

// The order of the three parts matters: conditions refer to parameters, and transitions and the
// default state refer to states, so transitions come last.
AnimatorControllerLoadResult buildAnimatorController(AnimatorControllerDef def, std::string sourceName,
                                                     const BehaviourRegistry& registry) {
  auto ctl = std::make_shared<AnimatorController>();
  // Copied, not moved, because the error message at the end still needs the name.
  ctl->sourceName_ = sourceName;
  try {
    for (const AnimatorParameterDef& p : def.parameters) {
      if (p.name.empty()) fail("a parameter has an empty name");
      if (ctl->parameterIndex_.count(p.name)) fail("duplicate parameter " + inQuotes(p.name));
      // The list's size before the push is the index of the new entry, so the name map and the
      // list must grow together.
      ctl->parameterIndex_.emplace(p.name, static_cast<int>(ctl->parameters_.size()));
      ctl->parameters_.push_back({p.name, p.type, p.defaultValue});
    }
    if (def.states.empty()) fail("the controller has no states");
    for (AnimatorStateDef& s : def.states) {
      const std::string where = "state " + inQuotes(s.name);
      if (s.name.empty()) fail("a state has an empty name");
      // A state of this name could not be told apart from the any-state marker in a transition's
      // "from".
      if (s.name == kAnyState) fail(inQuotes(kAnyState) + " is reserved for any-state transitions, not a state name");
      if (ctl->stateIndex_.count(s.name)) fail("duplicate state " + inQuotes(s.name));
      // Animator::evaluate() divides by the length. The negated comparison also catches NaN, and
      // an infinite length would keep the state's time at 0.
      if (!(s.length > 0.0) || !std::isfinite(s.length)) fail(where + ": length must be greater than 0");
      // A speed of 0 is allowed: the state's time stands still, and it can still be left through
      // conditions.
      if (!(s.speed >= 0.0) || !std::isfinite(s.speed)) fail(where + ": speed must be 0 or more");
      AnimatorController::State st;
      st.name = s.name;
      // Without a clip of its own, the state uses its name as the clip name.
      st.clip = s.clip.empty() ? s.name : s.clip;
      st.length = s.length;
      st.speed = s.speed;
      st.loop = s.loop;
      for (std::size_t b = 0; b < s.behaviours.size(); ++b) {
        const StateBehaviourDef& bd = s.behaviours[b];
        const std::string bw = where + " behaviour " + inQuotes(bd.className);
        AnimatorController::Behaviour beh;
        beh.cls = registry.find(bd.className);
        if (!beh.cls) fail(where + ": unknown behaviour class " + inQuotes(bd.className));
        for (const auto& [fieldName, value] : bd.fields) {
          const BehaviourClassInfo::Field* f = beh.cls->field(fieldName);
          if (!f) fail(bw + ": unknown field " + inQuotes(fieldName));
          // An empty text means that the value fits the field. Animator::createBehaviours()
          // assigns the values without a further check, so a mismatch has to stop here.
          const std::string bad = BehaviourClassInfo::checkValue(*f, value);
          if (!bad.empty()) fail(bw + ": field " + inQuotes(fieldName) + " " + bad);
          // The controller keeps this pointer into the class description and uses it whenever an
          // animator makes its instances, so the description must live as long as the controller.
          beh.fields.emplace_back(f, value);
        }
        st.behaviours.push_back(std::move(beh));
      }
      ctl->stateIndex_.emplace(s.name, static_cast<int>(ctl->states_.size()));
      ctl->states_.push_back(std::move(st));
    }
    // With no name given, defaultState_ keeps its initial value.
    if (!def.defaultState.empty()) {
      ctl->defaultState_ = ctl->stateIndex(def.defaultState);
      if (ctl->defaultState_ < 0) fail("unknown default state " + inQuotes(def.defaultState));
    }
    for (std::size_t i = 0; i < def.transitions.size(); ++i) {
      const AnimatorTransitionDef& t = def.transitions[i];
      const std::string where = transitionLabel(i, t);
      AnimatorController::Transition tr;
      const bool any = t.from == kAnyState;
      // -1 marks an any-state transition, so from must not be used as a state index without a
      // check.
      tr.from = any ? -1 : ctl->stateIndex(t.from);
      if (!any && tr.from < 0) fail(where + ": unknown state " + inQuotes(t.from));
      tr.to = ctl->stateIndex(t.to);
      if (tr.to < 0) fail(where + ": unknown state " + inQuotes(t.to));
      tr.hasExitTime = t.exitTime.has_value();
      tr.exitTime = t.exitTime.value_or(0.0);
      // Values above 1 are allowed, as state time runs on past 1: 2.5 means halfway through the
      // third pass of a looping state.
      if (tr.hasExitTime && (!(tr.exitTime >= 0.0) || !std::isfinite(tr.exitTime)))
        fail(where + ": exitTime must be 0 or more");
      // With neither, Animator::holds() would find nothing to refuse, and the transition would
      // fire in each evaluation that tries it.
      if (!tr.hasExitTime && t.conditions.empty()) fail(where + ": needs conditions, an exitTime or both");
      // Only the any-state loop in Animator::evaluate() reads this flag. A state's own transition
      // back to itself needs no permission.
      if (t.canTransitionToSelf && !any) fail(where + ": canTransitionToSelf applies to any-state transitions only");
      tr.canTransitionToSelf = t.canTransitionToSelf;
      for (const AnimatorConditionDef& c : t.conditions)
        tr.conditions.push_back(compileCondition(c, where, *ctl, ctl->parameters_));
      // The index goes into exactly one list, in asset order. Transitions any to Hit, Idle to Run
      // and any to Dead give 0 and 2 in the any-state list and 1 in Idle's, so Hit is tried before
      // Dead.
      const int index = static_cast<int>(ctl->transitions_.size());
      if (any)
        ctl->anyState_.push_back(index);
      else
        ctl->states_[static_cast<std::size_t>(tr.from)].transitions.push_back(index);
      ctl->transitions_.push_back(std::move(tr));
    }
  } catch (const LoadError& e) {
    // The half-built controller is dropped, so a caller gets either a complete one or none.
    return {nullptr, sourceName + ": " + e.message};
  }
  return {std::move(ctl), {}};
}

AnimatorControllerLoadResult parseAnimatorController(std::string_view jsonText, std::string sourceName,
                                                     const BehaviourRegistry& registry) {
  AnimatorControllerDef def;
  std::string error;
  const std::optional<json> root = parseJson(jsonText, error);
  if (!root) return {nullptr, sourceName + ": bad JSON: " + error};
  try {
    def = parseDef(*root);
    // Needs the finished definition, because a condition's parameter type is known only once the
    // parameter list has been read.
    checkConditionValueKinds(*root, def);
  } catch (const json::exception& e) {
    // Catches what the JSON library throws when a value is accessed in a way that does not fit it.
    return {nullptr, sourceName + ": bad JSON: " + e.what()};
  } catch (const LoadError& e) {
    return {nullptr, sourceName + ": " + e.message};
  }
  // Outside the try block, since the build turns its own errors into a result with the source name
  // already in front.
  return buildAnimatorController(std::move(def), std::move(sourceName), registry);
}

AnimatorControllerLoadResult loadAnimatorController(const std::filesystem::path& path,
                                                    const BehaviourRegistry& registry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path.string() + ": cannot open the file"};
  std::ostringstream text;
  // An empty file puts nothing into the text, and the empty text goes on to the JSON parser like
  // other content.
  text << in.rdbuf();
  if (in.bad()) return {nullptr, path.string() + ": cannot read the file"};
  // The path serves as the source name, so errors in the content name the file as well.
  return parseAnimatorController(text.str(), path.string(), registry);
}

}  // namespace tempest
