// Script parsing: every command, and errors that name the line.
#include <gtest/gtest.h>

#include "platform/automation/Script.h"

namespace tempest {
namespace {

TEST(ScriptParse, ReadsEveryCommandSkippingCommentsAndBlankLines) {
  const Script s = parseScript(R"(# a smoke test
frames 3
seconds 0.5   # half a second
touch 100 200
drag 150.5 200
release
click "Canvas/Home/btn Play"
key space tap
key escape down
stick -1 0.25
screenshot out.png
dump "state.json"
expect txtTitle text UNLOCK CHARACTER: 3/15
expect txtEmpty text ""
expect hpBar fill 0.8
expect btnPause interactable false
quit
)",
                               "smoke.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 16u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ(s.commands[0].kind, K::frames);
  EXPECT_EQ(s.commands[0].frames, 3);
  EXPECT_EQ(s.commands[0].line, 2);
  // The remark after the number on this line must be cut off before the argument is read.
  EXPECT_DOUBLE_EQ(s.commands[1].seconds, 0.5);
  // Drag coordinates may be fractions; touch, drag and stick all keep their pair of numbers in
  // point.
  EXPECT_EQ(s.commands[3].point, Vec2(150.5f, 200));
  // The quotes keep the space inside the name and are not part of the target.
  EXPECT_EQ(s.commands[5].target, "Canvas/Home/btn Play");
  EXPECT_EQ(s.commands[6].key, Key::space);
  EXPECT_EQ(s.commands[6].keyAction, ScriptCommand::KeyAction::tap);
  EXPECT_EQ(s.commands[8].point, Vec2(-1, 0.25f));
  EXPECT_EQ(s.commands[10].target, "state.json");
  // An expected text runs to the end of the line, so spaces, colons and slashes need no quotes.
  EXPECT_EQ(s.commands[11].expected, "UNLOCK CHARACTER: 3/15");
  EXPECT_EQ(s.commands[12].expected, "");
  EXPECT_EQ(s.commands[13].property, "fill");
  EXPECT_EQ(s.commands[15].kind, K::quit);
  EXPECT_EQ(s.commands[15].line, 17);
}

// One case of the table below: a faulty line and a piece of the error it must give. The message
// need not be complete, since it is searched for within the error.
struct BadLine {
  const char* text;
  const char* message;  // expected after "t.txt:2: "
};

// Holds no state of its own; it only hands each BadLine of the table to the test below.
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopWithTheLineNumberAndAClearMessage) {
  const BadLine b = GetParam();
  const Script s = parseScript(std::string("frames 1\n") + b.text + "\nframes 2\n", "t.txt");
  ASSERT_FALSE(s.ok());
  // A script is taken whole or not at all: the valid "frames 1" before the error must not be left
  // in the list, where it could be run.
  EXPECT_TRUE(s.commands.empty());
  EXPECT_EQ(s.error.rfind("t.txt:2: ", 0), 0u) << s.error;
  EXPECT_NE(s.error.find(b.message), std::string::npos) << s.error;
}

// The range cases guard against values that change quietly on conversion. 4294967306 is 2^32 + 10
// and would wrap to 10 in 32 bits; 1e400 is too large for a double; 1e300 fits a double but not
// the float of a point; 1e-400 would shrink to 0. Each must be refused with the text as written.
// The generated names use the position from 0, so "jump 3" is Line0, and inserting a case renames
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadLine{"jump 3", "unknown command 'jump'"},
                      BadLine{"frames", "frames takes 1 argument"},
                      BadLine{"frames -2", "whole number of frames, not '-2'"},
                      BadLine{"frames 1.5", "whole number of frames"},
                      BadLine{"seconds soon", "a number of seconds, not 'soon'"},
                      BadLine{"touch 10", "touch takes 2 arguments"},
                      BadLine{"touch 10 y", "a number for Y, not 'y'"},
                      BadLine{"stick 2 0", "stick values are -1..1"},
                      BadLine{"release now", "release takes no arguments"},
                      BadLine{"key hyper tap", "unknown key 'hyper'"},
                      BadLine{"key a press", "down, up or tap, not 'press'"},
                      BadLine{"click \"unterminated", "a quote is not closed"},
                      BadLine{"expect x colour red", "cannot check 'colour'"},
                      BadLine{"expect x visible maybe", "true or false, not 'maybe'"},
                      BadLine{"expect x fill lots", "needs a number, not 'lots'"},
                      BadLine{"expect x text", "expect takes PATH PROPERTY VALUE"},
                      // Numbers out of their range, or of no type that holds them.
                      BadLine{"frames 4294967306", "whole number of frames, not '4294967306' (the range is 0..1000000000)"},
                      BadLine{"frames 99999999999999999999", "whole number of frames, not '99999999999999999999'"},
                      BadLine{"seconds 1e400", "a number of seconds, not '1e400'"},
                      BadLine{"seconds -1", "a number of seconds, not '-1'"},
                      BadLine{"touch 1e300 0", "a number for X, not '1e300'"},
                      BadLine{"drag 0 nan", "a number for Y, not 'nan'"},
                      BadLine{"stick inf 0", "a number for X, not 'inf'"},
                      BadLine{"expect x fill 2", "needs a number, not '2' (the range is 0..1)"},
                      BadLine{"expect x fill 1e-400", "needs a number, not '1e-400'"},
                      BadLine{"frames 0x10", "whole number of frames, not '0x10'"},
                      BadLine{"clock set 2026-02-30 10:00:00", "there is no day 30 in month 2"},
                      BadLine{"clock set tomorrow", "'tomorrow' is not of the form YYYY-MM-DD HH:MM:SS"},
                      BadLine{"clock advance", "clock takes set \"YYYY-MM-DD HH:MM:SS\" or advance SECONDS"},
                      BadLine{"clock advance 1e11", "a number of seconds, not '1e11'"},
                      BadLine{"clock stop", "clock takes set"}),
    [](const ::testing::TestParamInfo<BadLine>& p) { return "Line" + std::to_string(p.index); });

