// Parsing JSON from outside: nesting bounded before any value is built, checked
// reads of numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/json/Json.h"
#include "platform/math/Checked.h"

namespace tempest {
namespace {

std::string Nest(int depth, const std::string& inner = "") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonParse, NestingIsBoundedBeforeAnyValueIsBuilt) {
  std::string error;
  EXPECT_TRUE(parseJson(Nest(kMaxJsonDepth), error)) << error;
  EXPECT_FALSE(parseJson(Nest(kMaxJsonDepth + 1), error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  // Far deeper than any stack could recurse over.
  EXPECT_FALSE(parseJson("{\"boosters\":" + Nest(150000) + "}", error));
  EXPECT_FALSE(parseOrderedJson(Nest(150000), error));
  // Brackets inside texts are text, escaped quotes included.
  const std::string inText = "{\"a\":\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"}";
  const auto parsed = parseJson(inText, error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(jsonNestingDepth(inText), 1);
}

TEST(JsonParse, TheParsersReasonIsGivenWithoutItsTag) {
  std::string error;
  EXPECT_FALSE(parseJson("{\"a\": ", error));
  EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  EXPECT_NE(error.find("parse error at line 1"), std::string::npos) << error;
  EXPECT_FALSE(parseJson("", error));
  EXPECT_FALSE(error.empty());
}

TEST(JsonParse, ALenientReaderLeavesOutWhatIsTooDeep) {
  std::string error;
  const auto v = parseJsonLeavingOutDeep("{\"deep\":" + Nest(150000, "1") + ",\"kept\":7,\"list\":[1,[2]]}", error, 2);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ((*v)["kept"], 7);
  EXPECT_EQ((*v)["list"], Json::parse("[1]")) << "the list two deep is left out";
  ASSERT_TRUE(v->contains("deep"));
  EXPECT_EQ((*v)["deep"], Json::array()) << "kept to the bound, empty below it";
  EXPECT_FALSE(parseJsonLeavingOutDeep("[1,", error));
}

TEST(JsonRead, NumbersReadOnlyWhenTheyFit) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> int32;
    std::optional<std::uint64_t> uint64;
  };
  const Case cases[] = {
      {"7", 7, 7u},
      {"50.0", 50, 50u},
      {"-1", -1, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
      {"1e20", std::nullopt, std::nullopt},
      {"1e30", std::nullopt, std::nullopt},
      {"-1e30", std::nullopt, std::nullopt},
      {"2147483648", std::nullopt, 2147483648u},
      {"18446744073709551615", std::nullopt, 18446744073709551615u},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"9223372036854775808.0", std::nullopt, 9223372036854775808u},
      {"\"7\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Json v = Json::parse(c.text);
    EXPECT_EQ(jsonInteger<std::int32_t>(v), c.int32);
    EXPECT_EQ(jsonInteger<std::uint64_t>(v), c.uint64);
  }
  EXPECT_EQ(jsonNumber(Json::parse("1e308")), 1e308);
  EXPECT_FALSE(jsonNumber(Json::parse("\"1\"")));
}

TEST(CheckedConversion, EveryRealHasAnInteger) {
  EXPECT_EQ(saturatingInteger<std::int32_t>(1e30), INT32_MAX);
  EXPECT_EQ(saturatingInteger<std::int32_t>(-1e30), -INT32_MAX) << "symmetric, so it can be negated";
  EXPECT_EQ(saturatingInteger<std::int32_t>(-2147483648.0), -INT32_MAX);
  EXPECT_EQ(saturatingInteger<std::int32_t>(std::nan("")), 0);
  EXPECT_EQ(saturatingInteger<std::int32_t>(-7.9), -7);
  EXPECT_EQ(saturatingInteger<std::int64_t>(1e19), INT64_MAX);
  EXPECT_EQ(saturatingInteger<std::int64_t>(-HUGE_VAL), -INT64_MAX);
  EXPECT_EQ(saturatingInteger<std::uint8_t>(-3.0), 0);
  EXPECT_EQ(exactInteger<std::int64_t>(9223372036854775808.0), std::nullopt);
  EXPECT_EQ(exactInteger<std::int64_t>(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(exactInteger<std::int32_t>(2.5), std::nullopt);
  EXPECT_EQ(exactInteger<std::uint32_t>(4294967295.0), 4294967295u);
  EXPECT_EQ(exactInteger<std::uint32_t>(4294967296.0), std::nullopt);
}

}  // namespace
}  // namespace tempest
