// The services' settings in the engine's state (see ServiceSettings.h).
#include "services/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/storage/GameConfig.h"

namespace tempest {

ServiceSettings& ServiceSettingsOf() { return EngineContext::current().state<ServiceSettings>(); }

namespace {

// substr shortens to what is there, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Scheme and host (and port), nothing a shell or a URL parser could misread.
bool serverAddress(std::string_view address) {
  std::string_view rest;
  if (startsWith(address, "http://")) rest = address.substr(7);
  else if (startsWith(address, "https://")) rest = address.substr(8);
  else return false;
  if (rest.empty() || rest.size() > 253) return false;
  // A '/' is not in the set, so an address with a path is refused; the brackets admit IPv6 hosts.
  // The cast is needed because isalnum is undefined for negative char values.
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

bool sevenDigits(std::string_view id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The setting `key` when `fits` says it may be used, else `fallback` with a warning.
template <class Fits>
std::string checked(const GameConfig& config, const char* key, const std::string& fallback, Fits fits,
                    const char* mustBe) {
  // A missing key is normal and gives the fallback without a warning.
  if (!config.has(key)) return fallback;
  const std::string value = config.text(key, fallback);
  if (fits(value)) return value;
  // At most 120 characters of the value are quoted, so an overlong setting cannot flood the log.
  Log::warning("settings: " + std::string(key) + " must be " + mustBe + ", not '" + value.substr(0, 120) +
               "'; the default is used");
  return fallback;
}

}  // namespace

ServiceSettings ReadServiceSettings(const GameConfig& config, const ServiceSettings& defaults) {
  // Starts from a copy, so fields without a key here, such as dataFolder, keep what the caller
  // passed.
  ServiceSettings s = defaults;
  // For ids with no checkable form: it accepts every text, so the empty mustBe passed with it is
  // never printed.
  const auto any = [](const std::string&) { return true; };
  s.storeId = checked(config, "links.packageName", s.storeId,
                      [](const std::string& v) { return storeWebAddress(v).has_value(); },
                      "a store identifier of letters, digits, '.' and '_'");
  // The address must also come back from openableAddress unchanged; one that would be altered is
  // refused here.
  s.privacyPolicy = checked(config, "links.privacyPolicy", s.privacyPolicy,
                            [](const std::string& v) { return startsWith(v, "https://") && openableAddress(v) == v; },
                            "an https address");
  std::string server = config.text("crossPromotion.server", s.crossPromotion.server);
  while (server.size() > 1 && server.back() == '/') server.pop_back();
  if (serverAddress(server)) {
    s.crossPromotion.server = server;
  } else {
    Log::warning("settings: crossPromotion.server must be http:// or https:// and a host, not '" +
                 server.substr(0, 120) + "'; the default is used");
  }
  s.network1AppId = checked(config, "adverts.network1.appId", s.network1AppId, any, "");
  s.network1RewardedId = checked(config, "adverts.network1.rewardedId", s.network1RewardedId, any, "");
  s.network1InterstitialId = checked(config, "adverts.network1.interstitialId", s.network1InterstitialId, any, "");
  s.network1BannerId = checked(config, "adverts.network1.bannerId", s.network1BannerId, any, "");
  s.network2GameId = checked(config, "adverts.network2.gameId", s.network2GameId,
                             [](const std::string& v) { return sevenDigits(v); }, "a number of 7 digits");
  s.network3SdkKey = checked(config, "adverts.network3.sdkKey", s.network3SdkKey, any, "");
  const double wait = config.number("adverts.waitLimitSeconds", s.adWaitLimitSec);
  // Both ends are allowed: 1 and 600 pass, 0.5 and 601 keep the default.
  if (std::isfinite(wait) && wait >= 1 && wait <= 600) {
    s.adWaitLimitSec = wait;
  } else {
    Log::warning("settings: adverts.waitLimitSeconds must be 1 to 600 seconds; the default is used");
  }
  // The file can only switch offline on: if the defaults already say offline, a false here does
  // not undo it.
  s.offline = s.offline || config.flag("connectivity.offline", false);
  return s;
}

}  // namespace tempest
