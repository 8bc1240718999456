// The services' settings read from the settings file: good values are taken, and a
// value of the wrong type or one that does not fit is a warning naming the key, with
// the default kept.
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "platform/storage/GameConfig.h"
#include "services/ServiceSettings.h"

namespace tempest {
namespace {

using testing::LogCapture;

// Turns a JSON text into service settings by the same path in each test: the text is loaded into a
// GameConfig, and ReadServiceSettings picks out and checks the values. The JSON itself must be
// well formed, since a failed load fails the test. Bad values show up only as logged warnings and
// as fields left at their defaults.
ServiceSettings read(const std::string& json) {
  GameConfig config;
  EXPECT_TRUE(config.loadText(json, "settings.json"));
  return ReadServiceSettings(config);
}

TEST(ServiceSettings, TheFileNamesTheIdsTheServerAndTheLinks) {
  const ServiceSettings s = read(R"({
    "links": {"packageName": "com.maker.duel", "privacyPolicy": "https://maker.example/privacy"},
    "crossPromotion": {"server": "https://promo.maker.example:8443/"},
    "connectivity": {"offline": true},
    "adverts": {"network1": {"appId": "app", "rewardedId": "rv", "interstitialId": "in", "bannerId": "bn"},
                "network2": {"gameId": "1234567"}, "network3": {"sdkKey": "key"}, "waitLimitSeconds": 8}})");
  EXPECT_EQ(s.storeId, "com.maker.duel");
  EXPECT_EQ(s.privacyPolicy, "https://maker.example/privacy");
  // The slash at the end of the address is dropped on reading, while the port is kept.
  EXPECT_EQ(s.crossPromotion.server, "https://promo.maker.example:8443");
  EXPECT_TRUE(s.offline);
  EXPECT_EQ(s.network1AppId, "app");
  EXPECT_EQ(s.network1RewardedId, "rv");
  EXPECT_EQ(s.network1InterstitialId, "in");
  EXPECT_EQ(s.network1BannerId, "bn");
  EXPECT_EQ(s.network2GameId, "1234567");
  EXPECT_EQ(s.network3SdkKey, "key");
  EXPECT_EQ(s.adWaitLimitSec, 8.0);
}

TEST(ServiceSettings, AValueThatDoesNotFitIsNamedAndTheDefaultKept) {
  // Built without reading a file, so the checks follow the defaults if those change.
  const ServiceSettings defaults;
  struct Case {
    const char* json;
    const char* logged;
  };
  // Each row has one bad value. A wrong type is matched by its key alone, and a value of the right
  // type that breaks a rule is matched by the key and the rule. The game id shows both: "12" is
  // text but too short, while 1234567 has seven digits but is a number and not text.
  const Case cases[] = {
      {R"({"crossPromotion": {"server": 8080}})", "crossPromotion.server"},
      {R"({"crossPromotion": {"server": "ftp://promo.example"}})", "crossPromotion.server must be http://"},
      {R"({"crossPromotion": {"server": "http://a b/; rm -rf"}})", "crossPromotion.server must be http://"},
      {R"({"crossPromotion": {"server": "http://"}})", "crossPromotion.server must be http://"},
      {R"({"links": {"privacyPolicy": "http://plain.example"}})", "links.privacyPolicy must be an https address"},
      {R"({"links": {"packageName": "../evil"}})", "links.packageName must be a store identifier"},
      {R"({"adverts": {"network2": {"gameId": "12"}}})", "adverts.network2.gameId must be a number of 7 digits"},
      {R"({"adverts": {"network2": {"gameId": 1234567}}})", "adverts.network2.gameId"},
      {R"({"adverts": {"waitLimitSeconds": 0}})", "adverts.waitLimitSeconds must be 1 to 600"},
      {R"({"adverts": {"waitLimitSeconds": "soon"}})", "adverts.waitLimitSeconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Created before the read, because the warning is logged while the settings are being read.
    LogCapture log;
    const ServiceSettings s = read(c.json);
    EXPECT_TRUE(log.contains(c.logged));
    // Every row compares all five fields, so a bad value must leave its own field at the default
    // and must not disturb the other four.
    EXPECT_EQ(s.crossPromotion.server, defaults.crossPromotion.server);
    EXPECT_EQ(s.privacyPolicy, defaults.privacyPolicy);
    EXPECT_EQ(s.storeId, defaults.storeId);
    EXPECT_EQ(s.network2GameId, defaults.network2GameId);
    EXPECT_EQ(s.adWaitLimitSec, defaults.adWaitLimitSec);
  }
}

}  // namespace
}  // namespace tempest
