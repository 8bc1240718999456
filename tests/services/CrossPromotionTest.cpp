// The cross-promotion list against a local server, its cache, and the rotating icon
// through the game's clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/EngineFixture.h"
#include "common/LocalServer.h"
#include "platform/device/Device.h"
#include "platform/render/Surface.h"
#include "platform/ui/Graphic.h"
#include "services/CrossPromotion.h"
#include "services/IconRefersher.h"

namespace tempest {
namespace {

using testing::LocalServer;
using testing::LogCapture;
using testing::TempDir;

// Checks how the cross-promotion list gets from a server into memory and onto the disk, and how
// the icon then rotates through it. The fetch tests serve a JSON list and pictures from a local
// server, step the engine until the fetch has ended, and compare CrossPromotion::List() with the
// files of a temporary cache folder. The rotation tests use no server: they fill the same list and
// an icons folder by hand and then step game time. Both halves rely on an entry's picture being
// stored as icons/<name>.png.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small PNG of one colour.
std::string png(std::uint32_t argb) {
  // The picture is saved to a file and read back as bytes. The returned string is complete before
  // the folder is removed at the end of the function.
  TempDir dir;
  Surface s(4, 4);
  for (auto& px : s.pixels()) px = argb;
  EXPECT_TRUE(s.savePng((dir.path() / "x.png").string()));
  return readFile(dir.path() / "x.png");
}

// The arguments are pasted in as they are, without escaping, so they must not contain quotes or
// backslashes. "extra" is a key that the list's reader has to put up with.
std::string entry(const std::string& name, const std::string& image, const std::string& link) {
  return R"({"image":")" + image + R"(","android_link":")" + link + R"(","gif_image":"g","name":")" + name +
         R"(","extra":1})";
}

