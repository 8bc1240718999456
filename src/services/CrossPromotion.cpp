// The cross-promotion fetch and cache (see CrossPromotion.h).
#include "services/CrossPromotion.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequests.h"
#include "platform/storage/DataDirectory.h"

namespace tempest {

namespace {
// Fetches the promotion list and its icons in one coroutine begun at Start, falling back to the
// cached list when offline or when the request fails. The list sits in engine state instead of in
// the component, so other code reads it without holding this object. The list is read before it is
// cached, and icons come last, one after another.
struct CrossState {
  CrossData list;
};

// Gives nullopt both for an empty path, without a log line, and for a folder that fails to open,
// with one. Callers then skip their file work.
std::optional<DataDirectory> openFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return std::nullopt;
  auto opened = DataDirectory::open(folder);
  if (!opened) {
    Log::info("cross-promotion: no cache: " + opened.error());
    return std::nullopt;
  }
  return std::move(opened).value();
}
}  // namespace

CrossData& CrossPromotion::List() { return EngineContext::current().state<CrossState>().list; }

std::string CrossPromotion::IconFile(const std::string& name) { return std::string(kIconFolder) + "/" + name + ".png"; }

void CrossPromotion::Start() { startCoroutine(Fetch()); }

void CrossPromotion::readCache() {
  const auto folder = openFolder(dataFolder);
  if (!folder || !folder->exists(kListFile)) {
    Log::info("cross-promotion: no cached list");
    return;
  }
  auto text = folder->readText(kListFile);
  if (!text) {
    Log::info("cross-promotion: " + text.error());
    return;
  }
  std::string error;
  // The cached text passes through the same reader as a server reply, so its names are checked
  // again and an unusable file leaves the list as it was.
  if (!ReadCrossList(text.value(), List(), error)) Log::info("cross-promotion: the cached list is unusable: " + error);
}

WebRequest CrossPromotion::send(const std::string& url, std::size_t maxBytes, std::vector<std::string> headers) const {
  WebRequestOptions options;
  options.url = url;
  options.headers = std::move(headers);
  options.connectTimeoutSec = config.connectTimeoutSec;
  options.totalTimeoutSec = config.totalTimeoutSec;
  options.maxBodyBytes = maxBytes;
  return WebRequests::get().send(options);
}

Routine CrossPromotion::Fetch() {
  if (offline) {
    Log::info("cross-promotion: offline; using the cache");
    readCache();
    finished_ = true;
    co_return;
  }
  const WebRequest request = send(config.server + kPath, config.listMaxBytes, {"Content-Type: application/json"});
  // A named condition: g++ 12 mishandles a capturing temporary inside co_await.
  auto done = [request] { return request.done(); };
  // Suspends this coroutine until the request is done, so the game keeps running meanwhile.
  // `request` lives in the coroutine's frame and is still there for the response afterwards.
  co_await WaitUntil(done);
  const WebResponse& response = request.response();
  if (!response.ok()) {
    Log::info("cross-promotion: the list could not be fetched (" + response.problem() + "); using the cache");
    readCache();
    finished_ = true;
    co_return;
  }
  std::string error;
  // An unusable reply returns before the write below, so it cannot replace a good cached list.
  if (!ReadCrossList(response.body, List(), error)) {
    Log::info("cross-promotion: " + error + "; the list stays as it was");
    finished_ = true;
    co_return;
  }
  if (const auto folder = openFolder(dataFolder)) {
    // The body is stored as received, including entries the reader dropped. A failed write is only
    // logged, and the icons are still fetched.
    if (auto written = folder->writeText(kListFile, response.body); !written)
      Log::info("cross-promotion: " + written.error());
  }
  // Waiting here keeps `finished_` false until the last icon has been handled.
  co_await DownloadIcons();
  finished_ = true;
}

Routine CrossPromotion::DownloadIcons() {
  // The loop suspends at every download, and a replaced list would invalidate references into the
  // shared vector.
  const std::vector<data_CrossPromotion> entries = List().data;  // a copy: the list may be replaced meanwhile
  for (const auto& entry : entries) {
    const WebRequest request = send(entry.image, config.iconMaxBytes);
    auto done = [request] { return request.done(); };
    co_await WaitUntil(done);
    const WebResponse& response = request.response();
    if (!response.ok()) {
      Log::info("cross-promotion: the icon of '" + entry.name + "' was not fetched (" + response.problem() + ")");
      // One failed icon does not stop the others.
      continue;
    }
    const auto folder = openFolder(dataFolder);
    if (!folder) continue;
    StorageStatus status = folder->createDirectory(kIconFolder);
    // A failed directory creation skips the write and keeps its error in `status`, so either step
    // ends in the same log line below.
    if (status) {
      const std::vector<std::uint8_t> bytes(response.body.begin(), response.body.end());
      status = folder->writeBytes(IconFile(entry.name), bytes);
    }
    if (!status) Log::info("cross-promotion: " + status.error());
  }
}

}  // namespace tempest
