// Web requests (HTTP and HTTPS GET) run by libcurl on a worker thread.
//
//   WebRequest list = WebRequests::get().send({base + "/list", {"Accept: text/plain"}});
//   co_await WaitUntil(done);                       // auto done = [list] { return list.done(); };
//   if (list.response().ok()) use(list.response().body);
//
// A request's outcome becomes visible on the main thread only, at the start of the
// frame after the worker finished it (WebRequests::beginFrame), so game code reading
// done() and response() never races the worker and sees the same order headless and
// windowed. A completion callback, when given, runs at that moment too.
//
// Every request has a connect time-out and a whole-request time-out, and a cap on the
// body: a body that grows past the cap is dropped (the request fails with an error
// that says so) rather than kept in memory. Only http:// and https:// are fetched,
// redirects included.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tempest {

struct WebRequestOptions {
  std::string url;
  std::vector<std::string> headers;     // "Name: value"
  double connectTimeoutSec = 5.0;       // until the connection is made
  double totalTimeoutSec = 15.0;        // the whole request, from the first try
  std::size_t maxBodyBytes = 1u << 20;  // larger bodies are dropped with an error
};

struct WebResponse {
  // HTTP status; 0 when no answer arrived (no connection, time-out, cancelled).
  long status = 0;
  std::string body;
  // Bytes of body received (also when the body was dropped for its size).
  std::size_t bytes = 0;
  // Empty when the transfer itself worked (an HTTP error status is not a transfer
  // error: see ok()).
  std::string error;

  // The transfer worked and the status is 2xx.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
  // One line for logs: the error, or the status when it is not 2xx; empty when ok().
  std::string problem() const;
};

// A handle to one request; copies share it. A default-made handle is never done.
class WebRequest {
 public:
  WebRequest() = default;
  // Whether the outcome is visible (see above).
  bool done() const;
  // The outcome; an empty response with the error "not finished" before done().
  const WebResponse& response() const;
  const std::string& url() const;

  struct Shared;

 private:
  friend class WebRequests;
  explicit WebRequest(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<Shared> shared_;
};

using WebCompletion = std::function<void(const WebResponse&)>;

}  // namespace tempest
