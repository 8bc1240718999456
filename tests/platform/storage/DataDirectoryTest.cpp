/*
 * Checks where the game keeps its data and that files written there stay inside that folder.
 * resolve() only works out a path from an override and two environment values, while open()
 * creates the folder and proves that it can be written. Reads and writes then take names relative
 * to the root. Failures come back as results with a message, so each test looks at the result
 * before it uses the value.
 */
#include "platform/storage/DataDirectory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

namespace fs = std::filesystem;

TEST(DataDirectoryResolve, FollowsOverrideThenXdgThenHome) {
  struct Case {
    // No value means that no override was given, so the search goes on. An empty string is an
    // override that names nothing, which is an error even when the other two values are usable.
    std::optional<std::string> override;
    const char* xdg;
    const char* home;
    std::string expected;  // empty: an error
  };
  // The environment values are passed in as arguments, so the table needs no change to the process
  // environment and null can stand for an unset variable.
  const Case cases[] = {
      {std::nullopt, "/xdg/data", "/home/p", "/xdg/data/tempest-duel"},
      {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/tempest-duel"},
      {std::nullopt, "", "/home/p", "/home/p/.local/share/tempest-duel"},
      {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/tempest-duel"},  // XDG: ignore relative
      {std::string("/saves/here"), "/xdg/data", "/home/p", "/saves/here"},
      {std::nullopt, nullptr, nullptr, ""},
      {std::nullopt, nullptr, "relative-home", ""},
      {std::string(""), "/xdg", "/home/p", ""},
  };
  for (const Case& c : cases) {
    auto r = DataDirectory::resolve(c.override, c.xdg, c.home);
    if (c.expected.empty()) {
      // Streaming a null char pointer is not allowed, so the message replaces it with a text.
      EXPECT_FALSE(r) << (c.home ? c.home : "(no home)");
      if (!r) {
        EXPECT_FALSE(r.error().empty());
      }
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(r.value(), fs::path(c.expected));
    }
  }
  // A relative override is taken from the current folder, unlike a relative XDG value, which is
  // skipped.
  auto relative = DataDirectory::resolve(std::string("rel/dir"), nullptr, nullptr);
  ASSERT_TRUE(relative);
  EXPECT_EQ(relative.value(), (fs::current_path() / "rel/dir").lexically_normal());
}

class DataDirectoryTest : public ::testing::Test {
 protected:
  // Opens a subfolder and not the temporary folder itself, so that tests can place things beside
  // the root and see whether anything escapes to them. Calling value() unchecked relies on a new
  // temporary folder being writable.
  DataDirectory open() { return DataDirectory::open(temp.path() / "data").value(); }
  testing::TempDir temp;
};

TEST_F(DataDirectoryTest, OpenCreatesMissingFoldersAndRefusesUnusablePlaces) {
  auto nested = DataDirectory::open(temp.path() / "a" / "b" / "c");
  ASSERT_TRUE(nested) << nested.error();
  EXPECT_TRUE(fs::is_directory(temp.path() / "a" / "b" / "c"));
  EXPECT_TRUE(fs::is_empty(temp.path() / "a" / "b" / "c")) << "the writability probe is cleaned up";

  const fs::path file = temp.path() / "a-file";
  std::ofstream(file) << "x";
  // The first is a file where a folder is needed; the second would need a folder below that file.
  // Neither can be created.
  for (const fs::path& bad : {file, file / "below"}) {
    auto r = DataDirectory::open(bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_NE(r.error().find(bad.string()), std::string::npos) << r.error();
  }
}

TEST_F(DataDirectoryTest, ReadOnlyFolderIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path locked = temp.path() / "locked";
  fs::create_directory(locked);
  // The folder can still be listed and entered, so only an attempt to write shows that it is
  // unusable.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  auto r = DataDirectory::open(locked);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("not writable"), std::string::npos) << r.error();
  EXPECT_NE(r.error().find(locked.string()), std::string::npos);
}

TEST_F(DataDirectoryTest, TextAndBytesRoundTripAndReplaceAtomically) {
  DataDirectory data = open();
  // Creates both levels in one call, which is why "icons" already exists on the next line.
  ASSERT_TRUE(data.createDirectory("icons/small"));
  ASSERT_TRUE(data.createDirectory("icons")) << "an existing folder is fine";
  ASSERT_TRUE(data.writeText("details.txt", "first"));
  ASSERT_TRUE(data.writeText("details.txt", "second, longer than the first"));
  EXPECT_EQ(data.readText("details.txt").value(), "second, longer than the first");
  // A zero byte in the middle and one at the end, along with 0xff, would be lost or altered if the
  // content were handled as text.
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff, 0};
  ASSERT_TRUE(data.writeBytes("icons/small/a.png", png));
  EXPECT_EQ(data.readBytes("icons/small/a.png").value(), png);
  // A leading "./" is accepted, since it stays inside the root.
  EXPECT_TRUE(data.exists("./icons/small/a.png"));
  ASSERT_TRUE(data.writeText("empty", ""));
  EXPECT_EQ(data.readText("empty").value(), "");

  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(data.root())) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "details.txt", "empty", "icons", "small"}))
      << "no temporary files are left behind";
}

