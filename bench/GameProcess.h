// Runs the game binary as a fresh process for the benchmarks that time whole runs.
// The binary is the one built with the benchmark (TEMPEST_GAME_BINARY), or
// $TEMPEST_BINARY.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tempest::bench {

inline std::string gameBinary() {
  const char* env = std::getenv("TEMPEST_BINARY");
  return env && *env ? env : TEMPEST_GAME_BINARY;
}

// Runs `binary` with `args` once, its output discarded; false when it could not be
// started or did not exit with 0. `window` clears SDL's dummy video driver, so the
// desktop's display is used.
inline bool runOnce(const std::string& binary, std::vector<std::string> args, bool window = false) {
  args.insert(args.begin(), binary);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!window || !std::string(*e).starts_with("SDL_VIDEODRIVER=")) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tempest::bench
