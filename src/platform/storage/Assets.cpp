#include "platform/storage/Assets.h"

#include <cstdlib>
#include <system_error>

namespace tempest {

std::filesystem::path assetsDirectory() {
  const char* env = std::getenv("TEMPEST_ASSETS");
  if (env && *env) return env;
  std::error_code ec;
  if (std::filesystem::is_directory("assets", ec)) return "assets";
#ifdef TEMPEST_SOURCE_ASSETS
  return TEMPEST_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace tempest
