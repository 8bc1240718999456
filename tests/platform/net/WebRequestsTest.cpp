// Web requests against servers on 127.0.0.1: outcomes published on the main thread
// at a frame start, errors for statuses, time-outs and oversized bodies.
#include "platform/net/WebRequests.h"

#include <gtest/gtest.h>

#include <chrono>

#include "common/EngineFixture.h"
#include "common/LocalServer.h"

namespace tempest {
namespace {

using testing::LocalServer;
using testing::SilentServer;
using testing::stepUntilDone;

WebRequestOptions at(std::string url, double totalTimeoutSec = 15.0) {
  WebRequestOptions options;
  options.url = std::move(url);
  options.totalTimeoutSec = totalTimeoutSec;
  return options;
}

class WebRequestsTest : public testing::EngineTest {
 protected:
  WebRequests& web() { return WebRequests::get(); }
};

TEST_F(WebRequestsTest, GoodAnswerArrivesWithStatusBytesAndHeaders) {
  LocalServer server;
  server.serve("/list", 200, "[1,2,3]");
  int completions = 0;
  WebRequest request = web().send({server.base() + "/list", {"Content-Type: application/json"}},
                                  [&](const WebResponse& r) {
                                    ++completions;
                                    EXPECT_EQ(r.body, "[1,2,3]");
                                  });
  EXPECT_FALSE(request.done());
  EXPECT_EQ(request.response().error, "not finished");
  ASSERT_TRUE(stepUntilDone(engine(), request));
  EXPECT_TRUE(request.response().ok());
  EXPECT_EQ(request.response().status, 200);
  EXPECT_EQ(request.response().bytes, 7u);
  EXPECT_EQ(request.response().body, "[1,2,3]");
  EXPECT_EQ(server.lastHeader("Content-Type"), "application/json");
  engine().stepFrames(2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(web().pending(), 0u);
}

TEST_F(WebRequestsTest, OutcomeIsPublishedOnlyAtAFrameStart) {
  LocalServer server;
  server.serve("/a", 200, "x");
  WebRequest request = web().send(at(server.base() + "/a"));
  // However long the worker takes, nothing is visible between frames.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(request.done());
  // A slow machine may need more than one frame for the worker to finish; the
  // outcome still appears only with a frame's start.
  for (int i = 0; i < 1000 && !request.done(); ++i) {
    engine().step();
    if (request.done()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(request.done());
  }
  EXPECT_TRUE(request.done());
}

TEST_F(WebRequestsTest, FailuresSayWhy) {
  LocalServer server;
  server.serve("/big", 200, std::string(5u << 20, 'x'));
  SilentServer silent;
  struct Case {
    const char* what;
    WebRequestOptions options;
    long status;
    const char* problem;
  };
  const Case cases[] = {
      {"missing page", at(server.base() + "/nothing"), 404, "HTTP status 404"},
      {"never answers", at(silent.base() + "/x", 0.3), 0, "timed out"},
      {"body over the cap", at(server.base() + "/big"), 200, "larger than 1048576 bytes: dropped"},
      {"not http", at("file:///etc/passwd"), 0, "not supported"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WebRequest request = web().send(c.options);
    ASSERT_TRUE(stepUntilDone(engine(), request));
    const WebResponse& r = request.response();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.problem().find(c.problem), std::string::npos) << r.problem();
    if (c.status == 200) {
      EXPECT_TRUE(r.body.empty());
    }
  }
}

TEST(WebRequestsShutdown, CancelsARequestThatNeverEnds) {
  SilentServer silent;
  auto engine = std::make_unique<Engine>();
  WebRequest request = WebRequests::get().send(at(silent.base() + "/x", 60));
  engine->step();
  const auto before = std::chrono::steady_clock::now();
  engine->shutdown();
  engine.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_FALSE(request.done());
}

}  // namespace
}  // namespace tempest
