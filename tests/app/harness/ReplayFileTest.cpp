// The replay file read as a hostile file would be written: every field of the
// wrong type or out of its range is refused with a reason, nothing throws.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/harness/Replay.h"
#include "platform/json/Json.h"

namespace tempest {
namespace {

// Builds the valid replay the other tests start from. The edits below address its operations by
// index, so the order charge, stick, pause must stay: 0 has the on flag, 1 the step and stick
// values, 2 the time scale.
Replay Sample() {
  Replay r;
  r.seed = 24301;
  r.choices.player = "tarvo";
  r.choices.enemy = "pemdo";
  r.choices.mode = Mode::versus;
  r.choices.difficulty = Difficulty::hard;
  r.choices.boosters = {Booster_Items::dame};
  ReplayOp charge;
  charge.frame = 20;
  charge.kind = ReplayOp::Kind::charge;
  charge.on = true;
  ReplayOp stick;
  stick.frame = 230;
  stick.at = ReplayOp::At::fixed;
  stick.step = 1;
  stick.kind = ReplayOp::Kind::flying;
  stick.h = 1;
  // -0.5 has an exact binary form, so the comparison after writing and reading needs no tolerance.
  stick.v = -0.5f;
  ReplayOp pause;
  pause.frame = 512;
  pause.kind = ReplayOp::Kind::timeScale;
  // Zero is the lower end of the accepted range 0 to 1, so the sample also covers that edge.
  pause.value = 0;
  r.ops = {charge, stick, pause};
  ReplayEnd end;
  // Must agree with the stop reason: a replay is refused when it says decided but not ended.
  end.ended = false;
  end.frames = 3605;
  end.winner = "none";
  end.hitpointPlayer = 120;
  // Below zero on purpose, since hit points in a recorded end may be negative.
  end.hitpointEnemy = -10;
  end.kiPlayer = 40;
  end.kiEnemy = 150;
  end.stateHash = 0x9f0c;
  end.stop = ReplayStop::cut;
  r.end = end;
  return r;
}

TEST(ReplayFile, WritingAndReadingBackGivesTheSameReplay) {
  const Replay sample = Sample();
  std::string error;
  const auto back = ReplayFromJson(ReplayToJson(sample), error);
  // An assertion, not an expectation, because the lines below read through the result and must not
  // run when it is empty.
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->seed, sample.seed);
  EXPECT_EQ(back->choices.boosters, sample.choices.boosters);
  EXPECT_EQ(back->ops, sample.ops);
  EXPECT_EQ(back->end, sample.end);
}

TEST(ReplayFile, FilesWithoutHowTheRunStoppedStillRead) {
  for (const bool ended : {true, false}) {
    Json doc = Json::parse(ReplayToJson(Sample()));
    // The sample says cut. With the entry erased, the reader has to derive the reason from the
    // ended flag alone: true gives decided and false gives quit.
    doc["end"].erase("stop");
    doc["end"]["ended"] = ended;
    std::string error;
    const auto r = ReplayFromJson(doc.dump(), error);
    ASSERT_TRUE(r && r->end) << error;
    EXPECT_EQ(r->end->stop, ended ? ReplayStop::decided : ReplayStop::quit);
  }
}

// Every case makes one kind of change to a valid file, so the refusal can be traced to that
// change. The expected text is part of the message, which keeps a case from passing because of
// some other complaint.
TEST(ReplayFile, HostileFilesAreRefusedWithAReason) {
  using Edit = std::function<void(Json&)>;
  const auto set = [](const char* key, Json value) -> Edit {
    // Captures by copy because the returned edit runs long after this call's parameters are gone.
    // The key is a bare pointer, so callers must pass text that outlives the table, as string
    // literals do.
    return [key, value](Json& d) { d[key] = value; };
  };
  const auto choice = [](const char* key, Json value) -> Edit {
    return [key, value](Json& d) { d["choices"][key] = value; };
  };
  const auto op = [](std::size_t i, const char* key, Json value) -> Edit {
    // The index picks an operation of the sample. One past its end would make the JSON library
    // extend the list and not edit an existing entry.
    return [i, key, value](Json& d) { d["ops"][i][key] = value; };
  };
  const auto end = [](const char* key, Json value) -> Edit {
    return [key, value](Json& d) { d["end"][key] = value; };
  };
  struct Case {
    const char* name;
    Edit edit;
    const char* error;
  };
  // Huge numbers such as 1e30 must be checked for range while still floating-point, since
  // converting one to an integer type that cannot hold it is undefined in C++. Likewise 1e39 lies
  // beyond the largest 32-bit float, about 3.4e38. The state hash is hexadecimal text of at most
  // 16 digits, four bits each, so 17 digits no longer fit 64 bits.
  const Case cases[] = {
      {"format is a number", set("format", 1), "\"format\" is not"},
      {"version is a text", set("version", "2"), "no version"},
      {"version 1e30", set("version", 1e30), "no version"},
      {"version 0", set("version", 0), "version 0 is not supported"},
      {"seed is negative", set("seed", -1), "\"seed\" must be a whole number"},
      {"seed 1e30", set("seed", 1e30), "\"seed\" must be a whole number"},
      {"frameTime 1e-9", set("frameTime", 1e-9), "\"frameTime\" must be a number in"},
      {"frameTime 1", set("frameTime", 1.0), "\"frameTime\" must be a number in"},
      {"frameTime a text", set("frameTime", "fast"), "\"frameTime\" must be a number"},
      {"no choices", [](Json& d) { d.erase("choices"); }, "no \"choices\""},
      {"choices a list", set("choices", Json::array()), "\"choices\" must be an object"},
      {"player noname", choice("player", "noname"), "names no fighter 'noname'"},
      {"player a number", choice("player", 3), "\"player\" must be a text"},
      {"enemy randomchar", choice("enemy", "randomchar"), "names no fighter 'randomchar'"},
      {"mode none", choice("mode", "none"), "mode is unknown"},
      {"difficulty none", choice("difficulty", "none"), "difficulty is unknown"},
      {"boosters a number", choice("boosters", 3), "\"boosters\" must be a list"},
      {"booster a number", choice("boosters", Json::array({1})), "unknown booster"},
      {"booster twice", choice("boosters", Json::array({"ki", "ki"})), "names ki twice"},
      {"survival order naming noname",
       [](Json& d) {
         // The mode is switched first, because an order given outside survival is refused with a
         // different message and the name would not be what failed.
         d["choices"]["mode"] = "survival";
         d["choices"]["survivalOrder"] = Json::array({"noname"});
       },
       "must name the other fighters"},
      {"survival order naming the player",
       [](Json& d) {
         d["choices"]["mode"] = "survival";
         // "tarvo" is the sample's own player, and a player cannot be among the opponents. The
         // valid "pemdo" ahead of it shows that the check goes past the first entry.
         d["choices"]["survivalOrder"] = Json::array({"pemdo", "tarvo"});
       },
       "must name the other fighters"},
      {"survival order twice",
       [](Json& d) {
         d["choices"]["mode"] = "survival";
         // Both entries are valid opponents, so the repetition is the only reason to refuse.
         d["choices"]["survivalOrder"] = Json::array({"pemdo", "pemdo"});
       },
       "names pemdo twice"},
      {"survival order outside survival", choice("survivalOrder", Json::array({"pemdo"})), "survival fights only"},
      {"autopilot a number", choice("autopilot", 2), "autopilot difficulty is unknown"},
      {"no ops", [](Json& d) { d.erase("ops"); }, "no \"ops\""},
      {"ops an object", set("ops", Json::object()), "\"ops\" must be a list"},
      {"op a number", [](Json& d) { d["ops"][0] = 5; }, "operation 0 must be an object"},
      {"op frame 1e30", op(0, "f", 1e30), "operation 0: \"f\" must be a whole number"},
      {"op frame negative", op(0, "f", -1), "operation 0: \"f\" must be a whole number"},
      {"op frame a text", op(0, "f", "20"), "operation 0: \"f\" must be a whole number"},
      {"op without at", [](Json& d) { d["ops"][0].erase("at"); }, "operation 0: \"at\" is missing"},
      {"op at a number", op(0, "at", 1), "operation 0: \"at\" must be a text"},
      {"step 99", op(1, "step", 99), "operation 1: \"step\" must be a whole number in 0..17"},
      {"step 1.5", op(1, "step", 1.5), "operation 1: \"step\" must be a whole number"},
      {"stick 1e30", op(1, "h", 1e30), "operation 1: \"h\" must be a number in -1..1"},
      {"stick -2", op(1, "v", -2), "operation 1: \"v\" must be a number in -1..1"},
      {"stick a text", op(1, "v", "up"), "operation 1: \"v\" must be a number"},
      {"time scale 1e300", op(2, "value", 1e300), "operation 2: \"value\" must be a number in 0..1"},
      {"time scale negative", op(2, "value", -1), "operation 2: \"value\" must be a number in 0..1"},
      {"on a text", op(0, "on", "yes"), "operation 0: \"on\" must be true or false"},
      {"end an array", set("end", Json::array()), "\"end\" must be an object or null"},
      {"end frames 1e30", end("frames", 1e30), "\"frames\" must be a whole number"},
      {"end winner unknown", end("winner", "both"), "\"winner\" must be player, enemy or none"},
      {"end kiPlayer 1e20", end("kiPlayer", 1e20), "\"kiPlayer\" must be a whole number"},
      {"end hit points 1e39", end("hitpointEnemy", 1e39), "\"hitpointEnemy\" must be a number in"},
      {"end stateHash not hex", end("stateHash", "zz"), "\"stateHash\" must be"},
      {"end stateHash 17 digits", end("stateHash", "10000000000000000"), "\"stateHash\" must be"},
      {"end stop unknown", end("stop", "sometimes"), "\"stop\" must be decided, quit or cut"},
      {"end stop decided, not ended", end("stop", "decided"), "decided exactly when"},
  };
  const std::string good = ReplayToJson(Sample());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed afresh for each case, so edits do not add up from one case to the next.
    Json doc = Json::parse(good);
    c.edit(doc);
    std::string error;
    // Goes back through text, so the reader is tested on a whole file as it would arrive. An
    // exception thrown by it would fail the test.
    EXPECT_FALSE(ReplayFromJson(doc.dump(), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ReplayFile, TextsThatAreNoReplayAreRefused) {
  // 150,000 opening brackets and as many closing ones. A parser that calls itself once per level
  // could run out of stack on this, so the reader has to refuse by depth with an ordinary error.
  const std::string nested = std::string(150000, '[') + std::string(150000, ']');
  struct Case {
    std::string text;
    const char* error;
  };
  // The last text breaks inside a string: the byte 0xFF never occurs in valid UTF-8, so it must be
  // refused as not being JSON before any field is looked at.
  const Case cases[] = {
      {"", "not JSON"},
      {"[]", "not a JSON object"},
      {"{\"format\":1}", "\"format\" is not"},
      {"{\"format\":\"tempest-replay\",\"version\":2,\"choices\":{\"boosters\":" + nested + "}}", "nested deeper"},
      {std::string("{\"format\":\"tempest-replay\",\"version\":2,\"seed\":1,\"frameTime\":0.02,\"choices\":"
                   "{\"player\":\"\xff\"}}"),
       "not JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The nested case is over 300,000 characters long, so a failure shows just the first 80.
    EXPECT_FALSE(ReplayFromJson(c.text, error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace tempest
