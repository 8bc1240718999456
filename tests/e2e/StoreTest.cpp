// The character store and the black market through the real binary, as a player
// plays them: fighters bought with zeni and diamonds (and refused when short), the
// saves read back afterwards, and the market's two-hour cycle across runs by the
// game's clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "common/EngineFixture.h"
#include "e2e/GameProcess.h"
#include "platform/storage/SqliteStore.h"
#include "profile/UserManager.h"

namespace tempest::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStore = "Ref_GameObjects/UIManager/character/";
constexpr const char* kCards = "Ref_GameObjects/UIManager/character/List/Viewport/Content/";
constexpr const char* kMarket = "Ref_GameObjects/UIManager/black_market/";

std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
bool saveProfile(const fs::path& dir, int zeni, int diamonds) {
  fs::create_directories(dir / "data");
  UserInformation p;
  p.mZeni = zeni;
  p.mDiamond = diamonds;
  auto store = SqliteStore::open(dir / "data" / SqliteStore::kFileName);
  return store && store.value()->setString(UserManager::kProfileKey, p.SaveToString()) && store.value()->flush();
}

TEST(Store, AFighterBoughtWithZeniAndOneWithDiamondsStayOwnedAndAShortPurchaseChangesNothing) {
  TempDir dir;
  ASSERT_TRUE(saveProfile(dir.path(), 300, 20));
  const std::string s = kStore, c = kCards;
  const std::string script = write(dir.path() / "buy.txt", "frames 20\n"
      "expect-screen dailyrewards\nback\nframes 5\n"  // the first day's calendar, closed
      "click btnCharacter\nframes 2\n"
      "expect " + s + "txtTitle text \"UNLOCK CHARACTER: 1/15\"\n"
      "expect " + s + "ZeniBar/txtAmount text 300\n"
      "click " + c + "Character_Item_pemdo/btnBuy\n"
      "frames 40\n"
      "expect-dialog dialogue_ok\n"
      "expect " + s + "ZeniBar/txtAmount text 0\n"
      "expect " + s + "txtTitle text \"UNLOCK CHARACTER: 2/15\"\n"
      "expect " + c + "Character_Item_pemdo/btnBuy interactable false\n"
      "back\nframes 2\nexpect-dialog none\n"
      // The diamond fighter is further along the list: the scroll bar brings it into view.
      "touch 200 633\nframes 1\ndrag 300 633\nframes 1\ndrag 350 633\nframes 2\nrelease\nframes 10\n"
      "click " + c + "Character_Item_zorvak1/btnBuy\nframes 40\n"
      "expect " + s + "DiamondBar/txtAmount text 0\n"
      "expect " + s + "txtTitle text \"UNLOCK CHARACTER: 3/15\"\n"
      "back\nframes 2\nexpect-dialog none\n"
      // Short of zeni: the warning, nothing spent.
      "click " + c + "Character_Item_zorvak/btnBuy\nframes 2\n"
      "dump " + (dir.path() / "short.json").string() + "\n"
      "quit\n");
  const GameRun run = runGame({"--headless", "--offline", "--script", script}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(readFile(dir.path() / "short.json").find("\"currentDialogue\": \"dialogue_warningzenipack\""),
            std::string::npos);

  const GameRun shown = runGame({"profile", "show"}, dir.path());
  ASSERT_EQ(shown.status, 0) << shown.output;
  EXPECT_NE(shown.output.find("\"mZeni\": 0"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("\"mDiamond\": 0"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("\"pemdo\""), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("\"zorvak1\""), std::string::npos) << shown.output;
  EXPECT_EQ(shown.output.find("\"zorvak\""), std::string::npos) << "refused: not owned";
}

TEST(Store, TheBlackMarketCountsDownAcrossRunsAndTheMerchantComesBackAfterTwoHours) {
  TempDir dir;
  const std::string m = kMarket;
  const std::string first = write(dir.path() / "first.txt", "frames 20\n"
      "expect-screen dailyrewards\nback\nframes 5\n"
      "click btnBlackMarket\nframes 3\n"
      "expect " + m + "Panel/txtTimeRefresh text \"2h 00m \"\n"
      "back\nframes 2\nclock advance 3600\nclick btnBlackMarket\nframes 3\n"
      "expect " + m + "Panel/txtTimeRefresh text \"0h 59m \"\n"
      "quit\n");
  GameRun run = runGame({"--headless", "--offline", "--clock", "2026-12-24 10:00:00", "--script", first}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  const auto arrivals = [&] {
    const GameRun listed = runGame({"notifications"}, dir.path());
    std::size_t count = 0;
    for (std::size_t at = 0; (at = listed.output.find("Hello! - Merchant has arrived!", at)) != std::string::npos; ++at)
      ++count;
    return std::make_pair(count, listed.output);
  };
  auto [pending, listing] = arrivals();
  EXPECT_EQ(pending, 1u) << listing;
  EXPECT_NE(listing.find("2026-12-24 12:00:00"), std::string::npos) << "two hours after the first visit: " << listing;

  // A later run, 90 minutes after the first visit: the same period goes on; then
  // two hours are over and the first frame shown starts the next one.
  const std::string second = write(dir.path() / "second.txt", "frames 20\n"
      "expect-screen dailyrewards\nback\nframes 5\n"  // its reward not taken yet: shown again
      "click btnBlackMarket\nframes 3\n"
      "expect " + m + "Panel/txtTimeRefresh text \"0h 30m \"\n"
      "back\nframes 2\nclock advance 1900\n"
      "click btnBlackMarket\nframes 3\n"
      "expect " + m + "Panel/txtTimeRefresh text \"2h 00m \"\n"
      "quit\n");
  run = runGame({"--headless", "--offline", "--clock", "2026-12-24 11:30:00", "--script", second}, dir.path());
  ASSERT_EQ(run.status, 0) << run.output;
  std::tie(pending, listing) = arrivals();
  EXPECT_EQ(pending, 1u) << "the refresh replaced the arrival: " << listing;
  EXPECT_NE(listing.find("2026-12-24 14:01:"), std::string::npos) << listing;
}

}  // namespace
}  // namespace tempest::testing
