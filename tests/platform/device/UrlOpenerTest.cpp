// Which addresses are opened, and how: an argument list to the opener, never a shell.
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/EngineFixture.h"

namespace tempest {
namespace {

TEST(UrlOpener, OnlyHttpsAddressesAndStoreLinksAreOpened) {
  struct Case {
    const char* address;
    const char* opened;  // nullptr: refused
  };
  // A store link is turned into the web address for the same id. Refused are other schemes, an
  // https address with no host, with a space, a quote or a user part, and store ids that are empty
  // or contain a slash or an ampersand.
  const Case cases[] = {
      {"market://details?id=com.maker.game", "https://play.google.com/store/apps/details?id=com.maker.game"},
      {"https://tempestduel.example/privacy", "https://tempestduel.example/privacy"},
      {"http://tempestduel.example/privacy", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https://", nullptr},
      {"https://a b", nullptr},
      {"https://x\"; rm -rf ~", nullptr},
      {"https://user@host/", nullptr},
      {"market://details?id=", nullptr},
      {"market://details?id=../../x", nullptr},
      {"market://details?id=com.x&y=1", nullptr},
      {"--help", nullptr},
  };
  testing::LogCapture log;
  DesktopUrlOpener opener(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(opener.open(c.address), c.opened != nullptr);
    // The last opened entry is compared just for accepted addresses, since a refused one leaves
    // nothing of its own to look at.
    if (c.opened) {
      EXPECT_EQ(opener.opened().back(), c.opened);
      EXPECT_TRUE(log.contains(std::string("open: ") + c.opened));
    }
  }
  EXPECT_TRUE(log.contains("refused to open 'file:///etc/passwd'"));
}

TEST(UrlOpener, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  testing::TempDir dir;
  const auto script = dir.path() / "opener";
  const auto out = dir.path() / "args";
  {
    // The inner scope closes the script before it is made executable and started.
    std::ofstream s(script);
    // The script writes to a temporary name and then renames it, so once the output file exists it
    // is complete. The wait below can therefore test for existence alone.
    s << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\nmv \""
      << out.string() << ".tmp\" \"" << out.string() << "\"\n";
  }
  ::chmod(script.c_str(), 0755);
  DesktopUrlOpener opener(true, script.string());
  // A shell would split this at the semicolon and expand the two dollar forms. The script must
  // receive it as one unchanged argument.
  ASSERT_TRUE(opener.open("https://tempestduel.example/a;touch${IFS}pwned$(id)"));
  // The opener runs beside the test, so its output is awaited for up to 500 * 10 ms = 5 s.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "[https://tempestduel.example/a;touch${IFS}pwned$(id)]\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
  // A program that cannot be started makes open return false, so the caller learns of it from the
  // call itself.
  DesktopUrlOpener missing(true, (dir.path() / "no-such-opener").string());
  testing::LogCapture log;
  EXPECT_FALSE(missing.open("https://tempestduel.example/"));
  EXPECT_TRUE(log.contains("cannot start"));
}

}  // namespace
}  // namespace tempest
