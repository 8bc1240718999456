/*
 * Pins the conversions between enum members, their integers and their names, along with a few
 * scene and animation constants and the label formatter. Lookups that can fail return an empty
 * result, so both accepted and refused inputs are checked.
 */
#include <gtest/gtest.h>

#include "foundation/AnimationKeys.h"
#include "foundation/CSingleTons.h"
#include "foundation/Enums.h"

namespace tempest {
namespace {

TEST(Enums, EveryFighterNameRoundTrips) {
  const auto members = enumMembers<CharacterIDs>();
  ASSERT_EQ(members.size(), 17u);
  for (int value = 0; value <= 16; ++value) {
    const auto id = enumFromInt<CharacterIDs>(value);
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(id) << value;
    const std::string name(enumName(*id));
    EXPECT_EQ(parseEnum<CharacterIDs>(name), id) << name;
    EXPECT_EQ(CSingleTons::GetEnumString(*id), name);
  }
}

TEST(Enums, NameLookupIsExact) {
  EXPECT_EQ(parseEnum<CharacterIDs>("zorvak"), CharacterIDs::zorvak);
  EXPECT_EQ(parseEnum<CharacterIDs>("zorvak1"), CharacterIDs::zorvak1);
  // Near misses: an extra or missing letter, wrong case, stray white space, and digits in place of
  // a name.
  for (const char* bad : {"zorvak2", "zorva", "Zorvak", "zorvak ", "", "tarvo\n", "17"})
    EXPECT_FALSE(parseEnum<CharacterIDs>(bad)) << '"' << bad << '"';
}

TEST(Enums, ValuesAndGapsAreAsStored) {
  EXPECT_EQ(toInt(Mode::none), -1);
  EXPECT_EQ(toInt(Mode::training), 4);
  EXPECT_EQ(toInt(Difficulty::hell), 3);
  EXPECT_EQ(toInt(BuyTypeStick::lucky_spin), 4);
  // A number inside the range but without a member is refused, while a value cast past the members
  // gets an empty name.
  EXPECT_FALSE(enumFromInt<BuyTypeStick>(3));
  EXPECT_EQ(toInt(DialogueID::dialogue_quitgame), 19);
  EXPECT_FALSE(enumFromInt<DialogueID>(18));
  EXPECT_EQ(toInt(DialogueID::dialogue_resulttournamentlose), 28);
  EXPECT_EQ(toInt(ButtonID::gameplay), 44);
  EXPECT_FALSE(enumFromInt<ButtonID>(39));
  EXPECT_EQ(enumName(ButtonID::_map), "_map");
  EXPECT_EQ(enumName(Booster_Items::dame), "dame");
  EXPECT_EQ(enumName(static_cast<ItemIDs>(99)), "");
  EXPECT_EQ(GameScenes::waiting_room, 2);
  EXPECT_STREQ(AnimationKeys::goUp, "up");
  EXPECT_STREQ(AnimationKeys::isFirstAttack, "first_attack");
  EXPECT_STREQ(AnimationKeys::single_skill, "skill");
}

TEST(FormatString, TrimsThenUpperCases) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Tabs and newlines are trimmed like spaces, inner spaces stay, and blank text becomes empty.
  for (const Case c : {Case{"  versus  ", "VERSUS"}, Case{"\tarcade\n", "ARCADE"}, Case{"world tour", "WORLD TOUR"},
                       Case{"   ", ""}, Case{"", ""}})
    EXPECT_EQ(CSingleTons::FormatString(c.in), c.out) << '"' << c.in << '"';
}

}  // namespace
}  // namespace tempest
