/*
 * Works out the assets folder afresh on each call, so a changed environment variable or a newly
 * made folder is noticed the next time.
 */
#include "content/look/LookAssets.h"

#include <cstdlib>
#include <system_error>

namespace tempest::look {

namespace {

std::filesystem::path executableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : exe.parent_path();
}

bool isDirectory(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path assetsDirectory() {
  // An empty value counts as unset; any other is returned as given, without a check that the
  // folder exists.
  if (const char* env = std::getenv("TEMPEST_ASSETS"); env != nullptr && *env != '\0') return env;
  std::filesystem::path dir = executableDirectory();
  for (int up = 0; up <= 4 && !dir.empty(); ++up) {
    if (isDirectory(dir / "assets")) return dir / "assets";
    // The root folder is its own parent, so climbing on from it would only repeat the same test.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return "assets";
}

std::filesystem::path assetPath(std::string_view relative) { return assetsDirectory() / relative; }

}  // namespace tempest::look
