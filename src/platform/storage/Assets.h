// Where the game's tunable data (assets/) is read from.
#pragma once

#include <filesystem>

namespace tempest {

// The directory of tunable data: $TEMPEST_ASSETS, else ./assets, else the
// assets/ folder of the source tree the game was built from.
std::filesystem::path assetsDirectory();

}  // namespace tempest
