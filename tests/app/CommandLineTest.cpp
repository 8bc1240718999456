/*
 * Checks how a raw argument list is split into global settings, a command word and the arguments
 * left for that command. The cases pass their words to one helper, which builds an argument vector
 * shaped like main's and returns the parsed value, so each check reads fields of that value. A
 * problem comes back as text in its error field, and an empty error means the line was accepted.
 * No command is run and the cases share no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace tempest::app {
namespace {

CommandLine parse(std::vector<const char*> args) {
  // The parser expects the program name at index 0, as main receives it. The vector is a by-value
  // copy, so the insertion does not reach the caller's list.
  args.insert(args.begin(), "tempest");
  return CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, GlobalFlagsAnywhereCommandKeepsTheRest) {
  // Global flags stand on both sides of the command word here. They are lifted out together with
  // their values, and what remains after "profile" keeps its order.
  const CommandLine a = parse({"--headless", "profile", "reset", "--yes", "--data-dir", "/tmp/x"});
  EXPECT_TRUE(a.error.empty()) << a.error;
  EXPECT_TRUE(a.headless);
  EXPECT_EQ(a.command, "profile");
  EXPECT_EQ(a.arguments, (std::vector<std::string>{"reset", "--yes"}));
  EXPECT_EQ(a.dataDir, "/tmp/x");
  EXPECT_TRUE(a.flag("--yes"));

  const CommandLine b = parse({"fight", "--player", "tarvo", "--frames", "30", "--seed", "7"});
  EXPECT_EQ(b.option("--player"), "tarvo");
  EXPECT_EQ(b.frames, 30);
  EXPECT_EQ(b.seed, 7u);
}

TEST(CommandLine, SetIsRepeatableAndClockIsReadAsALocalMoment) {
  // The two --set flags surround the command and must come back in the order given. An empty
  // value, as in "c=", is accepted; what is refused is text with no equals sign at all. The clock
  // value is a leap day, so the day check has to know the year.
  const CommandLine a = parse({"--set", "a.b=1", "profile", "show", "--set", "c=", "--clock", "2024-02-29 23:59:58"});
  EXPECT_TRUE(a.error.empty()) << a.error;
  EXPECT_EQ(a.sets, (std::vector<std::string>{"a.b=1", "c="}));
  EXPECT_EQ(a.clock, Clock::ticksOf(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(a.arguments, (std::vector<std::string>{"show"}));
}

TEST(CommandLine, ACommandsOwnFlagsMayAlsoComeBeforeItsWord) {
  const CommandLine a = parse({"--record", "f.json", "--headless", "--autopilot", "fight", "--player", "tarvo"});
  EXPECT_TRUE(a.error.empty()) << a.error;
  EXPECT_TRUE(a.headless);
  EXPECT_EQ(a.command, "fight");
  // Flags found before the word go ahead of those found after it, and "f.json" stays right behind
  // --record.
  EXPECT_EQ(a.arguments, (std::vector<std::string>{"--record", "f.json", "--autopilot", "--player", "tarvo"}));

  const CommandLine b = parse({"--json", "simulate", "--fights", "2"});
  EXPECT_EQ(b.command, "simulate");
  EXPECT_EQ(b.arguments, (std::vector<std::string>{"--json", "--fights", "2"}));

  // A following flag does not count as the file name, so --record is reported as having no value.
  // Whether a leading flag is allowed depends on the command that comes later: --record passes
  // before fight but not before simulate.
  EXPECT_EQ(parse({"--record", "--autopilot", "fight"}).error, "--record needs a file name");
  EXPECT_EQ(parse({"--record", "f.json", "simulate"}).error, "unknown flag --record for simulate");
  EXPECT_EQ(parse({"--autopilot"}).error, "unknown flag --autopilot");
}

TEST(CommandLine, BadInputNamesTheProblem) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // "-3" is taken as the value of --frames and refused as a number, not treated as a missing
  // value.
  for (const Case& c : {Case{{"--frames", "lots"}, "--frames needs a number of frames, not 'lots'"},
                        Case{{"--frames"}, "--frames needs a number of frames"},
                        Case{{"--frames", "-3"}, "--frames needs a number of frames, not '-3'"},
                        Case{{"--seed", "x1"}, "--seed needs a number, not 'x1'"},
                        Case{{"--yes", "profile"}, "unknown flag --yes"},
                        Case{{"--set", "connectivity.url"}, "--set needs key=value, not 'connectivity.url'"},
                        Case{{"--clock", "2026-13-01 00:00:00"},
                             "--clock needs a local time like \"2026-12-24 18:30:00\": '2026-13-01 00:00:00': there "
                             "is no month 13"},
                        Case{{"--clock", "tomorrow"},
                             "--clock needs a local time like \"2026-12-24 18:30:00\": 'tomorrow' is not of the "
                             "form YYYY-MM-DD HH:MM:SS"}}) {
    EXPECT_EQ(parse(c.args).error, c.error);
  }
}

}  // namespace
}  // namespace tempest::app
