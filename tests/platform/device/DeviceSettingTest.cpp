// Advert settings read from text: good values change one field, bad ones say why and
// change nothing.
#include <gtest/gtest.h>

#include "platform/device/Device.h"

namespace tempest {
namespace {

TEST(DeviceSetting, GoodValuesSetOneFieldAndBadOnesChangeNothing) {
  DeviceConfig config;
  // The result is an optional error text, so false here means that the setting was accepted.
  EXPECT_FALSE(applyDeviceSetting(config, "network2", "player-skips"));
  EXPECT_EQ(config.network2, AdBehaviour::playerSkips);
  EXPECT_FALSE(applyDeviceSetting(config, "rewardedSeconds", "2.5"));
  EXPECT_DOUBLE_EQ(config.rewardedSeconds, 2.5);

  struct Case {
    const char* key;
    const char* value;
    const char* error;
  };
  // The whole value must be a number that is not negative: trailing text as in "3s" fails, and so
  // does "nan", although it parses as a floating-point value. An unknown key is refused whatever
  // its value.
  const Case cases[] = {
      {"network1", "sometimes", "unknown behaviour 'sometimes'"},
      {"network3", "", "unknown behaviour ''"},
      {"network4", "has-video", "unknown setting"},
      {"loadSeconds", "true", "not a number of seconds"},
      {"toastSeconds", "-1", "not a number of seconds"},
      {"interstitialSeconds", "3s", "not a number of seconds"},
      {"rewardedSeconds", "nan", "not a number of seconds"},
  };
  // The snapshot is taken after the accepted changes, so rewardedSeconds must still be 2.5 after
  // its "nan" case.
  const DeviceConfig before = config;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + std::string("=") + c.value);
    const auto error = applyDeviceSetting(config, c.key, c.value);
    ASSERT_TRUE(error);
    // The message must give both the reason and the key it concerns.
    EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    EXPECT_NE(error->find(c.key), std::string::npos) << *error;
  }
  EXPECT_EQ(config.network1, before.network1);
  EXPECT_EQ(config.network3, before.network3);
  EXPECT_DOUBLE_EQ(config.loadSeconds, before.loadSeconds);
  EXPECT_DOUBLE_EQ(config.toastSeconds, before.toastSeconds);
  EXPECT_DOUBLE_EQ(config.rewardedSeconds, before.rewardedSeconds);
}

}  // namespace
}  // namespace tempest
