// The services' settings for one run, in the engine's state: the advertising
// networks' ids, the cross-promotion server and cache, the store identifier and the
// privacy-policy page. The game's assembly fills them (ReadServiceSettings, then the
// data directory and --offline) before the first scene starts; the defaults below
// serve tests and tools.
#pragma once

#include <filesystem>
#include <string>

#include "services/CrossPromotion.h"

namespace tempest {

class GameConfig;

struct ServiceSettings {
  // The application's data directory; empty: nothing is cached (tests, tools).
  std::filesystem::path dataFolder;
  // No network use: the cross-promotion list comes from the cache only.
  bool offline = false;

  std::string storeId = "com.tempestduel.game";  // this game's store identifier
  std::string privacyPolicy = "https://tempestduel.example/privacy";

  // --- adverts ---
  std::string network1AppId;           // AdsKit::Define's application id
  std::string network1RewardedId;      // rewarded-video unit
  std::string network1InterstitialId;  // interstitial unit
  std::string network1BannerId;        // banner unit
  std::string network2GameId = "0000000";
  std::string network3SdkKey;
  double adWaitLimitSec = 15.0;  // the longest the waiting panel stays without an advert

  CrossPromotionConfig crossPromotion;

  // Where the cross-promotion list and icons are cached: "cross-promotion" in the
  // data directory (empty when there is none).
  std::filesystem::path crossPromotionFolder() const {
    return dataFolder.empty() ? std::filesystem::path() : dataFolder / "cross-promotion";
  }
};

// The running engine's settings.
ServiceSettings& ServiceSettingsOf();

// The settings file's keys (platform/storage/GameConfig.h) over `defaults`:
//   links.packageName           this game's store identifier (letters, digits, '.', '_')
//   links.privacyPolicy         an https address
//   crossPromotion.server       "http://HOST[:PORT]" or "https://..." (a trailing '/' is dropped)
//   adverts.network1.appId, .rewardedId, .interstitialId, .bannerId    texts
//   adverts.network2.gameId     7 digits
//   adverts.network3.sdkKey     text
//   adverts.waitLimitSeconds    1 to 600
//   connectivity.offline        also keeps the cross-promotion offline
// A value that does not fit is one warning naming the key and what it must be, and
// the default stays; a value of the wrong type is GameConfig's warning, the same way.
ServiceSettings ReadServiceSettings(const GameConfig& config, const ServiceSettings& defaults = {});

}  // namespace tempest
