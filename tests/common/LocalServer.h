// Web servers on 127.0.0.1 for the tests of web requests: one that answers from a
// table of paths, and one that accepts connections and never answers.
#pragma once

#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/net/WebRequest.h"

namespace tempest::testing {

class LocalServer {
 public:
  LocalServer();  // listening on a free port when it returns
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  // Answers GET `path` with `status` and `body` from now on.
  void serve(const std::string& path, int status, std::string body, std::string contentType = "application/json");
  // "http://127.0.0.1:PORT"
  std::string base() const;
  // Requests received so far (all paths).
  int hits() const;
  // The value of `header` in the last request, empty when absent.
  std::string lastHeader(const std::string& header) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A listening socket on 127.0.0.1 that accepts into its backlog and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string base() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Steps `engine` until `request` is done or `realSeconds` of wall time have passed.
bool stepUntilDone(Engine& engine, const WebRequest& request, double realSeconds = 10.0);
// Steps `engine` until `done()` or `realSeconds` of wall time have passed.
bool stepUntil(Engine& engine, const std::function<bool()>& done, double realSeconds = 10.0);

}  // namespace tempest::testing
