/*
 * Splits the program's arguments into global flags, one command and the command's own words. parse
 * stops at the first problem and leaves its text in error, so check that before using the other
 * fields. The command then reads its words through option, flag or takeFlagValue.
 */
#include "platform/app/CommandLine.h"

namespace tempest {

// On success i moves onto the value, so the caller's loop increment steps past it. On failure i
// stays put and error is set. A following word that starts with "--" counts as a missing value,
// but "-5" is accepted.
std::optional<std::string> takeFlagValue(const std::vector<std::string>& arguments, std::size_t& i,
                                         std::string& error) {
  if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
    error = arguments[i] + " needs a value";
    return std::nullopt;
  }
  return arguments[++i];
}

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  // Global flags are recognised anywhere; every other word after the command (the
  // first word that is not a flag) belongs to the command.
  CommandLine cl;
  // Skips the program name, so argc must be at least 1.
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        cl.error = a + " needs " + what;
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      auto v = value("a number of frames");
      std::int64_t n = 0;
      if (v && (!parseNumber(*v, n) || n < 0)) cl.error = "--frames needs a number of frames, not '" + *v + "'";
      if (v) cl.frames = n;
    } else if (a == "--seed") {
      auto v = value("a number");
      std::uint64_t n = 0;
      if (v && !parseNumber(*v, n)) cl.error = "--seed needs a number, not '" + *v + "'";
      if (v) cl.seed = n;
    } else if (a == "--data-dir") {
      if (auto v = value("a directory")) cl.dataDir = *v;
    } else if (a == "--screenshot") {
      if (auto v = value("a file name")) cl.screenshot = *v;
    } else if (a == "--script") {
      if (auto v = value("a file name")) cl.script = *v;
    } else if (a == "--ui-demo") {
      cl.uiDemo = true;
    } else if (!cl.command.empty()) {
      // Tested before the unknown-flag case, so unrecognised flags after the command reach it
      // unchanged: "--seed 7 run --fast 3" gives seed 7, command "run" and arguments "--fast",
      // "3".
      cl.arguments.push_back(a);
    } else if (a.rfind("--", 0) == 0) {
      cl.error = "unknown flag " + a;
    } else {
      cl.command = a;
    }
  }
  return cl;
}

std::optional<std::string> CommandLine::option(const std::string& name) const {
  // The first match wins, and a name that is the last word has no value and yields nullopt.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == name) return arguments[i + 1];
  return std::nullopt;
}

bool CommandLine::flag(const std::string& name) const {
  for (const auto& a : arguments)
    if (a == name) return true;
  return false;
}

}  // namespace tempest
