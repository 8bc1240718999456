// The modes table: the shipped file, and files of the wrong shape refused with the
// field at fault while the built-in table keeps the menus whole.
#include <gtest/gtest.h>

#include "modes/ModeTable.h"
#include "platform/storage/Assets.h"

namespace tempest {
namespace {

// Checks the two ways to get a modes table: loadModeTable reads it from an asset folder, and
// parseModeTable takes the text together with a name that goes in front of its errors. Both return
// a ModeTableLoad, whose error says what was refused and whose modes are filled in either case. A
// refusal must leave modes equal to defaultModeTable(), so the failing cases compare the whole
// table as well as the message.
TEST(ModeTable, TheShippedFileHasFiveModesWithFourDifficultiesEach) {
  const ModeTableLoad load = loadModeTable(AssetFolder(assetsDirectory()));
  ASSERT_TRUE(load.ok()) << load.error;
  // Must stop the test here on a mismatch, since the loop below indexes modes 0 to 4.
  ASSERT_EQ(load.modes.size(), 5u);
  for (int m = 0; m < 5; ++m) {
    const ModeInfo& mode = load.modes[static_cast<std::size_t>(m)];
    SCOPED_TRACE(mode.titleMode);
    // A mode's place in the list has to equal its enum number; the same holds for the difficulties
    // below.
    EXPECT_EQ(mode.mode_id, static_cast<Mode>(m));
    EXPECT_FALSE(mode.titleMode.empty());
    EXPECT_FALSE(mode.detailMode.empty());
    ASSERT_EQ(mode.difficulties.size(), 4u);
    for (int d = 0; d < 4; ++d) EXPECT_EQ(mode.difficulties[static_cast<std::size_t>(d)].difficulty_id, static_cast<Difficulty>(d));
    EXPECT_EQ(mode.currDiff, mode.difficulties.front());
    const bool pays = mode.mode_id != Mode::training;
    // Tested in both directions: training must reward 0 at each difficulty, and the other modes
    // more than 0.
    for (const DifficultyInfo& d : mode.difficulties) EXPECT_EQ(d.valueReward > 0, pays);
  }
}

TEST(ModeTable, AFileOfTheWrongShapeNamesTheFieldAndTheBuiltInTableIsUsed) {
  const std::string level = R"({"reward": "zeni", "value": 1})";
  const std::string four = "[" + level + "," + level + "," + level + "," + level + "]";
  auto entry = [&](const std::string& mode, const std::string& levels) {
    return R"({"mode": ")" + mode + R"(", "title": "T", "detail": "D", "difficulties": )" + levels + "}";
  };
  // Four valid entries without versus: alone they give the missing-mode error, and with versus in
  // front they make the complete table accepted at the end.
  const std::string others = entry("tournament", four) + "," + entry("arcade", four) + "," + entry("survival", four) +
                             "," + entry("training", four);
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"modes": {}})", "\"modes\" is not a list"},
      {R"({"modes": [)" + entry("brawl", four) + "]}", "modes[0].mode is not one of"},
      {R"({"modes": [)" + entry("versus", four) + "," + entry("versus", four) + "]}", "versus is listed twice"},
      {R"({"modes": [)" + entry("versus", "[" + level + "]") + "]}", "modes[0].difficulties must list four"},
      {R"({"modes": [)" + entry("versus", "[" + level + "," + level + "," + level + R"(,{"reward": "gold", "value": 1}])") +
           "]}",
       "modes[0].difficulties[3].reward is not one of none, zeni, diamond"},
      {R"({"modes": [)" + entry("versus", "[" + level + R"(,{"reward": "zeni", "value": -5},)" + level + "," + level + "]") +
           "]}",
       "modes[0].difficulties[1].value is not a whole number"},
      {R"({"modes": [)" + others + "]}", "no entry for the mode versus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ModeTableLoad load = parseModeTable(c.text, "modes.json");
    EXPECT_NE(load.error.find("modes.json: "), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    EXPECT_EQ(load.modes, defaultModeTable());
  }
  // Shows that the shared building blocks are valid once complete, so the refusals above come from
  // the fault put into each case.
  const ModeTableLoad whole = parseModeTable(R"({"modes": [)" + entry("versus", four) + "," + others + "]}", "m");
  EXPECT_TRUE(whole.ok()) << whole.error;
}

TEST(ModeTable, AMissingFileUsesTheBuiltInTable) {
  const ModeTableLoad load = loadModeTable(AssetFolder("/nonexistent-assets"));
  EXPECT_FALSE(load.ok());
  EXPECT_NE(load.error.find("modes.json"), std::string::npos) << load.error;
  EXPECT_EQ(load.modes, defaultModeTable());
}

}  // namespace
}  // namespace tempest
