// Running scripts against a scene: clicks, expectations, dumps and screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ScriptSetters.h"
#include "platform/automation/StateDump.h"
#include "platform/core/StateWriter.h"
#include "platform/json/Json.h"
#include "platform/ui/PresentationFixture.h"

namespace tempest::testing {
namespace {

// A component that exposes its own state to dumps.
class Gauge : public ComponentOf<Gauge> {
 public:
  int hitPoints = 120;
  // Writes one flat value and one nested object, so the dump test can check both shapes. The
  // beginObject and endObject calls must pair up, or whatever is written next would land inside
  // "ki".
  void describe(StateWriter& out) const override {
    out.writeInt("hitPoints", hitPoints);
    out.beginObject("ki");
    out.writeNumber("current", 0.5);
    out.endObject();
  }
};

// Each test gets a newly built canvas and one fighter before its script starts. The names given
// here are what the scripts look up, so renaming a widget breaks the script texts and the expected
// messages below.
class ScriptRunnerTest : public PresentationTest {
 protected:
  ScriptRunnerTest() {
    GameObject& c = canvas();
    Text& title = ui::text(c, "txtTitle", ui::Place::at({0.5f, 1}, {0, -40}, {600, 50}), "HOME");
    Button& play = ui::button(c, "btnPlay", ui::Place::at({0.5f, 0.5f}, {0, 0}, {200, 80}), "PLAY");
    // The listener keeps a reference to the title, so the title must live as long as the button
    // can be clicked; both sit on the same canvas. The changed text is how the tests see that a
    // click arrived.
    play.onClick.addListener([&title] { title.text = "SELECT MODE"; });
    Button& locked = ui::button(c, "btnLocked", ui::Place::at({0.5f, 0}, {0, 100}, {200, 80}), "LOCKED");
    locked.interactable = false;
    Image& hp = ui::bar(c, "hpBar", ui::Place::at({0, 1}, {200, -100}, {300, 30}), Color::hex(0x44ff44), Color::black());
    // The bar's fill amount belongs to the Image on its "Fill" child, although scripts address the
    // bar itself as hpBar. It is a float, so reading it back as a double gives roughly 0.80000001.
    hp.gameObject().find("Fill")->getComponent<Image>()->setFillAmount(0.8f);
    scene().createObject("Fighter").addComponent<Gauge>();
  }
  // Parses the text and runs it on the fixture's engine. A second call in the same test carries on
  // with the scene, clock and input the first one left behind. The name "case.txt" is what error
  // messages start with.
  ScriptResult run(const std::string& text) {
    return ScriptRunner(engine(), parseScript(text, "case.txt")).run();
  }
};

// The same title is looked up by bare name before the click and by its path from the canvas after
// it, so both forms of lookup are covered.
TEST_F(ScriptRunnerTest, ClicksAndExpectationsPass) {
  const ScriptResult r = run(R"(frames 1
expect txtTitle text HOME
expect btnPlay interactable true
expect btnLocked interactable false
expect hpBar fill 0.8
click btnPlay
expect Canvas/txtTitle text SELECT MODE
expect btnPlay visible true
)");
  EXPECT_EQ(r.exitCode, 0) << r.message;
  // One frame is the script's own "frames 1"; the other two are spent by the click.
  EXPECT_EQ(r.frames, 3);
}

TEST_F(ScriptRunnerTest, AFailedExpectationNamesTheLineExpectedAndActual) {
  const ScriptResult text = run("frames 1\n\nexpect txtTitle text AWAY\nframes 100\n");
  EXPECT_EQ(text.exitCode, 1);
  EXPECT_EQ(text.message, "case.txt:3: expect txtTitle text: expected \"AWAY\", got \"HOME\"");
  EXPECT_EQ(text.frames, 1);
  // The fill is held as the float 0.8f, yet the message must print 0.8 and not the longer digits
  // of its double value.
  const ScriptResult fill = run("expect hpBar fill 0.25");
  EXPECT_EQ(fill.message, "case.txt:1: expect hpBar fill: expected 0.25, got 0.8");
  // A value the parser takes is the value compared: no second reading of the text.
  const ScriptResult tiny = run("expect hpBar fill 1e-310");
  // 1e-310 is far below what a float can hold, so passing it through one would turn it into 0 and
  // the message would show that.
  EXPECT_EQ(tiny.message, "case.txt:1: expect hpBar fill: expected 1e-310, got 0.8");
  const ScriptResult missing = run("click btnGone");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.message, "case.txt:1: click btnGone: no object named 'btnGone'");
  // The unknown command is a parse error, and it comes back through the same exit code and message
  // as a failure during the run.
  const ScriptResult bad = run("frames 1\nfly");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.message.find("case.txt:2: unknown command 'fly'"), std::string::npos);
}

