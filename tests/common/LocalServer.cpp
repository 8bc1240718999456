/*
 * Runs loopback servers for web request tests and steps the engine while replies are awaited. The
 * answering server works on its own thread, so the table and counters it shares with the test
 * thread sit behind one mutex. The silent one only holds a listening socket, and the kernel
 * completes connections that nobody reads.
 */
#include "common/LocalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace tempest::testing {

struct LocalServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Guards answers, hits and lastHeaders, which the handler touches on server threads while the
  // test reads or changes them.
  mutable std::mutex mutex;
  struct Answer {
    int status;
    std::string body;
    std::string type;
  };
  std::map<std::string, Answer> answers;
  int hits = 0;
  httplib::Headers lastHeaders;
};

LocalServer::LocalServer() : impl_(std::make_unique<Impl>()) {
  impl_->server.set_tcp_nodelay(true);
  impl_->server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(impl_->mutex);
    // Counted before the lookup, so a request answered with 404 is a hit too.
    ++impl_->hits;
    impl_->lastHeaders = req.headers;
    auto it = impl_->answers.find(req.path);
    if (it == impl_->answers.end()) {
      res.status = 404;
      res.set_content("not here", "text/plain");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, it->second.type.c_str());
  });
  // Binding before the thread starts makes the port known here. The wait below matters to the
  // destructor as well: stop() acts only on a running server, and without it join() could hang.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalServer::~LocalServer() {
  impl_->server.stop();
  impl_->thread.join();
}

void LocalServer::serve(const std::string& path, int status, std::string body, std::string contentType) {
  std::lock_guard lock(impl_->mutex);
  impl_->answers[path] = {status, std::move(body), std::move(contentType)};
}

std::string LocalServer::base() const { return "http://127.0.0.1:" + std::to_string(impl_->port); }

int LocalServer::hits() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->hits;
}

std::string LocalServer::lastHeader(const std::string& header) const {
  std::lock_guard lock(impl_->mutex);
  // httplib compares header names without regard to case, so "content-type" finds "Content-Type".
  auto it = impl_->lastHeaders.find(header);
  return it == impl_->lastHeaders.end() ? std::string() : it->second;
}

SilentServer::SilentServer() {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free one, which getsockname reads back below.
  addr.sin_port = 0;
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, 16);
  socklen_t len = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
}

SilentServer::~SilentServer() { ::close(fd_); }

std::string SilentServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

bool stepUntil(Engine& engine, const std::function<bool()>& done, double realSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is checked before the deadline, so one that already holds returns true without a
  // step, even with 0 seconds. The sleep gives network threads real time between frames.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool stepUntilDone(Engine& engine, const WebRequest& request, double realSeconds) {
  return stepUntil(engine, [&request] { return request.done(); }, realSeconds);
}

}  // namespace tempest::testing
