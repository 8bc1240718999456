// The result dialogs and the tournament screen drawn at a phone's sizes, as the
// player sees them; the pictures go to $TEMPEST_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/GameFixture.h"

namespace tempest::testing {
namespace {

// Plays fights to their ends and takes a picture of each result, once for each screen size given
// as the parameter. One game runs through the whole test: an arcade win and loss, then a
// tournament from semifinal to a lost final. The order matters, because each stage starts from the
// screen the previous one left.
class ResultScreens : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  std::filesystem::path Picture(const std::string& name) {
    const char* dir = std::getenv("TEMPEST_SCREENSHOT_DIR");
    const auto [w, h] = GetParam();
    // The size keeps the runs from overwriting each other in a shared folder:
    // result-win-1280x720.png beside result-win-2400x1080.png.
    return (dir ? std::filesystem::path(dir) : temp_.path()) / (name + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
  }
  void Draw(const std::string& name) {
    const auto path = Picture(name);
    // A failed ASSERT leaves only Draw, before the size of a missing file is asked; the test
    // itself goes on.
    ASSERT_TRUE(Screenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }
  TempDir temp_;
};

TEST_P(ResultScreens, TheResultsAndTheBracketAreDrawn) {
  const auto [w, h] = GetParam();
  Start(std::nullopt, w, h);
  SetUpPlayer(Mode::arcade, 100);
  LoadFight();
  EnterFight();
  EndFight(true);
  ASSERT_EQ(TopDialog(), "dialogue_resultsinglemode");
  Draw("result-win");
  Click(std::string(kDialogs) + "dialogue_resultsinglemode/Panel/btnMenu");
  LoadFight();
  EnterFight();
  EndFight(false);
  Draw("result-lose");
  Click(std::string(kDialogs) + "dialogue_resultsinglemode/Panel/btnMenu");

  SetUpPlayer(Mode::tournament, 100);
  // The four names are put in the live profile before the screen opens.
  Profile().semifinal = {"tarvo", "pemdo", "zorvak", "ozzi"};
  Ui().NextScreen(ButtonID::world_tournament);
  engine().stepFrames(2);
  Draw("tournament-semifinal");
  Click(std::string(kUi) + "world_tournament/btnFight");
  EnterFight();
  EndFight(true);
  Draw("tournament-final");
  Click(std::string(kUi) + "world_tournament/btnFight");
  EnterFight();
  EndFight(false);
  Draw("tournament-lose");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, ResultScreens, ::testing::Values(std::pair{1280, 720}, std::pair{2400, 1080}),
                         [](const auto& param) {
                           // GoogleTest takes only letters, digits and underscores here, hence
                           // 1280x720.
                           return std::to_string(param.param.first) + "x" + std::to_string(param.param.second);
                         });

}  // namespace
}  // namespace tempest::testing
