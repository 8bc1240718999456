/*
 * Turns a broken contract into one line that starts with its place in the source, then either logs
 * it so the caller can go on, or writes it to standard error and aborts. The stopping path does
 * not go through Log, so neither a replaced sink nor a raised minimum level can hide a fatal line.
 */
#include "platform/log/Contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log/Log.h"

namespace tempest::contract {

namespace {

// The path from the source tree's top folder on ("src/platform/core/Scene.cpp"),
// whatever folder or relative path the compiler was given.
std::string_view shortPath(const char* file) {
  const std::string_view path = file;
  std::size_t best = std::string_view::npos;
  for (std::string_view top : {"/src/", "/tests/", "/bench/", "/fuzz/"}) {
    const std::size_t at = path.rfind(top);
    // The rightmost match of the four wins: "/home/src/game/src/a.cpp" gives "src/a.cpp". Without
    // a match the path is kept whole.
    if (at != std::string_view::npos && (best == std::string_view::npos || at > best)) best = at;
  }
  return best == std::string_view::npos ? path : path.substr(best + 1);
}

std::string where(const char* file, int line) { return std::string(shortPath(file)) + ":" + std::to_string(line); }

[[noreturn]] void die(std::string_view text) {
  std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(text.size()), text.data());
  // abort need not flush open streams, so the line is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace

void failed(const char* file, int line, const char* condition, std::string_view message) {
  Log::error(where(file, line) + ": " + std::string(message) + " (" + condition + ")");
}

void assertionFailed(const char* file, int line, const char* condition, std::string_view message) {
  die(where(file, line) + ": assertion failed: " + condition + ": " + std::string(message));
}

void stop(std::string_view message) { die(message); }

}  // namespace tempest::contract
