/*
 * Checks replacing a file as a whole: either the new content stands at the destination, or the old
 * file stays and an error names the path. writeFileReplacing() does the work through a temporary
 * file in the same folder, and checkFileWritable() asks the same question without writing. The
 * tests therefore compare the folder's listing as well as the file's content, to catch leftovers
 * and damage to neighbours.
 */
#include "platform/storage/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "common/SmallDisk.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers compare with text that is not
// empty.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sorted, because directory iteration has no fixed order and the listings are compared whole.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileWriter, CreatesAndReplacesRegularFilesLeavingNoTemporaryBehind) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "shot.png";
  ASSERT_TRUE(writeFileReplacing(file, "first"));
  EXPECT_EQ(readFile(file), "first");
  ASSERT_TRUE(writeFileReplacing(file, std::string("second\0bytes", 12)));
  EXPECT_EQ(readFile(file), std::string("second\0bytes", 12));
  EXPECT_TRUE(checkFileWritable(file));
  // Asks about a name that does not exist yet; the listing below shows that asking did not create
  // it.
  EXPECT_TRUE(checkFileWritable(dir.path() / "new.json"));
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"shot.png"}));
}

// What stands at the destination and is not a regular file is refused and left as it
// is: a link is not replaced (nor followed), a folder or pipe is not touched.
TEST(FileWriter, RefusesADestinationThatIsNotARegularFile) {
  testing::TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, dir.path() / "link");
  // Its target does not exist, so a test that follows links would report nothing here. The link
  // itself has to be examined.
  fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    const char* error;
  };
  const Case cases[] = {
      {"link", "is a symbolic link"},
      {"dangling", "is a symbolic link"},
      {"folder", "is a folder"},
      {"pipe", "is not a regular file"},
  };
  const auto before = namesIn(dir.path());
  for (const Case& c : cases) {
    const fs::path target = dir.path() / c.name;
    // Both calls run before the first pass of the loop, and both must refuse with the same reason,
    // so the check made in advance agrees with the real write.
    for (const StorageStatus& r : {writeFileReplacing(target, "new"), checkFileWritable(target)}) {
      ASSERT_FALSE(r) << c.name;
      EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
      EXPECT_NE(r.error().find(target.string()), std::string::npos) << r.error();
    }
  }
  EXPECT_EQ(namesIn(dir.path()), before) << "nothing added, nothing replaced";
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  // Would exist if the write had gone through the dangling link.
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  EXPECT_EQ(readFile(victim), "keep me");
  EXPECT_EQ(fs::status(dir.path() / "pipe").type(), fs::file_type::fifo);

  const StorageStatus named = writeFileReplacing(dir.path() / "folder", "x", "the replay");
  // rfind() from position 0 equals 0 only when the message starts with this text. The third
  // argument is the name for the content used in it.
  EXPECT_EQ(named.error().rfind("cannot write the replay to " + (dir.path() / "folder").string() + ": ", 0), 0u)
      << named.error();
  const StorageStatus missing = writeFileReplacing(dir.path() / "no-such-folder" / "f", "x");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("no-such-folder"), std::string::npos) << missing.error();
}

// Leftovers at temporary names (a crashed earlier write, or links planted there) are
// never opened: the writer takes a name of its own and the planted files stay.
TEST(FileWriter, NeverWritesThroughSomethingPlantedAtATemporaryName) {
  testing::TempDir dir;
  const fs::path victim = dir.path() / "victim";
  std::ofstream(victim) << "keep me";
  // Temporary names contain the process id and a number. The test runs in the same process as the
  // writer, so it can occupy the names that the writer would try.
  const std::string stem = ".r.json.tmp-" + std::to_string(::getpid()) + "-";
  // Even numbers are ordinary files and odd ones are links to the victim, so both reusing a
  // leftover and writing through a link would be noticed.
  for (int n = 0; n < 30; ++n) {
    const fs::path planted = dir.path() / (stem + std::to_string(n));
    if (n % 2) fs::create_symlink(victim, planted);
    else std::ofstream(planted) << "left over";
  }
  fs::create_symlink(victim, dir.path() / "r.json.part");
  // Three writes in a row, as each needs a temporary name and the first 30 are taken.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(writeFileReplacing(dir.path() / "r.json", "replay " + std::to_string(i)));
  EXPECT_EQ(readFile(dir.path() / "r.json"), "replay 2");
  EXPECT_EQ(readFile(victim), "keep me");
  EXPECT_EQ(readFile(dir.path() / (stem + "0")), "left over");
  // The 30 planted names, the victim, r.json.part and r.json make 33; a leftover temporary file
  // would raise the count.
  EXPECT_EQ(namesIn(dir.path()).size(), 33u) << "only r.json was added";
}

TEST(FileWriter, AFullDiskSaysDiskFullAndKeepsTheOldFile) {
  testing::TempDir dir;
  const fs::path file = dir.path() / "dump.json";
  // Each step returns its own number, so a value other than 0 at the end tells which one failed.
  const auto result = testing::onSmallDisk(dir.path(), 64 * 1024, [&] {
    if (!writeFileReplacing(file, "old content")) return 10;
    // Comes after the first write, which needs the space, and before the second, which must run
    // out of it.
    if (!testing::fillDisk(dir.path(), 4096)) return 11;
    // 200 KiB is more than the whole 64 KiB disk holds, so the write cannot succeed whatever
    // fillDisk() left free.
    const StorageStatus r = writeFileReplacing(file, std::string(200 * 1024, 'x'));
    if (r) return 12;
    std::fprintf(stderr, "%s\n", r.error().c_str());
    if (r.error().find("disk full") == std::string::npos) return 13;
    if (r.error().find(file.string()) == std::string::npos) return 14;
    if (readFile(file) != "old content") return 15;
    // The half-written temporary file must be gone too, or it would go on taking up space on the
    // full disk.
    if (namesIn(dir.path()) != std::vector<std::string>{"dump.json", "filler"}) return 16;
    return 0;
  });
  // An empty result means that the small disk could not be set up, which says nothing about the
  // writer.
  if (!result) GTEST_SKIP() << "no user namespaces here to mount a small disk";
  EXPECT_EQ(*result, 0);
}

}  // namespace
}  // namespace tempest