// The server and the cache folder belong to the fixture and not to the engine. restart() therefore
// acts like a new launch that finds the files of the previous one.
class CrossPromotionTest : public ::testing::Test {
 protected:
  Engine& engine() { return *engine_; }
  void restart() {
    engine_.reset();
    engine_ = std::make_unique<Engine>();
  }
  // Runs a fetch from `server` into the cache folder until it has ended.
  CrossPromotion& fetch(const std::string& server, double totalTimeoutSec = 15.0, bool offline = false) {
    GameObject& o = engine().scenes().keptScene().createObject("CrossPromotion");
    auto& c = o.addComponent<CrossPromotion>();
    // The settings are filled in after the component is added but before the first step, so the
    // fetch must not read them earlier than that.
    c.offline = offline;
    c.config.server = server;
    c.config.totalTimeoutSec = totalTimeoutSec;
    c.dataFolder = cache_.path();
    EXPECT_TRUE(testing::stepUntil(engine(), [&c] { return c.finished(); }));
    return c;
  }
  void serveGoodList() {
    server_.serve("/icons/a.png", 200, png(0xffff0000), "image/png");
    server_.serve("/icons/b.png", 200, png(0xff00ff00), "image/png");
    server_.serve("/icons/c.png", 200, png(0xff0000ff), "image/png");
    // Kept in a member so that a test can compare the cached file with exactly what was served.
    // The addresses use base() because the pictures come from the same local server.
    body_ = "[" + entry("alpha", server_.base() + "/icons/a.png", "com.maker.alpha") + "," +
            entry("beta", server_.base() + "/icons/b.png", "com.maker.beta") + "," +
            entry("gamma-3", server_.base() + "/icons/c.png", "com.maker.gamma") + "]";
    server_.serve(CrossPromotion::kPath, 200, body_);
  }
  // A missing icons folder gives an empty list, since a directory iterator would throw on it. The
  // names are sorted because the iterator's order is unspecified.
  std::vector<std::string> icons() const {
    std::vector<std::string> names;
    if (std::filesystem::exists(cache_.path() / "icons"))
      for (const auto& f : std::filesystem::directory_iterator(cache_.path() / "icons"))
        names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
  LocalServer server_;
  TempDir cache_;
  std::string body_;
};

TEST_F(CrossPromotionTest, AGoodListIsReadCachedAndItsIconsDownloaded) {
  serveGoodList();
  fetch(server_.base());
  const CrossData& list = CrossPromotion::List();
  ASSERT_EQ(list.data.size(), 3u);
  EXPECT_EQ(list.data[1].name, "beta");
  EXPECT_EQ(list.data[1].android_link, "com.maker.beta");
  EXPECT_EQ(list.data[1].gif_image, "g");
  // The cache holds the answer byte for byte, including the "extra" keys, and not a list written
  // out again from the parsed entries.
  EXPECT_EQ(readFile(cache_.path() / "details.txt"), body_);
  EXPECT_EQ(icons(), (std::vector<std::string>{"alpha.png", "beta.png", "gamma-3.png"}));
  EXPECT_EQ(readFile(cache_.path() / "icons/beta.png"), png(0xff00ff00));
  // No temporary file is left behind.
  for (const auto& f : std::filesystem::directory_iterator(cache_.path()))
    EXPECT_TRUE(f.path().filename() == "details.txt" || f.path().filename() == "icons") << f.path();
}

// Two kinds of failure are kept apart. When no usable answer arrives (404, timeout, too large) the
// cached list of 3 is used. When an answer arrives but is not a JSON array the list stays empty.
// In both cases details.txt keeps its contents.
TEST_F(CrossPromotionTest, AFailedFetchUsesTheCacheAndABadBodyKeepsIt) {
  serveGoodList();
  fetch(server_.base());  // fills the cache
  const std::string cached = readFile(cache_.path() / "details.txt");
  testing::SilentServer silent;
  LocalServer other;
  // The fetch adds kPath to its server address, so a prefix such as "/garbage" lets one local
  // server give a different answer to each row.
  other.serve("/garbage" + std::string(CrossPromotion::kPath), 200, "{not json");
  other.serve("/object" + std::string(CrossPromotion::kPath), 200, R"({"data":[]})");
  // 5 << 20 is 5242880 spaces between two brackets. That is a valid empty JSON array, so only the
  // limit of 1048576 bytes can turn it down.
  other.serve("/huge" + std::string(CrossPromotion::kPath), 200, "[" + std::string(5u << 20, ' ') + "]");
  struct Case {
    const char* what;
    std::string server;
    std::size_t listed;  // entries after the fetch
    const char* logged;
  };
  const Case cases[] = {
      {"404", other.base() + "/missing", 3, "HTTP status 404); using the cache"},
      {"no answer", silent.base(), 3, "timed out"},
      {"5 MiB body", other.base() + "/huge", 3, "larger than 1048576 bytes: dropped"},
      {"garbage JSON", other.base() + "/garbage", 0, "the list is not JSON"},
      {"not an array", other.base() + "/object", 0, "not a JSON array"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // Removes the icons of the first fetch, so that any icon found afterwards must have been
    // downloaded in this row.
    std::filesystem::remove_all(cache_.path() / "icons");
    LogCapture log;
    // The half-second limit keeps the row with the silent server short.
    fetch(c.server, 0.5);
    EXPECT_EQ(CrossPromotion::List().data.size(), c.listed);
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(readFile(cache_.path() / "details.txt"), cached);  // never replaced by a bad body
    EXPECT_TRUE(icons().empty());                                 // no icons fetched
  }
}

TEST_F(CrossPromotionTest, OnlySafeNamesBecomeFileNamesAndOversizedIconsAreDropped) {
  server_.serve("/i.png", 200, png(0xffffffff), "image/png");
  // (512 << 10) + 1 is 524289 bytes, one more than the limit of 524288 named in the log.
  server_.serve("/big.png", 200, std::string((512u << 10) + 1, 'x'), "image/png");
  const std::string i = server_.base() + "/i.png";
  // Of the eight elements only "big" and "ok_1" are listed. The others have a path in the name, an
  // empty name or one of 65 characters, and the last is a number instead of an object.
  const std::string body = "[" + entry("../escape", i, "a") + "," + entry("/etc/passwd", i, "b") + "," +
                           entry("", i, "c") + "," + entry(std::string(65, 'n'), i, "d") + "," +
                           entry("sub/dir", i, "e") + "," + entry("big", server_.base() + "/big.png", "f") + "," +
                           entry("ok_1", i, "g") + ",7]";
  server_.serve(CrossPromotion::kPath, 200, body);
  LogCapture log;
  fetch(server_.base());
  ASSERT_EQ(CrossPromotion::List().data.size(), 2u);
  // An icon that is too large costs only the picture: the entry stays in the list.
  EXPECT_EQ(CrossPromotion::List().data[0].name, "big");
  EXPECT_TRUE(log.contains("skipped the entry named '../escape'"));
  EXPECT_TRUE(log.contains("the icon of 'big' was not fetched (the answer is larger than 524288 bytes"));
  EXPECT_EQ(icons(), std::vector<std::string>{"ok_1.png"});
  EXPECT_FALSE(std::filesystem::exists(cache_.path().parent_path() / "escape.png"));
}

TEST_F(CrossPromotionTest, ACacheFolderThatCannotBeWrittenOnlyCostsTheCache) {
  serveGoodList();
  // A plain file stands where the cache path needs a folder, so creating "below" under it has to
  // fail whatever the access rights are.
  std::ofstream(cache_.path() / "file") << "x";
  // Set up by hand because fetch() always points dataFolder at the usable cache folder.
  GameObject& o = engine().scenes().keptScene().createObject("CrossPromotion");
  auto& c = o.addComponent<CrossPromotion>();
  c.config.server = server_.base();
  c.dataFolder = cache_.path() / "file" / "below";
  LogCapture log;
  ASSERT_TRUE(testing::stepUntil(engine(), [&c] { return c.finished(); }));
  EXPECT_EQ(CrossPromotion::List().data.size(), 3u);
  EXPECT_TRUE(log.contains("cross-promotion: no cache:"));
}

TEST_F(CrossPromotionTest, AnOfflineStartRotatesTheCachedListAndWritesNoIcons) {
  serveGoodList();
  fetch(server_.base());
  // An unchanged write time later shows that the icon was not written again, which comparing its
  // bytes could not show.
  const auto iconTime = std::filesystem::last_write_time(cache_.path() / "icons/alpha.png");
  restart();
  testing::SilentServer offline;
  fetch(offline.base(), 0.3);
  ASSERT_EQ(CrossPromotion::List().data.size(), 3u);
  EXPECT_EQ(std::filesystem::last_write_time(cache_.path() / "icons/alpha.png"), iconTime);
  // Offline by choice: the server is not asked, though it would answer another list.
  restart();
  // The server now offers a single entry, so a list of 3 below proves that the cache was used and
  // this answer was not.
  server_.serve(CrossPromotion::kPath, 200,
                "[" + entry("solo", server_.base() + "/icons/a.png", "com.maker.solo") + "]");
  LogCapture log;
  // 15.0 is the default limit, passed only to reach the offline argument behind it.
  fetch(server_.base(), 15.0, true);
  ASSERT_EQ(CrossPromotion::List().data.size(), 3u);
  EXPECT_TRUE(log.contains("cross-promotion: offline; using the cache"));
  EXPECT_EQ(std::filesystem::last_write_time(cache_.path() / "icons/alpha.png"), iconTime);

  GameObject& menu = engine().scenes().activeScene().createObject("Promotion");
  Image& image = menu.addComponent<Image>();
  auto& rotating = menu.addComponent<IconRefersher>();
  rotating.icon = &image;
  rotating.dataFolder = cache_.path();
  // The first entry appears between 0.25 and 0.35 seconds, as the rotation tests pin down.
  engine().stepSeconds(0.35);
  EXPECT_EQ(rotating.value, "com.maker.alpha");
  ASSERT_TRUE(image.picture);
  // The expected pixel goes through the same encoding and decoding as the cached icon, so the two
  // can be compared exactly.
  EXPECT_EQ(image.picture->surface().pixel(1, 1), Surface::loadImage(png(0xffff0000).data(), png(0xffff0000).size())->pixel(1, 1));
}

// Works on the list and the cache folder directly, so the timing depends on game time alone and
// not on a fetch.
class RotationTest : public testing::EngineTest {
 protected:
  // Entries named n0, n1, ... with these store ids and valid icons in the cache.
  IconRefersher& rotate(const std::vector<std::string>& links) {
    auto& list = CrossPromotion::List().data;
    std::filesystem::create_directories(cache_.path() / "icons");
    for (std::size_t i = 0; i < links.size(); ++i) {
      const std::string name = "n" + std::to_string(i);
      list.push_back({"", links[i], "", name});
      // Adding i to opaque black changes the lowest colour bits, so the pictures differ: n0 is
      // 0xff000000 and n1 is 0xff000001.
      std::ofstream(cache_.path() / "icons" / (name + ".png"), std::ios::binary) << png(0xff000000 + i);
    }
    GameObject& o = scene().createObject("Promotion");
    image_ = &o.addComponent<Image>();
    auto& r = o.addComponent<IconRefersher>();
    r.icon = image_;
    r.dataFolder = cache_.path();
    // Entries with this store id stand for the running game. It is also the value seen before the
    // first entry is shown.
    r.ownStoreId = "me";
    return r;
  }
  // The store id shown at each of the given game times (seconds from now).
  std::vector<std::string> shown(IconRefersher& r, const std::vector<double>& times) {
    std::vector<std::string> out;
    double now = 0;
    for (double t : times) {
      // The times count from the call and must ascend, because only the difference is stepped:
      // 0.25, 0.35, 3.75 become steps of 0.25, 0.10 and 3.40.
      engine().stepSeconds(t - now);
      now = t;
      out.push_back(r.value);
    }
    return out;
  }
  TempDir cache_;
  Image* image_ = nullptr;
};

TEST_F(RotationTest, ThreeEntriesRotateEveryThreeAndAHalfSeconds) {
  IconRefersher& r = rotate({"a", "b", "c"});
  // "a" appears between 0.25 and 0.35, and "b" follows 3.5 seconds later, between 3.75 and 3.9.
  // "c" is up at 7.4, and at 10.9 the cycle has wrapped round to "a".
  EXPECT_EQ(shown(r, {0.25, 0.35, 3.75, 3.9, 7.4, 10.9}),
            (std::vector<std::string>{"me", "a", "a", "b", "c", "a"}));
}

TEST_F(RotationTest, ThisGameIsSkippedWithinTheCycle) {
  IconRefersher& r = rotate({"a", "me", "b", "c"});
  // The entry "me" takes up no turn of its own: at 3.9, where it would have been due, "b" is
  // already showing.
  EXPECT_EQ(shown(r, {0.35, 3.9, 7.4, 10.9}), (std::vector<std::string>{"a", "b", "c", "a"}));
}

// With no other game in the list, the search for the next entry has to give up after a bounded
// number of steps instead of looping forever. The value and the empty picture stay as they were.
TEST_F(RotationTest, AListOfOnlyThisGameDoesNotSpin) {
  IconRefersher& r = rotate({"me", "me"});
  EXPECT_EQ(shown(r, {0.35, 4.0, 8.0}), (std::vector<std::string>{"me", "me", "me"}));
  EXPECT_FALSE(image_->picture);
}

TEST_F(RotationTest, AnUndecodableIconLogsSomeErrorAndTheRotationGoesOn) {
  IconRefersher& r = rotate({"a", "b", "c"});
  // Spoils the second icon, and the next line deletes the third, so both an unreadable and a
  // missing file come up in one cycle.
  std::ofstream(cache_.path() / "icons/n1.png", std::ios::binary) << "not a picture";
  std::filesystem::remove(cache_.path() / "icons/n2.png");
  LogCapture log;
  engine().stepSeconds(0.35);
  const TexturePtr first = image_->picture;
  ASSERT_TRUE(first);
  engine().stepSeconds(3.5);
  // The store id moves on even though the picture cannot.
  EXPECT_EQ(r.value, "b");
  EXPECT_TRUE(log.contains("Some Error"));
  EXPECT_EQ(image_->picture, first);  // the previous picture stays
  // Now about 10.85 seconds in: the turn of "c" with its missing file has passed and "a" is up
  // again.
  engine().stepSeconds(7.0);
  EXPECT_EQ(r.value, "a");
  // The pointers are compared, not the pixels. The same n0.png has been loaded afresh, which shows
  // that the rotation recovered.
  EXPECT_NE(image_->picture, first);
}

TEST_F(RotationTest, ATapOpensTheStorePageOfTheGameShown) {
  IconRefersher& r = rotate({"com.maker.alpha"});
  LogCapture log;
  engine().stepSeconds(0.35);
  r.ClickOnIcon();
  EXPECT_TRUE(log.contains("open: https://play.google.com/store/apps/details?id=com.maker.alpha"));
}

}  // namespace
}  // namespace tempest
