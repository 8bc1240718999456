// Fetches the cross-promotion list once when its object starts, caches it with the
// icons it names, and falls back to the cache when the server cannot be reached.
//
// The list: GET server + "/gameapi/api/get-records" (header "Content-Type:
// application/json"), at most 1 MiB. On success it is read (CrossData.h), cached as
// "details.txt" in the data folder, and every entry's icon is fetched in turn (at most
// 512 KiB each) into "icons/NAME.png". On a transfer error or an HTTP error status the
// cached list, if any, is read instead and no icons are fetched. A body that is not a
// list leaves the list as it was and the cache untouched. Every failure is one log
// line; none reaches the player.
//
// Cache files are written through the data folder's safe writer (a temporary file
// renamed over the old one), so a crash never leaves a half-written list or icon.
// The list lives in the engine's state for the rest of the run (CrossPromotion::List).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/net/WebRequest.h"
#include "services/CrossData.h"

namespace tempest {

// Settings, defaults here; the shell fills them from its settings file.
struct CrossPromotionConfig {
  std::string server = "http://127.0.0.1:8080";  // scheme and host, no trailing '/'
  double connectTimeoutSec = 5.0;
  double totalTimeoutSec = 15.0;
  std::size_t listMaxBytes = 1u << 20;
  std::size_t iconMaxBytes = 512u << 10;
};

class CrossPromotion : public ComponentOf<CrossPromotion> {
 public:
  static constexpr const char* kPath = "/gameapi/api/get-records";
  static constexpr const char* kListFile = "details.txt";
  static constexpr const char* kIconFolder = "icons";

  CrossPromotionConfig config;
  // The data folder (scene data: the application sets it); empty: nothing is cached.
  std::filesystem::path dataFolder;
  // No network use: the cached list is read and no icon is fetched.
  bool offline = false;

  // The list of this run (data_cross_promotion): empty until a list was read.
  static CrossData& List();
  // "icons/NAME.png"
  static std::string IconFile(const std::string& name);

  void Start() override;
  // True once the fetch (and the icon downloads it started) has ended.
  bool finished() const { return finished_; }

 private:
  Routine Fetch();
  Routine DownloadIcons();
  // A GET of `url` with this object's time-outs and a body cap of `maxBytes`.
  WebRequest send(const std::string& url, std::size_t maxBytes, std::vector<std::string> headers = {}) const;
  void readCache();

  bool finished_ = false;
};

}  // namespace tempest
