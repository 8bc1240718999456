// The settings file (assets/settings.json): any bytes are settings or refused, and
// every read of a held key gives a value or its fallback, never an exception.
#include <string>

#include "FuzzTarget.h"
#include "platform/log/Log.h"
#include "platform/storage/GameConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tempest;
  Log::setMinimumLevel(LogLevel::error);
  GameConfig config;
  if (!config.loadText(fuzz::Text(data, size), "settings.json")) {
    FUZZ_CHECK(config.keys().empty());
    return 0;
  }
  for (const std::string& key : config.keys()) {
    FUZZ_CHECK(config.has(key));
    (void)config.text(key, "fallback");
    (void)config.number(key, 1.5);
    (void)config.flag(key, true);
  }
  return 0;
}
