// Where the look's data files are found.
//
// The assets folder is, in order: the TEMPEST_ASSETS environment variable (tests and
// benchmarks set it), then an "assets" folder beside the executable or up to four
// folders above it (a build tree inside the project), then "assets" in the working
// directory. The first that exists wins.
#pragma once

#include <filesystem>
#include <string_view>

namespace tempest::look {

std::filesystem::path assetsDirectory();
// assetsDirectory() / relative.
std::filesystem::path assetPath(std::string_view relative);

}  // namespace tempest::look
