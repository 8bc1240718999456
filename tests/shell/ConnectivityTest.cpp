// The start-up's connectivity check: any bytes received set the flag (an error status
// with a body too); no answer, or an offline run, leaves it false for the whole run.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LocalServer.h"
#include "platform/net/WebRequests.h"
#include "shell/UIManager.h"

namespace tempest {
namespace {

class ConnectivityTest : public testing::EngineTest {
 protected:
  ConnectivityTest() { engine().addSystem<WebRequests>(); }
  UIManager& Start(const std::string& url) {
    UIManager& ui = scene().createObject("ui").addComponent<UIManager>();
    ui.connectivityUrl = url;
    engine().stepFrames(1);
    return ui;
  }
};

TEST_F(ConnectivityTest, AnyAnswerWithABodyCountsAsConnected) {
  for (const int status : {200, 404}) {
    testing::LocalServer server;
    server.serve("/", status, "<html>hello</html>", "text/html");
    UIManager& ui = Start(server.base() + "/");
    ASSERT_TRUE(testing::stepUntilDone(engine(), ui.connectivityCheck)) << status;
    engine().stepFrames(1);
    EXPECT_TRUE(ui.internetConnected) << status;
    EXPECT_EQ(server.hits(), 1) << "one request a run";
    destroy(ui.gameObject());
    engine().stepFrames(1);
  }
}

TEST_F(ConnectivityTest, NoAnswerLeavesTheFlagFalse) {
  UIManager& ui = Start("http://127.0.0.1:1/");
  ASSERT_TRUE(testing::stepUntilDone(engine(), ui.connectivityCheck));
  engine().stepFrames(3);
  EXPECT_FALSE(ui.internetConnected);
}

TEST_F(ConnectivityTest, OfflineRunsNeverAsk) {
  testing::LocalServer server;
  server.serve("/", 200, "hello");
  engine().state<ConnectivitySettings>().offline = true;
  UIManager& ui = Start(server.base() + "/");
  engine().stepFrames(5);
  EXPECT_EQ(server.hits(), 0);
  EXPECT_FALSE(ui.internetConnected);
}

}  // namespace
}  // namespace tempest
