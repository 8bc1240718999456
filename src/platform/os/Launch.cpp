// Starting programs without a shell (see Launch.h).
#include "platform/os/Launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace tempest {

int launchProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  std::vector<std::string> owned;
  owned.reserve(arguments.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    error = std::strerror(rc);
    return -1;
  }
  return pid;
}

void reapPrograms(std::vector<int>& children) {
  std::erase_if(children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace tempest
