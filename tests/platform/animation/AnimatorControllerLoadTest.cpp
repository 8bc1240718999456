// Loading controller assets: the test asset loads as written; malformed assets fail
// with a message that names the file and the problem.
#include <fstream>
#include <string>

#include "common/EngineFixture.h"
#include "platform/animation/AnimatorController.h"

namespace tempest {
namespace {

// Exercises the path from JSON to a usable controller. A BehaviourRegistry maps class and field
// names in the asset to C++ types and members, and the parser checks the asset against it. The
// result is either a controller or an error text that begins with the asset's name.
// parseAnimatorController works on text and is given that name, while loadAnimatorController reads
// a file and uses its path. Marker has one field of each kind the tests assign: int, bool, float
// and string.
struct Marker : StateMachineBehaviour {
  int index = 0;
  bool isKick = false;
  float weight = 0.0f;
  std::string tag;
};

class ControllerLoad : public ::testing::Test {
 protected:
  // The member's type decides which JSON values a field takes: index refuses 1.5 and isKick
  // refuses 1, as the malformed cases below expect. A Marker member that is not registered here is
  // an unknown field to the parser.
  ControllerLoad() {
    registry_.add<Marker>("Marker")
        .field("index", &Marker::index)
        .field("isKick", &Marker::isKick)
        .field("weight", &Marker::weight)
        .field("tag", &Marker::tag);
  }
  AnimatorControllerLoadResult parse(const std::string& json) {
    return parseAnimatorController(json, "fighter.controller.json", registry_);
  }
  BehaviourRegistry registry_;
};

TEST_F(ControllerLoad, TheTestAssetLoadsAsWritten) {
  // Hides nothing in registry_, which knows just Marker; a class name that is not registered makes
  // the load fail, so this asset needs its own registry. One Nop type can stand under both names
  // because the test reads the controller's structure and never runs a behaviour.
  BehaviourRegistry registry;
  struct Nop : StateMachineBehaviour {
    std::string s;
  };
  registry.add<Nop>("Trace").field("label", &Nop::s);
  registry.add<Nop>("ClearOnEnter").field("parameter", &Nop::s);
  // Found next to this source file, so the source tree must be present when the test runs.
  const auto path = std::filesystem::path(__FILE__).parent_path() / "data" / "duel.controller.json";
  AnimatorControllerLoadResult r = loadAnimatorController(path, registry);
  // Has to be an ASSERT: the controller is dereferenced on the next line.
  ASSERT_TRUE(r) << r.error;
  const AnimatorController& c = *r.controller;
  EXPECT_EQ(c.states().size(), 6u);
  EXPECT_EQ(c.parameters().size(), 4u);
  EXPECT_EQ(c.defaultState(), c.stateIndex("idle"));
  EXPECT_EQ(c.anyStateTransitions().size(), 2u);
  const auto& attack1 = c.states()[static_cast<std::size_t>(c.stateIndex("attack1"))];
  ASSERT_EQ(attack1.transitions.size(), 2u);  // to attack2 first, then idle: asset order
  // A state stores indices into the controller's common transitions() list, and a transition's
  // `to` is in turn a state index, hence the two lookups.
  EXPECT_EQ(c.transitions()[static_cast<std::size_t>(attack1.transitions[0])].to, c.stateIndex("attack2"));
  // State name and clip name are separate: attack3 plays "kick", while attack1 plays a clip of its
  // own name.
  EXPECT_EQ(c.states()[static_cast<std::size_t>(c.stateIndex("attack3"))].clip, "kick");
  EXPECT_EQ(attack1.clip, "attack1");
  EXPECT_EQ(c.parameters()[static_cast<std::size_t>(c.parameterIndex("stagger"))].type, AnimatorParameterType::trigger);
}

TEST_F(ControllerLoad, BehaviourFieldsAreSetFromTheAsset) {
  AnimatorControllerLoadResult r = parse(R"({
    "states": [{"name": "a", "length": 1, "behaviours": [
      {"class": "Marker", "fields": {"index": 2, "isKick": true, "weight": 3, "tag": "third"}}]}]})");
  ASSERT_TRUE(r) << r.error;
  // at() throws if the behaviour was dropped in loading, which fails the test instead of reading
  // past the end.
  const auto& b = r.controller->states()[0].behaviours.at(0);
  // The loaded state holds the class and its field/value pairs, not a finished object. An instance
  // comes from make() and has its values only after each field is assigned to it.
  auto made = b.cls->make();
  for (const auto& [field, value] : b.fields) field->assign(*made, value);
  const auto& m = static_cast<const Marker&>(*made);
  // The expected values all differ from Marker's defaults (0, false, 0 and empty), so a field left
  // unassigned would show.
  EXPECT_EQ(m.index, 2);
  EXPECT_TRUE(m.isKick);
  EXPECT_FLOAT_EQ(m.weight, 3.0f);  // a whole number is accepted for a float field
  EXPECT_EQ(m.tag, "third");
}

TEST_F(ControllerLoad, MalformedAssetsNameTheFileAndTheProblem) {
  // One parameter of each type, since the operators a condition may use depend on the type: a bool
  // takes equals, a float takes greater or less, a trigger takes none.
  const std::string params = R"("parameters": [{"name": "attack", "type": "bool"}, {"name": "flying", "type": "int"},
                                               {"name": "speed", "type": "float"}, {"name": "hit", "type": "trigger"}])";
  const std::string states =
      R"("states": [{"name": "idle", "length": 1, "loop": true}, {"name": "punch", "length": 0.25}])";
  // Wraps a transition in otherwise valid parameters and states, so the error can come from the
  // transition alone.
  auto with = [&](const std::string& transitions) {
    return "{" + params + ", " + states + R"(, "transitions": [)" + transitions + "]}";
  };
  struct Case {
    const char* what;
    std::string json;
    // A fragment that must occur somewhere in the error, not the whole message.
    const char* problem;
  };
  // Transitions are numbered from 1 in messages, so the first one is "transition 1". The 100000
  // nested brackets are balanced, so depth is what must be refused, at 64 levels, before a
  // recursive parser could run out of stack. The misspelt exitTme also leaves its transition with
  // neither conditions nor exit time, yet the message still has to name the key.
  const Case cases[] = {
      {"bad JSON", R"({"states": [{"name": "idle", "length": 1},)", "bad JSON"},
      {"nested too deeply", "{\"states\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "bad JSON: nested deeper than 64 levels"},
      {"not an object", "[1, 2]", "must be a JSON object"},
      {"duplicate state", R"({"states": [{"name": "idle", "length": 1}, {"name": "idle", "length": 2}]})",
       "duplicate state 'idle'"},
      {"no states", R"({"parameters": []})", "no states"},
      {"unknown target state",
       with(R"({"from": "idle", "to": "punsh", "conditions": [{"parameter": "attack", "equals": true}]})"),
       "transition 1 ('idle' -> 'punsh'): unknown state 'punsh'"},
      {"unknown source state", with(R"({"from": "idel", "to": "punch", "exitTime": 1})"), "unknown state 'idel'"},
      {"unknown parameter",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "atack", "equals": true}]})"),
       "condition on unknown parameter 'atack'"},
      {"bool compared with a number",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "attack", "equals": 1}]})"),
       "must compare with true or false"},
      {"int compared with a bool",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "flying", "greater": true}]})"),
       "must compare with a number"},
      {"int compared with a fraction",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "flying", "greater": 0.5}]})"),
       "whole number"},
      {"float tested for equality",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "speed", "equals": 1}]})"),
       "must use greater or less"},
      {"trigger with an operator",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "hit", "equals": true}]})"),
       "takes no operator"},
      {"two operators",
       with(R"({"from": "idle", "to": "punch", "conditions": [{"parameter": "flying", "greater": 1, "less": 5}]})"),
       "more than one operator"},
      {"neither conditions nor exit time", with(R"({"from": "idle", "to": "punch"})"),
       "needs conditions, an exitTime or both"},
      {"a transition with a duration", with(R"({"from": "punch", "to": "idle", "exitTime": 1, "duration": 0.25})"),
       "duration must be 0"},
      {"a misspelt key", with(R"({"from": "punch", "to": "idle", "exitTme": 1})"), "unknown key 'exitTme'"},
      {"negative exit time", with(R"({"from": "punch", "to": "idle", "exitTime": -1})"), "exitTime must be 0 or more"},
      {"self flag on a state transition",
       with(R"({"from": "punch", "to": "idle", "exitTime": 1, "canTransitionToSelf": true})"),
       "any-state transitions only"},
      {"zero length", R"({"states": [{"name": "idle", "length": 0}]})", "state 'idle': length must be greater than 0"},
      {"length as text", R"({"states": [{"name": "idle", "length": "1"}]})", "length must be a number"},
      {"missing length", R"({"states": [{"name": "idle"}]})", "missing 'length'"},
      {"negative speed", R"({"states": [{"name": "idle", "length": 1, "speed": -1}]})", "speed must be 0 or more"},
      {"reserved state name", R"({"states": [{"name": "*", "length": 1}]})", "reserved"},
      {"unknown default state", R"({"defaultState": "stand", "states": [{"name": "idle", "length": 1}]})",
       "unknown default state 'stand'"},
      {"unknown parameter type",
       R"({"parameters": [{"name": "p", "type": "double"}], "states": [{"name": "i", "length": 1}]})",
       "unknown parameter type 'double'"},
      {"duplicate parameter",
       R"({"parameters": [{"name": "p", "type": "bool"}, {"name": "p", "type": "int"}], "states": [{"name": "i", "length": 1}]})",
       "duplicate parameter 'p'"},
      {"unknown behaviour class", R"({"states": [{"name": "idle", "length": 1, "behaviours": [{"class": "Marcer"}]}]})",
       "state 'idle': unknown behaviour class 'Marcer'"},
      {"unknown behaviour field",
       R"({"states": [{"name": "idle", "length": 1, "behaviours": [{"class": "Marker", "fields": {"indx": 1}}]}]})",
       "unknown field 'indx'"},
      {"behaviour field of the wrong type",
       R"({"states": [{"name": "idle", "length": 1, "behaviours": [{"class": "Marker", "fields": {"index": 1.5}}]}]})",
       "field 'index' must be a whole number"},
      {"behaviour bool field given a number",
       R"({"states": [{"name": "idle", "length": 1, "behaviours": [{"class": "Marker", "fields": {"isKick": 1}}]}]})",
       "field 'isKick' must be true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnimatorControllerLoadResult r = parse(c.json);
    EXPECT_FALSE(r);
    // rfind with position 0 can match only at the very start, so this demands a prefix, where find
    // would accept the name anywhere.
    EXPECT_EQ(r.error.rfind("fighter.controller.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << r.error;
  }
}

TEST_F(ControllerLoad, FilesThatAreMissingOrBrokenNameTheirPath) {
  testing::TempDir dir;
  const auto missing = dir.path() / "missing.controller.json";
  AnimatorControllerLoadResult r = loadAnimatorController(missing, registry_);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(missing.string() + ": cannot open"), std::string::npos) << r.error;

  const auto broken = dir.path() / "broken.controller.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. The text stops inside the list, so the file opens normally and the
  // failure comes from the parser.
  std::ofstream(broken) << "{\"states\": [";
  r = loadAnimatorController(broken, registry_);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(broken.string() + ": bad JSON"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace tempest
