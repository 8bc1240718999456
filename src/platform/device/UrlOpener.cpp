// Opening store and web pages without a shell (see UrlOpener.h).
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cctype>

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"
#include "platform/storage/GameConfig.h"
#include "platform/os/Launch.h"

namespace tempest {

namespace {

constexpr std::string_view kMarket = "market://details?id=";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

bool plainHttps(std::string_view a) {
  if (!a.starts_with("https://") || a.size() <= 8 || a.size() > 2048) return false;
  const std::string_view host = a.substr(8, a.find('/', 8) == std::string_view::npos ? a.npos : a.find('/', 8) - 8);
  if (host.empty() || host.find('@') != host.npos) return false;
  return std::all_of(a.begin(), a.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Leaves printable ASCII without the space, so control characters and every byte of a
    // non-ASCII UTF-8 character are refused.
    return u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '`' && c != '<' && c != '>';
  });
}

}  // namespace

// The name is appended to the page address without escaping, so the character check keeps out '&',
// '/' and '#', which would change the address's meaning.
std::optional<std::string> storeWebAddress(std::string_view packageName) {
  if (packageName.empty() || packageName.size() > 150) return std::nullopt;
  for (char c : packageName)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return std::nullopt;
  // The store's web form is a setting ("links.storePage"); it must stay an https page.
  std::string page(kStorePage);
  if (EngineContext::exists()) {
    // The configured text must end exactly where the package name belongs, as the default does
    // with "?id=", because nothing is put between them.
    std::string set = EngineContext::current().state<GameConfig>().text("links.storePage", kStorePage);
    if (plainHttps(set)) page = std::move(set);
    else Log::warning("settings: links.storePage must be an https address, not '" + set + "'; the default is used");
  }
  return page + std::string(packageName);
}

std::optional<std::string> openableAddress(std::string_view address) {
  // Everything after the prefix counts as the package name, so a link with a further parameter
  // such as "&x=1" is refused for its '&'.
  if (address.starts_with(kMarket)) return storeWebAddress(address.substr(kMarket.size()));
  if (plainHttps(address)) return std::string(address);
  return std::nullopt;
}

DesktopUrlOpener::DesktopUrlOpener(bool launch, std::string program) : launch_(launch), program_(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() { reap(); }

bool DesktopUrlOpener::open(std::string_view address) {
  const auto url = openableAddress(address);
  if (!url) {
    Log::warning("refused to open '" + std::string(address) + "': only https addresses and store links are opened");
    return false;
  }
  // Remembered before the launch, so opened() also lists an address whose opener failed to start.
  opened_.push_back(*url);
  if (!launch_) {
    Log::info("open: " + *url);
    return true;
  }
  std::string error;
  const int pid = launchProgram(program_, {*url}, error);
  if (pid < 0) {
    Log::warning("cannot open " + *url + ": cannot start " + program_ + ": " + error);
    return false;
  }
  Log::info("open: " + *url + " (with " + program_ + ")");
  children_.push_back(pid);
  return true;
}

void DesktopUrlOpener::reap() { reapPrograms(children_); }

}  // namespace tempest
