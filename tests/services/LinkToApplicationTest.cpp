// Store and privacy links: a click opens the store's web page (logged headless).
#include "services/LinkToApplication.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

// Clicks a button with a link component on the same object and reads the log to see which address
// was opened or refused. The package name is looked up on each click, so one component serves for
// both the good and the bad name.
class LinkTest : public testing::EngineTest {};

TEST_F(LinkTest, AClickOpensTheStorePageAndBadPackageNamesAreRefused) {
  GameObject& o = scene().createObject("Link");
  Button& button = o.addComponent<Button>();
  auto& link = o.addComponent<LinkToApplication>();
  link.packageName = "com.maker.other";
  engine().step();
  testing::LogCapture log;
  button.click();
  EXPECT_TRUE(log.contains("open: https://play.google.com/store/apps/details?id=com.maker.other"));
  link.packageName = "x y";
  button.click();
  EXPECT_TRUE(log.contains("refused to open 'market://details?id=x y'"));

  // The privacy link is called directly, without a button, and opens the default address because
  // no settings were read here.
  auto& policy = o.addComponent<privcyplcy>();
  policy.privacyPolicy();
  EXPECT_TRUE(log.contains("open: https://tempestduel.example/privacy"));
}

}  // namespace
}  // namespace tempest
