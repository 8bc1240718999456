// Runs the real game binary as a tester would and collects what it printed.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tempest::testing {

// A first start of the day opens the daily rewards over home: a script that starts
// with this claims them and closes the message, so that home is on top.
inline constexpr const char* kPastDailyReward = R"(frames 20
click Ref_GameObjects/UIManager/dailyrewards/btnClaim
frames 2
click Ref_GameObjects/DialogueManager/dialogue_ok/Panel/btnOK
frames 2
)";

// Writes `text` to `path` (a script, a settings file) and returns the path.
inline std::string write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path.string();
}

struct GameRun {
  int status = -1;     // exit status, -1 if it did not exit normally
  std::string output;  // standard output and standard error, interleaved
};

// Runs TEMPEST_BINARY with `args`, its saves in `dir`/data unless the arguments name
// a data directory of their own (the last --data-dir wins).
inline GameRun runGame(const std::vector<std::string>& args, const std::filesystem::path& dir) {
  std::vector<std::string> all{TEMPEST_BINARY, "--data-dir", (dir / "data").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outFile = (dir / "output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  GameRun run;
  if (posix_spawn(&pid, TEMPEST_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(outFile);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  return run;
}

}  // namespace tempest::testing
