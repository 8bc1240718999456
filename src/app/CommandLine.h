// The command line: the one flag reader, the global flags, and the command word
// with its own arguments.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/Clock.h"

namespace tempest {

// A flag of a command line: `--name` alone, or `--name VALUE` when `value` says what
// it takes ("a file name"), as the messages put it: "--record needs a file name".
struct Flag {
  std::string_view name;
  std::string_view value;  // empty: a switch
  bool takesValue() const { return !value.empty(); }
};

// The word after the flag at `i`, which is then consumed (`i` moves onto it), or
// nullopt with `error` set to "<flag> needs <what>" when there is no next word or it
// is another flag. Every flag value of the command line is read through this.
std::optional<std::string> takeFlagValue(const std::vector<std::string>& arguments, std::size_t& i,
                                         std::string& error, std::string_view what = "a value");

// `text` as a number of type T, with nothing else in it.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

namespace app {

// A global flag with its line in --help.
struct GlobalFlag {
  Flag flag;
  std::string_view placeholder;  // "N", "DIR"; empty for a switch
  std::string_view help;
};

// The flags every command takes, in the order --help lists them.
std::span<const GlobalFlag> globalFlags();

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;
  std::optional<std::string> script;
  bool uiDemo = false;
  bool offline = false;
  std::vector<std::string> sets;  // --set key=value, in order (platform/storage/GameConfig.h)
  std::optional<Ticks> clock;     // --clock: where the game's local clock starts
  // The first word that is not a flag, and everything after it.
  std::string command;
  std::vector<std::string> arguments;

  // Parses argv; on a bad flag sets `error` to a message naming it. Global flags may
  // stand before or after the command word, and so may the flags the command's
  // entry in the table of commands lists; those go to `arguments`, the ones given
  // before the word first. Other words after the command word are its own.
  static CommandLine parse(int argc, const char* const* argv);
  std::string error;

  // Value of `--name VALUE` among `arguments`, if present.
  std::optional<std::string> option(const std::string& name) const;
  bool flag(const std::string& name) const;
};

}  // namespace app
}  // namespace tempest
