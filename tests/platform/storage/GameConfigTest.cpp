/*
 * Feeds settings to GameConfig from JSON text, from a settings file in an asset folder and from
 * override strings, then reads them back by dotted key, each read giving its own fallback. Where
 * warnings are counted, a LogCapture is created before the step under test, since its place
 * decides which lines count. The last two tests carry the settings on through deviceConfigFrom and
 * compare the result with a default DeviceConfig, so the file and the defaults in the code are
 * held together.
 */
#include "platform/storage/GameConfig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/EngineFixture.h"
#include "platform/device/Device.h"
#include "platform/storage/Assets.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

// The last member has a dot in its own name, so "flat.key" must be found as it stands: there is no
// object "flat" to descend into.
constexpr const char* kGood = R"({
  "connectivity": {"url": "https://example.org/", "offline": true},
  "adverts": {"desktop": {"loadSeconds": 0.25}},
  "flat.key": "dotted member"
})";

TEST(GameConfigTest, NestedObjectsAreReadByDottedKeysAndAbsentKeysGiveTheFallbackQuietly) {
  testing::LogCapture log;
  GameConfig config;
  ASSERT_TRUE(config.loadText(kGood, "/a/settings.json"));
  EXPECT_EQ(config.text("connectivity.url", "x"), "https://example.org/");
  EXPECT_TRUE(config.flag("connectivity.offline", false));
  // The fallback 9 differs from the stored 0.25, so a failed lookup cannot pass for a successful
  // read.
  EXPECT_DOUBLE_EQ(config.number("adverts.desktop.loadSeconds", 9), 0.25);
  EXPECT_EQ(config.text("flat.key", ""), "dotted member");
  EXPECT_EQ(config.text("links.privacyPolicy", "fallback"), "fallback");
  EXPECT_FALSE(config.has("connectivity")) << "an object is not a setting";
  EXPECT_TRUE(log.lines().empty());
}

TEST(GameConfigTest, OverridesWinOverTheFileAndAreReadAsTheTypeAsked) {
  GameConfig config;
  config.loadText(kGood, "settings.json");
  ASSERT_TRUE(config.applyOverride("connectivity.url=http://127.0.0.1:9/", "--set"));
  // Entries are split at semicolons and blanks around keys and values are dropped: " ;new.key =
  // on" must give the key "new.key" with the value "on", which reads as true.
  config.applyOverrideList("adverts.desktop.loadSeconds=2; connectivity.offline=off ;new.key = on", "TEMPEST_SET");
  EXPECT_EQ(config.text("connectivity.url", ""), "http://127.0.0.1:9/");
  EXPECT_DOUBLE_EQ(config.number("adverts.desktop.loadSeconds", 0), 2.0);
  EXPECT_FALSE(config.flag("connectivity.offline", true));
  EXPECT_TRUE(config.flag("new.key", false));
  EXPECT_EQ(config.text("adverts.desktop.loadSeconds", ""), "2") << "an override is also text";
  EXPECT_FALSE(config.applyOverride("no equals sign", "--set"));
  // A key must have at least one character, while an empty value is allowed.
  EXPECT_FALSE(GameConfig::isAssignment("=value"));
  EXPECT_TRUE(GameConfig::isAssignment("key="));
}

