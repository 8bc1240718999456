// The dump-sounds command: every clip of the sound bank passes its checks and is
// written as a WAV file; a folder it cannot write is reported, not fatal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands/DumpSounds.h"
#include "common/EngineFixture.h"
#include "content/sounds/SoundBank.h"

namespace tempest {
namespace {

TEST(DumpSounds, EveryClipPassesItsChecksAndIsWrittenAsWav) {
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
    ASSERT_TRUE(std::filesystem::exists(file)) << s.name;
    EXPECT_GT(std::filesystem::file_size(file), 44u + 60u * 44100u * 4u) << s.name;  // at least 60 s of stereo
  }
  EXPECT_EQ(count, 29u);
}

TEST(DumpSounds, AnUnwritableFolderIsReportedNotFatal) {
  testing::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  std::ostringstream report;
  EXPECT_EQ(dumpSounds(dir.path() / "file" / "sounds", report), 1);
  EXPECT_NE(report.str().find("cannot create"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace tempest
