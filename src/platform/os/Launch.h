// Starting another program of the desktop (the URL opener) and forgetting it: an
// argument list handed to posix_spawnp, never a command line for a shell, so no
// character of an argument means anything to anyone but the program.
#pragma once

#include <string>
#include <vector>

namespace tempest {

// Starts `program` (looked up in PATH) with `arguments` (without the program name)
// and this process's environment. Its id, or -1 with `error` filled.
int launchProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& error);
// Whether `program` (a bare name) is an executable file in a folder of $PATH.
bool programOnPath(const std::string& program);
// Collects those of `children` that have exited, removing them from the list.
void reapPrograms(std::vector<int>& children);

}  // namespace tempest