// Every bad input: one warning naming the file (and the key when there is one), the
// default used, nothing stops.
TEST(GameConfigTest, BadInputIsOneWarningNamingTheFileAndKeyAndTheDefaultIsUsed) {
  struct Case {
    const char* what;
    const char* file;       // nullptr: no file at all
    const char* override_;  // applied after the file, or nullptr
    const char* expectedFragment;
  };
  const Case cases[] = {
      {"missing file", nullptr, nullptr, "settings.json"},
      {"not JSON", "{\"connectivity\": ", nullptr, "not valid JSON"},
      {"not an object", "[1, 2]", nullptr, "must hold one JSON object"},
      {"a number where a text belongs", R"({"connectivity": {"url": 42}})", nullptr,
       "'connectivity.url' must be a text, not the number 42; the default \"https://default/\" is used"},
      {"a list where a text belongs", R"({"connectivity": {"url": [1]}})", nullptr, "not a list"},
      {"a text where a flag belongs", R"({"connectivity": {"offline": "yes"}})", nullptr, "'connectivity.offline'"},
      {"an override that is no number", "{}", "adverts.desktop.loadSeconds=soon",
       "the override --set: setting 'adverts.desktop.loadSeconds' must be a number, not 'soon'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, so the text is written out
    // and closed before load reads it. With no text the folder stays empty, which is the missing
    // file case.
    if (c.file) std::ofstream(dir.path() / "settings.json") << c.file;
    const AssetFolder assets(dir.path());
    testing::LogCapture log;
    GameConfig config;
    config.load(assets, c.override_ ? std::vector<std::string>{c.override_} : std::vector<std::string>{});
    // Reading the defaults: the file-wide problems are already logged; a wrong type
    // is logged at the first read of its key, once.
    for (int twice = 0; twice < 2; ++twice) {
      // Every case must give all three defaults. With the url 42, for example, the first pass logs
      // one line for that key, the second pass logs nothing, and the two absent keys stay quiet.
      EXPECT_EQ(config.text("connectivity.url", "https://default/"), "https://default/");
      EXPECT_FALSE(config.flag("connectivity.offline", false));
      EXPECT_DOUBLE_EQ(config.number("adverts.desktop.loadSeconds", 0.5), 0.5);
    }
    // This must stop the test when it fails, because the checks below index the first line.
    ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "no line" : log.lines().back());
    EXPECT_NE(log.lines()[0].find(c.expectedFragment), std::string::npos) << log.lines()[0];
    // A bad override is reported with its own source, "the override --set", so the file name is
    // not required there.
    if (!c.override_) {
      EXPECT_NE(log.lines()[0].find("settings.json"), std::string::npos) << log.lines()[0];
    }
  }
}

TEST(GameConfigTest, TheShippedFileHoldsTheDefaultsTheGameUsedBefore) {
  testing::LogCapture log;
  GameConfig config;
  ASSERT_TRUE(config.loadAssets(AssetFolder(assetsDirectory())));
  // The fallback is empty, so a key missing from the shipped file fails the comparison.
  EXPECT_EQ(config.text("connectivity.url", ""), "https://www.wikipedia.org/");
  EXPECT_EQ(config.text("links.privacyPolicy", ""), "https://tempestduel.example/privacy");
  EXPECT_EQ(config.text("crossPromotion.server", ""), "http://127.0.0.1:8080");
  EXPECT_EQ(config.text("adverts.network2.gameId", ""), "0000000");
  const DeviceConfig fromFile = deviceConfigFrom(config), defaults;
  EXPECT_EQ(fromFile.network1, defaults.network1);
  EXPECT_DOUBLE_EQ(fromFile.rewardedSeconds, defaults.rewardedSeconds);
  EXPECT_DOUBLE_EQ(fromFile.loadSeconds, defaults.loadSeconds);
  EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines()[0]);
}

TEST(GameConfigTest, TheDesktopAdvertSettingsComeFromTheFileAndABadOneKeepsItsDefault) {
  GameConfig config;
  config.loadText(R"({"adverts": {"desktop": {"network2": "fails-to-load", "rewardedSeconds": 1,
                     "network3": "sometimes", "toastSeconds": 9000}}})",
                  "settings.json");
  // Created after loadText, so only lines logged while the DeviceConfig is built are counted.
  testing::LogCapture log;
  const DeviceConfig device = deviceConfigFrom(config), defaults;
  EXPECT_EQ(device.network2, AdBehaviour::failsToLoad);
  EXPECT_DOUBLE_EQ(device.rewardedSeconds, 1.0);
  EXPECT_EQ(device.network3, defaults.network3);
  // 9000 is a number, so it is refused for its value and not for its type.
  EXPECT_DOUBLE_EQ(device.toastSeconds, defaults.toastSeconds);
  // One line for each refused setting; the two accepted ones add none.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("adverts.desktop.network3"));
  EXPECT_TRUE(log.contains("adverts.desktop.toastSeconds"));
}

}  // namespace
}  // namespace tempest
