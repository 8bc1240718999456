// The engine system that runs web requests (WebRequest.h) on worker threads and
// publishes their outcomes at the start of each frame, on the main thread.
//
// Each request has its own worker; a finished worker is joined when its outcome is
// published. Shutdown (and the destructor) cancel the requests still running, which
// ends them within about a second (curl asks its progress callback that often), and join every worker, so no thread
// outlives the engine. Cancelled requests are published as errors "cancelled" only
// if the engine steps again, which it does not after shutdown.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/net/WebRequest.h"

namespace tempest {

class WebRequests final : public EngineSystem {
 public:
  WebRequests();
  ~WebRequests() override;

  // The current engine's system, added on first use. The game's assembly adds it up
  // front: a first use from inside another system's hook (a button click in the UI
  // system) would add a system while the engine iterates them.
  static WebRequests& get();

  // Starts `options` on a worker now. `completion`, when given, runs on the main
  // thread when the outcome is published.
  WebRequest send(WebRequestOptions options, WebCompletion completion = {});

  // Requests started and not yet published.
  std::size_t pending() const { return running_.size(); }

  void beginFrame() override;
  void shutdown() override;

 private:
  struct Running {
    std::shared_ptr<WebRequest::Shared> shared;
    WebCompletion completion;
    std::thread worker;
  };
  void cancelAndJoin();

  std::vector<Running> running_;
};

}  // namespace tempest