// The value may be a fraction or negative: the parser sets no range for it, unlike fill or stick.
// Whether a property exists is not a question for the parser either, so any property name passes
// here.
TEST(ScriptParse, SetTakesATargetAPropertyAndANumber) {
  const Script s = parseScript("set enemy hitpoint 12.5\nset \"player\" ki -40\n", "set.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 2u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommand::Kind::set);
  EXPECT_EQ(s.commands[0].target, "enemy");
  EXPECT_EQ(s.commands[0].property, "hitpoint");
  EXPECT_DOUBLE_EQ(s.commands[0].value, 12.5);
  EXPECT_EQ(s.commands[1].target, "player");
  EXPECT_DOUBLE_EQ(s.commands[1].value, -40.0);
  for (const auto& [text, message] :
       {std::pair{"set enemy hitpoint", "set takes 3 arguments"},
        std::pair{"set enemy hitpoint lots", "set needs a number for the value, not 'lots'"}}) {
    const Script bad = parseScript(text, "t.txt");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find(std::string("t.txt:1: ") + message), std::string::npos) << bad.error;
  }
}

// A leading plus, exponents and negative coordinates are all valid spellings. A touch may
// therefore lie outside the screen, as the -20 shows.
TEST(ScriptParse, NumbersReadAsWritten) {
  const Script s = parseScript("frames +3\nseconds 1e-3\nexpect hpBar fill 1e-310\ntouch -20 1e4\n", "n.txt");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(s.commands[0].frames, 3);
  EXPECT_DOUBLE_EQ(s.commands[1].seconds, 1e-3);
  // Compared exactly, because 1e-310 is one of the tiny doubles below the normal range. Reading it
  // as a float, or flushing it to zero, would give 0 and fail here.
  EXPECT_EQ(s.commands[2].fill, 1e-310);
  EXPECT_EQ(s.commands[3].point, Vec2(-20, 1e4f));
}

TEST(ScriptParse, OnlyARegularFileIsAScript) {
  // These paths assume a Unix-like system, where /tmp is a folder and /dev/zero a device. Reading
  // /dev/zero never comes to an end, so the kind of file has to be settled before its contents are
  // read.
  const struct {
    const char* path;
    const char* error;
  } cases[] = {{"/nonexistent/script.txt", "cannot read script /nonexistent/script.txt: No such file"},
               {"/tmp", "cannot read script /tmp: it is a folder"},
               {"/dev/zero", "cannot read script /dev/zero: it is not a regular file"}};
  for (const auto& c : cases) {
    const Script s = loadScript(c.path);
    EXPECT_FALSE(s.ok()) << c.path;
    EXPECT_TRUE(s.commands.empty());
    // Only a piece of the error is matched, since the system's own wording may go on after it.
    EXPECT_NE(s.error.find(c.error), std::string::npos) << s.error;
  }
}

}  // namespace
}  // namespace tempest
