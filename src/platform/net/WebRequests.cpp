// The web-request system (see WebRequests.h).
#include "platform/net/WebRequests.h"

#include "platform/core/EngineContext.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequestShared.h"

namespace tempest {

WebRequests::WebRequests() = default;

// After shutdown the list is already empty, and this does nothing.
WebRequests::~WebRequests() { cancelAndJoin(); }

WebRequests& WebRequests::get() {
  auto& engine = EngineContext::current();
  if (auto* existing = engine.system<WebRequests>()) return *existing;
  return engine.addSystem<WebRequests>();
}

WebRequest WebRequests::send(WebRequestOptions options, WebCompletion completion) {
  auto shared = std::make_shared<WebRequest::Shared>();
  // Filled in before the thread starts, since the worker reads the options without a lock.
  shared->options = std::move(options);
  Running running{.shared = shared, .completion = std::move(completion), .worker = {}};
  try {
    // The worker owns a share of the state, so it stays alive even if the caller drops the handle
    // at once.
    running.worker = std::thread([s = shared] { runTransfer(*s); });
  } catch (const std::exception& e) {
    // No thread: the request fails at the next frame like any other.
    shared->response.error = std::string("cannot start a web request: ") + e.what();
    shared->finished.store(true);
  }
  running_.push_back(std::move(running));
  return WebRequest(shared);
}

void WebRequests::beginFrame() {
  // Publish in the order the requests were sent; completions may send new requests.
  std::vector<Running> finished;
  for (auto it = running_.begin(); it != running_.end();) {
    if (it->shared->finished.load()) {
      // Setting finished is the worker's last step, so this join hardly waits.
      if (it->worker.joinable()) it->worker.join();
      // Moved out before any completion runs: a send from a completion appends to running_, which
      // could invalidate the iterators of this loop.
      finished.push_back(std::move(*it));
      it = running_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& f : finished) {
    // Set before the completion, so a handle used inside it already reports done.
    f.shared->published = true;
    if (f.completion) f.completion(f.shared->response);
  }
}

void WebRequests::shutdown() { cancelAndJoin(); }

void WebRequests::cancelAndJoin() {
  // Every flag is set before the first join, so the workers wind down side by side and their waits
  // do not add up.
  for (auto& r : running_) r.shared->cancelled.store(true);
  for (auto& r : running_)
    if (r.worker.joinable()) r.worker.join();
  if (!running_.empty()) Log::info("web requests cancelled at shutdown: " + std::to_string(running_.size()));
  // Completions are discarded without a call, and handles to these requests stay not done.
  running_.clear();
}

}  // namespace tempest
