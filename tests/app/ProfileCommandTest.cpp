/*
 * Runs the profile command against a real SQLite store in a temporary folder, then checks the exit
 * status, the printed text and the keys left behind. The fixture's run method feeds a typed answer
 * through a string stream and clears both outputs first, so the checks see just the latest run.
 * The cases write stored values directly under their keys before calling it. Status 0 means the
 * command did its work, 1 that the stored text or the answer stopped it, and 2 that the arguments
 * were wrong.
 */
#include "app/commands/ProfileCommand.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/EngineFixture.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest {
namespace {

class ProfileCommandTest : public ::testing::Test {
 protected:
  ProfileCommandTest() : store(SqliteStore::open(dir.path() / SqliteStore::kFileName).value()) {}

  int run(std::vector<std::string> arguments, const std::string& input = "") {
    std::istringstream in(input);
    // Emptied before each run, since the streams are members and text from an earlier run would
    // otherwise satisfy a later search.
    out.str("");
    err.str("");
    return runProfileCommand(arguments, *store, "settings.db", in, out, err);
  }

  // Must stay above the store: members are built in this order and destroyed in reverse, so the
  // folder object exists before the database is opened and outlasts it.
  testing::TempDir dir;
  std::unique_ptr<SqliteStore> store;
  std::ostringstream out, err;
};

TEST_F(ProfileCommandTest, ShowPrintsTheStoredProfileIndented) {
  // Having no profile is not a failure: the status is 0, standard output stays empty and the
  // notice goes to the error stream.
  EXPECT_EQ(run({"show"}), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("no profile is saved in settings.db"), std::string::npos) << err.str();

  UserInformation p;
  p.mZeni = 77;
  store->setString("mUser", p.SaveToString());
  EXPECT_EQ(run({"show"}), 0);
  // rfind with position 0 can match only at the very start, so this is a test for a prefix and
  // returns 0 when it holds.
  EXPECT_EQ(out.str().rfind("{\n  \"versionCode\": 0,\n  \"mName\": \"Player1\",\n  \"mAvatarID\": \"Avatar_20\",\n"
                            "  \"mZeni\": 77,",
                            0),
            0u)
      << out.str();
  // Reading the printed text back must give an equal profile, so the indenting loses no field.
  EXPECT_EQ(UserInformation::CreateFromJson(out.str()), p);
}

TEST_F(ProfileCommandTest, ShowPrintsAnUnreadableProfileAsItIsAndNamesBackups) {
  // Text that cannot be parsed is still printed as stored, plus a newline. The status and the
  // error stream carry the warning, along with the key of the older backup.
  store->setString("mUser", "{broken");
  store->setString("mUser.unreadable.638000000000000000", "{older");
  EXPECT_EQ(run({"show"}), 1);
  EXPECT_EQ(out.str(), "{broken\n");
  EXPECT_NE(err.str().find("not readable JSON"), std::string::npos);
  EXPECT_NE(err.str().find("mUser.unreadable.638000000000000000"), std::string::npos);

  // JSON that is not a profile is not shown as one.
  for (const char* text : {"[1,2,3]", "42", "\"mZeni\""}) {
    store->setString("mUser", text);
    EXPECT_EQ(run({"show"}), 1) << text;
    EXPECT_EQ(out.str(), std::string(text) + "\n");
    EXPECT_NE(err.str().find("JSON but not a profile"), std::string::npos) << err.str();
  }
}

TEST_F(ProfileCommandTest, ResetDeletesProgressOnlyWhenConfirmed) {
  // Stores three keys of progress and one backup. It is called again before the --yes run because
  // the confirmed reset has emptied the store by then.
  auto fill = [&] {
    store->setString("mUser", UserInformation().SaveToString());
    store->setString("LastFreeSpin", "638000000000000000");
    store->setInt("notifi_say_hi", 12);
    store->setString("mUser.unreadable.1", "{kept");
    store->flush();
  };
  fill();
  // The empty answer is end of input, and "YES please" shows that an answer merely containing the
  // word does not confirm. All four keys must survive each refusal.
  for (const char* answer : {"", "no\n", "YES please\n"}) {
    EXPECT_EQ(run({"reset"}, answer), 1) << answer;
    EXPECT_NE(out.str().find("Type 'yes' to confirm"), std::string::npos);
    EXPECT_NE(err.str().find("nothing was deleted"), std::string::npos);
    EXPECT_EQ(store->keys().size(), 4u);
  }
  EXPECT_EQ(run({"reset"}, "yes\n"), 0);
  // The backup key begins with "mUser" too, so the reset must not delete by that prefix.
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"mUser.unreadable.1"}));
  fill();
  EXPECT_EQ(run({"reset", "--yes"}), 0);
  EXPECT_EQ(out.str().find("Type 'yes'"), std::string::npos) << "--yes asks nothing";
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"mUser.unreadable.1"}));
  EXPECT_NE(out.str().find("1 unreadable earlier profile(s) kept"), std::string::npos) << out.str();
}

TEST_F(ProfileCommandTest, BadArgumentsShowTheUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {}, {"list"}, {"show", "extra"}, {"reset", "--yes", "more"}, {"show", "--yes"}};
  // Stored so that the last check can show no refused line deleted it, not even "reset --yes
  // more", which carries the confirmation.
  store->setString("mUser", "{}");
  for (const auto& arguments : bad) {
    EXPECT_EQ(run(arguments), 2);
    EXPECT_NE(err.str().find("usage: tempest"), std::string::npos);
  }
  run({"show", "extra"});
  EXPECT_NE(err.str().find("unknown argument 'extra' for 'profile show'"), std::string::npos);
  EXPECT_TRUE(store->hasKey("mUser"));
}

}  // namespace
}  // namespace tempest
