// Every clip of the sound bank, as the developer command checks and writes them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "platform/audio/ClipAnalysis.h"
#include "platform/audio/SoundBank.h"

namespace tempest {
namespace {

// Runs the dump once into a temporary folder, then looks there for one WAV per effect and music
// recipe. A nonzero result prints the report as the failure message.
TEST(SoundBank, EveryClipPassesItsChecksAndIsWrittenAsWav) {
  testing::TempDir dir;
  std::ostringstream report;
  EXPECT_EQ(dumpSounds(dir.path() / "sounds", report), 0) << report.str();
  std::size_t count = 0;
  for (const auto& r : soundEffects()) {
    ++count;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "sounds" / (r.name + ".wav"))) << r.name;
  }
  for (const auto& s : musicTracks()) {
    ++count;
    const auto file = dir.path() / "sounds" / (s.name + ".wav");
    // Ends the test if the file is missing, since file_size would throw on it.
    ASSERT_TRUE(std::filesystem::exists(file)) << s.name;
    // A 44-byte header plus 60 * 44100 frames of 4 bytes (two 16-bit channels) makes 10,584,044
    // bytes.
    EXPECT_GT(std::filesystem::file_size(file), 44u + 60u * 44100u * 4u) << s.name;  // at least 60 s of stereo
  }
  EXPECT_EQ(count, 29u);
}

TEST(SoundBank, NamesAreTheKeysOfTheList) {
  std::vector<std::string> names;
  for (const auto& r : soundEffects()) names.push_back(r.name);
  for (const auto& s : musicTracks()) names.push_back(s.name);
  // Exactly 1 rules out both a key with no recipe and a name shared by two, whose WAVs would have
  // the same path.
  for (std::string_view key : {clips::punch, clips::strongPunch, clips::kick, clips::hit1, clips::hit2, clips::hit3,
                               clips::blastThrown, clips::blastHit, clips::beamRelease, clips::ultimateCharge,
                               clips::chargeStart, clips::chargeLoop, clips::landing, clips::block, clips::blockHit,
                               clips::ko, clips::youWin, clips::youLose, clips::ready, clips::go, clips::click,
                               clips::fight, clips::selectMode, clips::back, clips::warning, clips::wheelSpin,
                               clips::music1, clips::music2, clips::music3})
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(key)), 1) << key;
  // The list above has 29 keys, so a recipe added without a key fails here.
  EXPECT_EQ(names.size(), 29u);
}

TEST(SoundBank, AnUnwritableFolderIsReportedNotFatal) {
  testing::TempDir dir;
  // A regular file as the parent makes creating the folder fail whatever the user's permissions.
  std::ofstream(dir.path() / "file") << "x";
  std::ostringstream report;
  EXPECT_EQ(dumpSounds(dir.path() / "file" / "sounds", report), 1);
  EXPECT_NE(report.str().find("cannot create"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace tempest