// The first frame delivers only the press, so the title still reads HOME; the second delivers the
// release, and press plus release on btnPlay make the click.
TEST_F(ScriptRunnerTest, TouchesAndKeysTakeEffectWithTheNextFrame) {
  // A release given with its press waits one frame, so the tap counts.
  const ScriptResult r = run(R"(touch 640 360
release
frames 1
expect txtTitle text HOME
frames 1
expect txtTitle text SELECT MODE
key w down
frames 1
)");
  EXPECT_EQ(r.exitCode, 0) << r.message;
  // The script sends no "key w up", so the key stays held after the script has ended.
  EXPECT_TRUE(input().getKey(Key::w));
}

TEST_F(ScriptRunnerTest, SetCallsTheGamesSetterAndAnUnknownPropertyStopsBeforeAnythingRuns) {
  std::vector<std::pair<std::string, double>> calls;
  // A setter reports failure by returning false and filling in error; the runner puts the command
  // in front of that text. The lambda holds calls by reference, so calls must outlive each run
  // that may use the setter.
  installScriptSetters(engine()).add("hitpoint", [&](std::string_view target, double value, std::string& error) {
    if (target != "enemy") {
      error = "no fighter '" + std::string(target) + "'";
      return false;
    }
    calls.emplace_back(std::string(target), value);
    return true;
  });
  const ScriptResult ok = run("frames 1\nset enemy hitpoint 7\n");
  EXPECT_EQ(ok.exitCode, 0) << ok.message;
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, double>>{{"enemy", 7.0}}));

  // The property is known, so this script passes the check made up front and is refused by the
  // setter itself while running.
  const ScriptResult refused = run("set ghost hitpoint 1\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.message, "case.txt:1: set ghost hitpoint: no fighter 'ghost'");

  const auto frames = engine().time().frameCount();
  const ScriptResult unknown = run("frames 5\nset enemy mana 3\n");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_EQ(unknown.message, "case.txt:2: set cannot set 'mana' (it sets hitpoint)");
  EXPECT_EQ(engine().time().frameCount(), frames) << "nothing ran";
}

TEST_F(ScriptRunnerTest, ClockSetAndAdvanceMoveTheLocalClockAndTheDumpShowsIt) {
  const std::filesystem::path dump = std::filesystem::temp_directory_path() / "clock-dump.json";
  // The dump sits between two groups of clock commands, so the file shows the first clock and the
  // engine ends on the second. The date is given once in quotes and once without; both forms are
  // accepted.
  const ScriptResult r = run("clock set \"2026-03-01 08:00:00\"\nframes 60\nclock advance 3600\ndump " +
                             dump.string() + "\nclock set 2030-01-01 00:00:00\nclock advance -1\n");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  // Headless the clock runs on with unscaled game time: 60 frames are one second.
  std::ifstream in(dump);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed before the checks below, because a failing ASSERT leaves the test at once and would
  // leave the file behind.
  std::filesystem::remove(dump);
  std::string error;
  const auto tree = parseJson(text, error);
  ASSERT_TRUE(tree) << error;
  // 08:00:00 plus 1 second from the 60 frames plus the 3600 seconds advanced gives 09:00:01.
  EXPECT_EQ((*tree)["clock"], "2026-03-01 09:00:01");
  // The ticks are written as a string, so their digits do not depend on how a JSON reader stores
  // large numbers.
  EXPECT_EQ((*tree)["clockTicks"], std::to_string(Clock::ticksOf(2026, 3, 1, 9, 0, 1)));
  // No frame runs after the second "clock set", so stepping back one second from midnight lands
  // exactly on the last second of 2029.
  EXPECT_EQ(engine().clock().now(), Clock::ticksOf(2029, 12, 31, 23, 59, 59));
}

