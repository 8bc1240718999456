// Starting programs without a shell (see Launch.h).
#include "platform/os/Launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tempest {

int launchProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error) {
  // argv needs writable char pointers, so the strings are copied here; nothing may grow the vector
  // once their addresses are taken below.
  std::vector<std::string> owned;
  owned.reserve(arguments.size() + 1);
  owned.push_back(program);
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns its error number instead of setting errno, so rc itself is turned into
  // text.
  if (rc != 0) {
    error = std::strerror(rc);
    return -1;
  }
  return pid;
}

bool programOnPath(const std::string& program) {
  if (program.empty() || program.find('/') != std::string::npos) return false;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  const std::string_view folders(path);
  std::size_t start = 0;
  // With <= the last folder needs no trailing colon: for "/bin:/usr/bin" (13 characters) start
  // goes 0, 5, 14, and 14 ends the loop. Empty entries are skipped, not read as the current
  // folder.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string_view folder = folders.substr(start, end - start);
    if (!folder.empty()) {
      const std::string candidate = std::string(folder) + "/" + program;
      struct stat info {};
      if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
        return true;
    }
    start = end + 1;
  }
  return false;
}

void reapPrograms(std::vector<int>& children) {
  // With WNOHANG, 0 means still running. An exited child's id, or -1 for an id that cannot be
  // waited for, drops the entry.
  std::erase_if(children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace tempest
