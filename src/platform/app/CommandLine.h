// The command line: global flags and a sub-command with its own arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tempest {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<std::int64_t> frames;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshot;
  std::optional<std::string> script;
  bool uiDemo = false;
  // The first word that is not a flag, and everything after it.
  std::string command;
  std::vector<std::string> arguments;

  // Parses argv; on a bad flag sets `error` to a message naming it. Global flags may
  // stand before or after the command; other flags after the command are its own.
  static CommandLine parse(int argc, const char* const* argv);
  std::string error;

  // Value of `--name VALUE` among `arguments`, if present.
  std::optional<std::string> option(const std::string& name) const;
  bool flag(const std::string& name) const;
};

}  // namespace tempest
