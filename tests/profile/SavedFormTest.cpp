// The profile's saved text: exact form, byte-identical round trips, tolerant reading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/json/JsonRecord.h"
#include "profile/ProfileFixture.h"
#include "profile/UserInformation.h"

namespace tempest {
namespace {

// The totals are tallied from `results`, so they agree with `matchInfos`. Only a result of 1
// counts as a win, and each other value counts as a loss: `{"gorm", 1}` gives 1 win and 0 losses,
// `{"tarvo", -1}` gives 0 and 1.
CharacterInformation fighter(const char* name, std::vector<MatchInfo> results) {
  CharacterInformation c(name, 0, 0);
  // Tally before the next line moves `results` away.
  for (const MatchInfo& m : results) (m.result == 1 ? c.TotalWin : c.TotalLose) += 1;
  c.matchInfos = std::move(results);
  return c;
}

// A profile in the middle of a tournament final, with every kind of field set.
UserInformation tournamentProfile() {
  UserInformation p;
  p.mZeni = 123456;
  p.mDiamond = 42;
  p.mBGMusic = 0;
  p.mIsCompleteTutorial = true;
  p.mBestTime = 83.7f;
  p.mDailyRegisted = 3;
  p.mDailyRewardeds = {"day1", "day2", "day3"};
  p.mSelectedMode.mode_id = Mode::tournament;
  // Quotes, a newline, a tab and multi-byte UTF-8 send the title through string escaping in both
  // directions.
  p.mSelectedMode.titleMode = "World \"Tournament\"\n\tTôi ☃";
  // Rewards run 100, 200, 300, 400. Odd `d` pays diamonds and even `d` zeni, so both reward types
  // are saved.
  for (int d = 0; d < 4; ++d)
    p.mSelectedMode.difficulties.push_back(
        {static_cast<Difficulty>(d), d % 2 ? RewardType::diamond : RewardType::zeni, 100 * (d + 1)});
  // The entry for d = 2, worth 300 zeni. It is a copy, so the text holds it both in the list and
  // as `currDiff`.
  p.mSelectedMode.currDiff = p.mSelectedMode.difficulties[2];
  p.mDiffCurrentTournament = Difficulty::hard;
  p.mPlayerChar = "tarvo";
  p.mEnemyChar = "zorvak1";
  p.mCurrentCharTour = "tarvo";
  p.mCurrentEnemyTour = "zorvak1";
  p.mIsTournamentRegisted = true;
  p.semifinal = {"tarvo", "gorm", "zorvak1", "ozzi"};
  p.final = {"tarvo", "zorvak1"};
  CharacterInformation tarvo = fighter("tarvo", {{"gorm", 1}});
  CharacterInformation gorm = fighter("gorm", {{"tarvo", -1}});
  CharacterInformation zorvak = fighter("zorvak1", {{"ozzi", 1}});
  CharacterInformation ozzi = fighter("ozzi", {{"zorvak1", -1}});
  // The fighters are passed in with their results already counted, which puts match records three
  // levels deep in the saved text: round, character, match.
  MatchInRound semi1(tarvo, gorm), semi2(zorvak, ozzi);
  semi1.winners = tarvo;
  semi2.winners = zorvak;
  p.groupSemiFinal = {semi1, semi2};
  p.groupFinal = {MatchInRound(tarvo, zorvak)};  // not decided: winners stays zero
  p.mOwnedHero.mList = {"tarvo", "nimrel", "gorm"};
  p.mOwnedItem.mList = {"dame", "ki", "dame"};
  p.mSelectedItem.mList = {"hitpoint"};
  return p;
}

TEST(SavedForm, NewProfileIsWrittenExactly) {
  EXPECT_EQ(UserInformation().SaveToString(), testing::kNewProfileText);
}

TEST(SavedForm, TournamentProfileRoundTripsByteForByte) {
  const UserInformation original = tournamentProfile();
  const std::string text = original.SaveToString();
  auto read = UserInformation::CreateFromJson(text);
  ASSERT_TRUE(read);
  // Comparing the records catches a field lost in reading. Comparing the texts as well catches one
  // that reads back equal but prints differently.
  EXPECT_EQ(*read, original);
  EXPECT_EQ(read->SaveToString(), text);
  // An undecided match keeps an all-zero winner record, not a missing key.
  EXPECT_NE(text.find(R"("groupFinal":[{"winners":{"_Name":"","matchInfos":[],"_TotalWin":0,"_TotalLose":0},)"
                      R"("characters":[{"_Name":"tarvo","matchInfos":[{"enemyName":"gorm","result":1}],)"
                      R"("_TotalWin":1,"_TotalLose":0},)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("mDiffCurrentTournament":2,)"), std::string::npos) << "enumerations as integers";

  // The same text indented and read back saves to the same compact text.
  auto pretty = prettyJson(text);
  ASSERT_TRUE(pretty);
  auto fromPretty = UserInformation::CreateFromJson(*pretty);
  ASSERT_TRUE(fromPretty);
  EXPECT_EQ(fromPretty->SaveToString(), text);
}

TEST(SavedForm, RealsAreTheShortestTextThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // A real is printed with the digits its value needs as a double, not as a float: 0.1f widens to
  // 0.10000000149011612. Whole numbers keep ".0", and the smallest denormal must not collapse to
  // zero.
  const Case cases[] = {
      {0.0f, "0.0"}, {83.5f, "83.5"}, {0.1f, "0.10000000149011612"}, {-0.0f, "-0.0"}, {120.0f, "120.0"},
      {3.0e38f, "3.0000000054977558e+38"}, {std::numeric_limits<float>::denorm_min(), "1.401298464324817e-45"},
  };
  for (const Case& c : cases) {
    UserInformation p;
    p.mBestTime = c.value;
    const std::string text = p.SaveToString();
    // The key before the number and the comma after it pin the whole value, so "83.5" would not
    // match a longer number such as 83.51.
    EXPECT_NE(text.find(std::string("\"mBestTime\":") + c.text + ","), std::string::npos) << text;
    auto read = UserInformation::CreateFromJson(text);
    ASSERT_TRUE(read);
    // -0.0f compares equal to 0.0f, so the equality check below cannot notice a lost sign.
    EXPECT_EQ(std::signbit(read->mBestTime), std::signbit(c.value));
    EXPECT_EQ(read->mBestTime, c.value);
    EXPECT_EQ(read->SaveToString(), text);
  }
  // NaN is the one value here that does not round-trip: it is written as 0.0.
  UserInformation nan;
  nan.mBestTime = std::numeric_limits<float>::quiet_NaN();
  EXPECT_NE(nan.SaveToString().find("\"mBestTime\":0.0,"), std::string::npos) << "JSON has no NaN";
}

TEST(SavedForm, ReaderToleratesOrderWhiteSpaceUnknownAndMissingKeys) {
  std::string withoutZeni = testing::kNewProfileText;
  // The 11 characters include the trailing comma, so the rest is still valid JSON. If the
  // new-profile text no longer held this key, `find` would give `npos` and `replace` would throw.
  withoutZeni.replace(withoutZeni.find("\"mZeni\":50,"), 11, "");
  auto noZeni = UserInformation::CreateFromJson(withoutZeni);
  ASSERT_TRUE(noZeni);
  EXPECT_EQ(noZeni->mZeni, 0) << "a missing key is zero, not the new-profile value";
  EXPECT_EQ(noZeni->mRank, 1500);

  std::string withExtra = testing::kNewProfileText;
  // Inserted just after the opening brace. The reader has to skip the whole nested value to reach
  // the known keys behind it.
  withExtra.insert(1, R"("addedLater":{"nested":[1,{"x":null}]},)");
  auto extra = UserInformation::CreateFromJson(withExtra);
  ASSERT_TRUE(extra);
  EXPECT_EQ(*extra, UserInformation());

  // The keys come in another order than the writer's, with white space around the object and
  // between its tokens, including a carriage return.
  auto sparse = UserInformation::CreateFromJson(
      "\n{ \"mOwnedHero\" : { \"mList\" : [ \"gorm\" ] } ,\r\n\t\"mDiamond\":5, \"mZeni\" : 9 }  ");
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->mZeni, 9);
  EXPECT_EQ(sparse->mDiamond, 5);
  EXPECT_EQ(sparse->mOwnedHero.mList, (std::vector<std::string>{"gorm"}));
  EXPECT_EQ(sparse->mOwnedHero.characterSelectedID, "");
  EXPECT_EQ(sparse->mName, "");
  EXPECT_EQ(sparse->mSelectedMode.mode_id, Mode::versus) << "a missing record has all fields zero";
  EXPECT_EQ(sparse->mMapSelected, 0);
}

TEST(SavedForm, WrongTypesAndOutOfRangeValuesReadAsZero) {
  // The integers probe the 32-bit limits: 2147483647 is kept, while -2147483649, one below the
  // minimum, becomes 0 instead of wrapping. A fraction is not truncated either: 2.5 gives
  // difficulty 0, not 2.
  auto p = UserInformation::CreateFromJson(
      R"({"mZeni":"lots","mName":12,"mIsTournamentRegisted":1,"semifinal":{"a":1},"mSelectedMode":[],)"
      R"("mOwnedHero":{"mList":["tarvo",3,null,"gorm"]},"mBestTime":"fast","mDiffCurrentTournament":2.5,)"
      R"("groupFinal":[5,{"winners":"x","characters":[{"_Name":"ozzi","_TotalWin":"1"}]}],)"
      R"("mDiamond":4294967296,"mRank":-2147483649,"mGameplayed":2147483647,"mMapSelected":5.0,)"
      R"("mCarOwned":18446744073709551615,"mStageTutorial":-9.3e18,"versionCode":1e300,"mFPS":-0.0,)"
      R"("mDailyRegisted":true,"mOwnedItem":null,"mSelectedItem":"dame"})");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->mZeni, 0);
  EXPECT_EQ(p->mName, "");
  EXPECT_FALSE(p->mIsTournamentRegisted);
  EXPECT_TRUE(p->semifinal.empty());
  // A new profile has `mode_id` 4, so the expected record is zeroed explicitly instead of being
  // taken from a new profile.
  ModeInfo zeroMode;
  zeroJsonRecord(zeroMode);
  EXPECT_EQ(p->mSelectedMode, zeroMode);
  EXPECT_EQ(zeroMode.mode_id, Mode::versus);
  EXPECT_EQ(p->mOwnedHero.mList, (std::vector<std::string>{"tarvo", "", "", "gorm"})) << "positions are kept";
  EXPECT_EQ(p->mBestTime, 0.0f);
  EXPECT_EQ(p->mDiffCurrentTournament, Difficulty::easy);
  // The bad element 5 still takes a place as an empty match, so the list keeps its length. The
  // size is asserted first because the lines below index into it.
  ASSERT_EQ(p->groupFinal.size(), 2u);
  EXPECT_EQ(p->groupFinal[0], MatchInRound());
  EXPECT_EQ(p->groupFinal[1].winners, CharacterInformation());
  ASSERT_EQ(p->groupFinal[1].characters.size(), 1u);
  // One bad field does not spoil its record: the name is kept, and the quoted "1" is not converted
  // to a number.
  EXPECT_EQ(p->groupFinal[1].characters[0], CharacterInformation("ozzi", 0, 0));
  EXPECT_EQ(p->mDiamond, 0);
  EXPECT_EQ(p->mRank, 0);
  EXPECT_EQ(p->mGameplayed, 2147483647);
  EXPECT_EQ(p->mMapSelected, 5) << "a whole real is still the number";
  EXPECT_EQ(p->mCarOwned, 0);
  EXPECT_EQ(p->mStageTutorial, 0);
  EXPECT_EQ(p->versionCode, 0);
  EXPECT_EQ(p->mFPS, 0);
  EXPECT_EQ(p->mDailyRegisted, 0);
  EXPECT_TRUE(p->mOwnedItem.mList.empty());
  EXPECT_TRUE(p->mSelectedItem.mList.empty());

