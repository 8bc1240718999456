// Internal to platform/net: the state one request shares between its handle, its
// worker and the system that publishes it.
#pragma once

#include <atomic>

#include "platform/net/WebRequest.h"

namespace tempest {

struct WebRequest::Shared {
  WebRequestOptions options;
  // Written by the worker before `finished` is set; read on the main thread after.
  WebResponse response;
  std::atomic<bool> finished{false};
  std::atomic<bool> cancelled{false};
  bool published = false;  // main thread only
};

// Runs the transfer on the calling thread, fills `shared.response`, sets `finished`.
void runTransfer(WebRequest::Shared& shared);

}  // namespace tempest