TEST_F(ScriptRunnerTest, SecondsRunGameTimeAndQuitStops) {
  const ScriptResult r = run("seconds 0.5\nquit\nframes 50\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.quitRequested);
  // Half a second at 60 frames per second is 30 frames; the 50 frames after quit are not run.
  EXPECT_EQ(r.frames, 30);
  EXPECT_TRUE(engine().quitRequested());
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneTreeWithWidgetAndComponentState) {
  TempDir dir;
  const std::string path = (dir.path() / "state.json").string();
  const ScriptResult r = run("frames 2\ndump \"" + path + "\"\n");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  std::ifstream in(path);
  const Json j = Json::parse(in);
  EXPECT_EQ(j["frame"], 2);
  const auto& objects = j["scenes"].back()["objects"];
  // Searches the object tree depth first for a full path and returns null if it is absent. The
  // inner function is a std::function because it has to call itself. The pointers returned point
  // into j, so they are good only while j is alive and unchanged.
  const auto find = [&](const std::string& p) -> const Json* {
    std::function<const Json*(const Json&)> walk = [&](const Json& list) -> const Json* {
      for (const auto& o : list) {
        if (o["path"] == p) return &o;
        if (const auto* f = walk(o["children"])) return f;
      }
      return nullptr;
    };
    return walk(objects);
  };
  const auto* title = find("Canvas/txtTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ((*title)["visible"], true);
  // On these canvas objects the widget is the second component, at index 1; on the plain Fighter
  // object the Gauge is at index 0.
  EXPECT_EQ((*title)["components"][1]["type"], "Text");
  EXPECT_EQ((*title)["components"][1]["text"], "HOME");
  const auto* locked = find("Canvas/btnLocked");
  ASSERT_NE(locked, nullptr);
  EXPECT_EQ((*locked)["interactable"], false);
  const auto* fill = find("Canvas/hpBar/Fill");
  ASSERT_NE(fill, nullptr);
  // The tolerance covers the float 0.8f widened to a double. The gauge's 0.5 further down is exact
  // in binary and can be compared directly.
  EXPECT_NEAR((*fill)["components"][1]["fill"].get<double>(), 0.8, 1e-6);
  const auto* fighter = find("Fighter");
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ((*fighter)["components"][0]["type"], "Gauge");
  EXPECT_EQ((*fighter)["components"][0]["hitPoints"], 120);
  EXPECT_EQ((*fighter)["components"][0]["ki"]["current"], 0.5);
  EXPECT_EQ((*fighter)["position"], Json::array({0.0, 0.0, 0.0}));
}

TEST_F(ScriptRunnerTest, ScreenshotsAreWrittenAndUnwritableOnesFailTheScript) {
  TempDir dir;
  const std::string path = (dir.path() / "shot.png").string();
  EXPECT_EQ(run("screenshot \"" + path + "\"").exitCode, 0);
  // The size check rules out an empty or merely started file; the picture itself is not compared.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  const ScriptResult bad = run("screenshot /nonexistent-dir/x.png");
  EXPECT_EQ(bad.exitCode, 1);
  // rfind with position 0 tests for a prefix, which leaves the rest of the message free to vary.
  EXPECT_EQ(bad.message.rfind("case.txt:1: screenshot: cannot write", 0), 0u) << bad.message;
}

}  // namespace
}  // namespace tempest::testing