TEST_F(DataDirectoryTest, FailuresAreResultsThatNameThePath) {
  DataDirectory data = open();
  auto missing = data.readText("nothing.txt");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find((data.root() / "nothing.txt").string()), std::string::npos) << missing.error();
  // Writing does not create the parent folder; createDirectory() has to come first.
  auto noFolder = data.writeText("no-folder/file.txt", "x");
  ASSERT_FALSE(noFolder);
  EXPECT_NE(noFolder.error().find("no-folder/file.txt"), std::string::npos) << noFolder.error();
  ASSERT_TRUE(data.createDirectory("dir"));
  EXPECT_FALSE(data.writeText("dir", "a folder is not replaced by a file"));
  EXPECT_TRUE(fs::is_directory(data.root() / "dir"));
  ASSERT_TRUE(data.writeText("file", "x"));
  EXPECT_FALSE(data.createDirectory("file"));
}

// Names that could come from a server must not reach outside the directory.
TEST_F(DataDirectoryTest, RefusesNamesThatLeaveTheDirectory) {
  DataDirectory data = open();
  const fs::path outside = temp.path() / "outside";
  fs::create_directory(outside);
  // As text, "link/escape.png" looks harmless. Only following the link on disk shows that it leads
  // out of the root.
  fs::create_directory_symlink(outside, data.root() / "link");
  // The explicit length of 16 keeps the zero byte and what follows it. System calls stop at that
  // byte and would see just "icon.png". "icons/..", "a/./.." and "." come back to the root itself,
  // which is not a name inside it.
  const std::string refused[] = {
      "",  "/etc/passwd", "../escape.png", "icons/../../escape.png", "icons/..", "..", ".", "a/./..",
      std::string("icon.png\0../../x", 16), "link/escape.png", "link",
  };
  // Goes through each operation and not just locate(), so that none of them can skip the check.
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(data.locate(name));
    EXPECT_FALSE(data.writeText(name, "x"));
    EXPECT_FALSE(data.readText(name));
    EXPECT_FALSE(data.createDirectory(name));
    EXPECT_FALSE(data.exists(name));
  }
  EXPECT_TRUE(fs::is_empty(outside));
  // This is where "../escape.png" would land, one level above the root.
  EXPECT_FALSE(fs::exists(temp.path() / "escape.png"));
  // Only a part that is exactly ".." climbs. The folder "icons" was never created here, so
  // locate() does not need the path to exist.
  EXPECT_TRUE(data.locate("icons/a..b.png")) << "dots inside a name are fine";
}

}  // namespace
}  // namespace tempest