  // 1e300 is a valid double but lies beyond the float maximum of about 3.4e38. It reads as zero,
  // not as infinity.
  auto huge = UserInformation::CreateFromJson(R"({"mBestTime":1e300})");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->mBestTime, 0.0f) << "a real a float cannot hold";
}

TEST(SavedForm, TextsThatAreNotAProfileObjectAreRefused) {
  // Wrong types inside an object are tolerated, but the text itself must be one complete object in
  // valid UTF-8 with nothing but white space after it. The bytes FF and FE never occur in UTF-8.
  const std::string refused[] = {"", "   ", "not json", "{\"mZeni\":", "[1,2]", "5", "\"text\"", "null",
                                 "{\"a\":1} trailing", std::string("{\"mName\":\"\xff\xfe\"}")};
  for (const std::string& text : refused) EXPECT_FALSE(UserInformation::CreateFromJson(text)) << text;

  // Deep nesting under an unknown key reads without exhausting the stack; it is
  // too deep to print.
  const std::string nest = std::string(100000, '[') + std::string(100000, ']');
  // The same nest sits under an unknown key, which is skipped, and under `groupFinal`, whose
  // single element is an array and so reads as an empty match. `mZeni` comes last to show that the
  // reader found the end of both.
  const std::string deep = "{\"x\":" + nest + ",\"groupFinal\":" + nest + ",\"mZeni\":7}";
  auto p = UserInformation::CreateFromJson(deep);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->mZeni, 7);
  ASSERT_EQ(p->groupFinal.size(), 1u);
  EXPECT_EQ(p->groupFinal[0], MatchInRound());
  EXPECT_FALSE(prettyJson(deep));
}

TEST(SavedForm, TextThatIsNotUtf8IsWrittenWithReplacements) {
  UserInformation p;
  // The single byte FF comes out as U+FFFD, the three bytes EF BF BD. The name is changed, but the
  // text can be read again, whereas the reader refuses raw invalid bytes.
  p.mName = "bad \xff byte";
  const std::string text = p.SaveToString();
  EXPECT_NE(text.find("\"mName\":\"bad \xef\xbf\xbd byte\""), std::string::npos) << text;
  EXPECT_TRUE(UserInformation::CreateFromJson(text));
}

}  // namespace
}  // namespace tempest
