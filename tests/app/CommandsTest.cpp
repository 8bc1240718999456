// The table of commands: --help built from it, and a command line run through it.
#include "app/Commands.h"

#include <gtest/gtest.h>

#include "app/commands/FightCommand.h"
#include "app/commands/Simulation.h"
#include "app/harness/FightExtras.h"
#include "app/harness/Replay.h"

#include <set>
#include <sstream>
#include <vector>

namespace tempest::app {
namespace {

// The status starts at -1, which no test here expects, so a result that was never filled in cannot
// pass for a real exit status.
struct Ran {
  int status = -1;
  std::string out, err;
};

Ran runWords(std::vector<const char*> args) {
  args.insert(args.begin(), "tempest");
  // The input is empty, so a command that reads an answer meets end of file at once and cannot
  // block the suite.
  std::istringstream in;
  std::ostringstream out, err;
  Ran r;
  r.status = run(CommandLine::parse(static_cast<int>(args.size()), args.data()), in, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(Commands, HelpListsEveryFlagAndEveryCommandOfTheTable) {
  const Ran help = runWords({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, helpText());
  // The newline and two spaces tie the match to the start of an indented help line, so a flag
  // mentioned within a sentence does not count as listed.
  for (const GlobalFlag& g : globalFlags())
    EXPECT_NE(help.out.find("\n  " + std::string(g.flag.name)), std::string::npos) << g.flag.name;
  std::set<std::string_view> names;
  for (const Command& c : commands()) {
    EXPECT_TRUE(names.insert(c.name).second) << "twice: " << c.name;
    // Addresses are compared, so the lookup must return the table's own entry and not a copy. If
    // two entries shared a name, one of them would fail here.
    EXPECT_EQ(findCommand(c.name), &c);
    EXPECT_NE(help.out.find(c.usage), std::string::npos) << c.name;
    // The entry with an empty name has no word to list, so just its usage text is looked for.
    if (!c.name.empty()) {
      // The trailing space stops a name from matching as the beginning of a longer word.
      EXPECT_NE(help.out.find("\n  " + std::string(c.name) + " "), std::string::npos) << c.name;
    }
  }
  EXPECT_EQ(findCommand(""), &commands()[0]) << "play comes first";
}

// The flags a command lists (so that they may stand before its word) are the ones
// its parser reads.
TEST(Commands, EveryListedFlagIsKnownToItsCommand) {
  for (const Flag& f : findCommand("fight")->flags) {
    std::vector<std::string> words{std::string(f.name)};
    if (f.takesValue()) words.push_back("x");
    const FightExtras extras = TakeFightExtras(words);
    EXPECT_EQ(ParseFightCommand(words).error.find("does not know"), std::string::npos) << f.name;
  }
  for (const Flag& f : findCommand("simulate")->flags) {
    std::vector<std::string> words{std::string(f.name)};
    if (f.takesValue()) words.push_back("x");
    // A lone flag leaves out --fights or --difficulty, so an error is expected here; only its
    // wording matters.
    EXPECT_EQ(ParseSimulateCommand(words).error.find("does not know"), std::string::npos) << f.name;
  }
}

TEST(Commands, BadCommandLinesExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // With --json ahead of the misspelt "simulat", the unknown command is reported and not the flag,
  // since the flag can't be judged without a known command.
  for (const Case& c : {Case{{"--frames", "lots"}, "tempest: --frames needs a number of frames, not 'lots'"},
                        Case{{"simulat", "--fights", "1"}, "tempest: unknown command 'simulat' (see --help)"},
                        Case{{"--json", "simulat"}, "tempest: unknown command 'simulat' (see --help)"},
                        Case{{"dump-sounds"}, "tempest: dump-sounds needs a folder to write to"},
                        Case{{"replay"}, "tempest: replay needs one file name (see --help)"},
                        Case{{"--ui-demo", "fight"}, "tempest: --ui-demo is the ui-demo command"},
                        Case{{"ui-demo", "extra"}, "tempest: ui-demo does not know 'extra'"},
                        Case{{"simulate", "--fights", "1"}, "simulate needs --difficulty"}}) {
    const Ran r = runWords(c.args);
    // Status 2 marks a command line that was refused. Standard output must stay empty, so a script
    // reading it never takes an error for a result.
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace tempest::app
