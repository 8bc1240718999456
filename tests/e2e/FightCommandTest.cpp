// The `fight` command: its arguments, what it writes into the profile, and the real
// binary playing a fight to its end headless.
#include <gtest/gtest.h>


#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <sstream>

#include "common/EngineFixture.h"
#include "content/sounds/SoundBank.h"
#include "e2e/GameProcess.h"
#include "app/commands/FightCommand.h"
#include "fighter/Character.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Presentation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/json/Json.h"
#include "platform/storage/Assets.h"
#include "platform/storage/SqliteStore.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"


namespace tempest::testing {
namespace {

// The checks come in three layers: the argument parser alone, the command installed into an engine
// inside this process, and the binary as a separate process. The middle layer goes through Start,
// which parses a line, installs the command and steps a few frames; the cases then read the game's
// singletons directly and move time by stepping the engine. The binary cases see only the exit
// status, the output, the JSON dump and the saved settings. words splits at white space, so no
// argument in these lines can contain a space.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(FightArguments, GoodAndBad) {
  const FightParse good = ParseFightCommand(
      words("--player tarvo --enemy zorvakred --mode survival --difficulty hell --boosters dame,ki,dame"));
  ASSERT_TRUE(good.ok()) << good.error;
  EXPECT_EQ(good.options.player, "tarvo");
  EXPECT_EQ(good.options.enemy, "zorvakred");
  EXPECT_EQ(good.options.mode, Mode::survival);
  EXPECT_EQ(good.options.difficulty, Difficulty::hell);
  // `dame,ki,dame` becomes dame, ki: the repeat is dropped and the order of first appearance is
  // kept.
  EXPECT_EQ(good.options.boosters, (std::vector<Booster_Items>{Booster_Items::dame, Booster_Items::ki}));

  struct Case {
    const char* args;
    const char* error;
  };
  // Each line has exactly one mistake, so the expected text can only come from that one. Leaving
  // out --enemy is not a mistake: the opponent is then chosen by the command.
  const Case bad[] = {
      {"--enemy pemdo --mode versus --difficulty easy", "needs --player"},
      {"--player goku --mode versus --difficulty easy", "no fighter named 'goku'"},
      {"--player randomchar --mode versus --difficulty easy", "no fighter named 'randomchar'"},
      {"--player tarvo --enemy pemdo --difficulty easy", "needs --mode"},
      {"--player tarvo --mode duel --difficulty easy", "--mode must be"},
      {"--player tarvo --mode versus", "needs --difficulty"},
      {"--player tarvo --mode versus --difficulty extreme", "--difficulty must be"},
      {"--player tarvo --mode versus --difficulty easy --boosters dame,speed", "not 'speed'"},
      {"--player tarvo --mode versus --difficulty easy --fast", "does not know '--fast'"},
      {"--player tarvo --mode versus --difficulty", "--difficulty needs a value"},
  };
  for (const Case& c : bad) {
    const FightParse r = ParseFightCommand(words(c.args));
    // The expected text is a fragment that may stand anywhere in the message, so the wording
    // around it can change.
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args << " → " << r.error;
  }
}

// Gives each case an engine with presentation and sound in place but no window and no sound
// driver. Cases call Start first, because the singletons they read belong to the fight it sets up.
class FightCommandTest : public EngineTest {
 protected:
  FightCommandTest() {
    PresentationOptions view;
    view.headless = true;
    // These cases look at objects and values, not at pixels, so frames need not be drawn.
    view.drawEveryFrame = false;
    installPresentation(engine(), view);
    AudioConfig silent;
    silent.driver = "none";
    installAudio(engine(), soundBank(), silent);
  }
  UserInformation& Profile() { return UserManager::Instance()->profiles; }
  // Returns void because ASSERT_TRUE can only be used in a function that does. Pass offerAgain as
  // false to get a fight that is not followed by the offer of another.
  void Start(const std::string& args, bool offerAgain = true) {
    const FightParse parsed = ParseFightCommand(words(args));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // The `false` is the headless flag; with `true` the command ends the run by itself, as the
    // frame-limit case shows.
    InstallFightCommand(engine(), parsed.options, false, out, offerAgain);
    // The fight scene has to exist before a case reads CGame::Instance(), and these frames bring
    // it up. They are too few for the ready/go sequence to finish.
    engine().stepFrames(4);
  }
  // Collects what the command prints. The winner is written long after Start has returned, so the
  // stream has to live as long as the case.
  std::ostringstream out;
};

TEST_F(FightCommandTest, WritesTheChoicesAndStartsTheFight) {
  Start("--player ozzi --enemy ozzi --mode versus --difficulty hard --boosters hitpoint,dame");
  EXPECT_EQ(Profile().mPlayerChar, "ozzi");
  EXPECT_EQ(Profile().mEnemyChar, "ozzi") << "a mirror fight";
  EXPECT_EQ(Profile().mSelectedMode.mode_id, Mode::versus);
  EXPECT_EQ(Profile().mSelectedMode.currDiff.difficulty_id, Difficulty::hard);
  ASSERT_NE(CGame::Instance(), nullptr);
  CGame& game = *CGame::Instance();
  ASSERT_TRUE(game.myCharacter && game.theirCharacter);
  // Both sides are ozzi and only the player has the booster, so the difference is its effect: 500
  // + 250 = 750.
  EXPECT_EQ(game.myCharacter->information.Hitpoint, 750) << "the hit-point booster reached the fighter";
  EXPECT_EQ(game.theirCharacter->information.Hitpoint, 500);
  EXPECT_TRUE(Profile().mSelectedItem.mList.empty()) << "the fight used the chosen boosters";
  EXPECT_EQ(out.str(), "fight: ozzi vs ozzi (versus, hard)\n");
  EXPECT_FALSE(game.gameStarted);
  // 3.1 seconds is just past the ready/go sequence. Other cases wait as long before they end or
  // pause a fight.
  engine().stepSeconds(3.1);
  EXPECT_TRUE(game.gameStarted) << "the ready/go sequence ran";
}

TEST_F(FightCommandTest, SurvivalOrderIsEveryOtherFighterOnce) {
  Start("--player nimrel --mode survival --difficulty easy");
  const std::vector<std::string>& order = SelectFighter::Instance()->random_List_Survival;
  ASSERT_EQ(order.size(), 14u);
  const std::set<std::string> distinct(order.begin(), order.end());
  // A set drops repeats, so 14 entries that give 14 distinct names mean that nobody appears twice.
  EXPECT_EQ(distinct.size(), 14u);
  EXPECT_EQ(distinct.count("nimrel"), 0u);
  EXPECT_EQ(CGame::Instance()->roundSurvival, 1);
  // The first opponent is the head of the list, not a separate draw.
  EXPECT_EQ(Profile().mEnemyChar, order.front());
}

TEST_F(FightCommandTest, TrainingTakesNoBoostersAndARandomEnemyIsAnotherFighter) {
  // No --enemy is given, so the opponent is drawn. The case cannot know the name and checks only
  // that it is a valid fighter other than the player's.
  Start("--player gorm --mode training --difficulty easy --boosters ki");
  EXPECT_NE(Profile().mEnemyChar, "gorm");
  EXPECT_NE(parseEnum<CharacterIDs>(Profile().mEnemyChar), std::nullopt);
  EXPECT_TRUE(Profile().mSelectedItem.mList.empty());
  // The empty list alone would not settle it, since a versus fight also empties the list by using
  // its boosters. The unchanged Ki shows that nothing was applied.
  EXPECT_EQ(CGame::Instance()->myCharacter->Ki(), 100) << "no Ki booster in training";
}

TEST_F(FightCommandTest, PrintsTheWinnerWhenTheFightEnds) {
  Start("--player tarvo --enemy pemdo --mode versus --difficulty easy");
  engine().stepSeconds(3.1);
  CGame& game = *CGame::Instance();
  // By identity: the new match object may take the freed one's address.
  const std::uint64_t firstMatch = game.instanceId();
  // GameOver takes the loser: passing the enemy's fighter makes the player the winner.
  game.GameOver(*game.theirCharacter);
  // The knock-out and the banner follow one another, so their times are added; the extra 0.1
  // seconds steps past the end of the second.
  engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
  EXPECT_NE(out.str().find("winner: player tarvo\n"), std::string::npos) << out.str();
  EXPECT_FALSE(engine().quitRequested()) << "in a window it offers another fight";
  GamePlay& hud = *GamePlay::Instance();
  GameObject* again = hud.gameObject().find("btnFightAgain");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->activeSelf());

  // The engine steps while the key is down, so the press is seen by running frames, and steps
  // again after the release to let the next fight's scene come up.
  Input::current().pressKey(Key::enter);
  engine().stepFrames(2);
  Input::current().releaseKey(Key::enter);
  engine().stepFrames(4);
  EXPECT_FALSE(again->activeSelf());
  // `game` refers to the match that has ended, so the instance is fetched again from here on.
  // `hud` is taken once and serves both fights.
  ASSERT_NE(CGame::Instance(), nullptr);
  EXPECT_NE(CGame::Instance()->instanceId(), firstMatch) << "a new fight scene";
  EXPECT_FALSE(CGame::Instance()->gameStarted);
  engine().stepSeconds(3.1);
  EXPECT_TRUE(CGame::Instance()->gameStarted) << "with its own ready/go sequence";
  // The bar is full again, so nothing of the last fight's result is left on the HUD.
  EXPECT_FLOAT_EQ(hud.hpEnemyFill, 1.0f);
}

// A phone has no Enter: after the banners the screen says who won, and a tap
// anywhere (here on the spot where the ATTACK button was) starts the next fight.
TEST_F(FightCommandTest, AfterTheBannersTheScreenSaysWhoWonAndATapStartsTheNextFight) {
  Start("--player tarvo --enemy pemdo --mode versus --difficulty easy");
  engine().stepSeconds(3.1);
  CGame& game = *CGame::Instance();
  const std::uint64_t firstMatch = game.instanceId();
  // Here the player's own fighter is the loser, so the texts below must name the enemy.
  game.GameOver(*game.myCharacter);
  engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
  GamePlay& hud = *GamePlay::Instance();
  ASSERT_TRUE(hud.objResult && hud.objResult->activeSelf());
  std::string winner = hud.ShownName("pemdo");
  // The parameter is unsigned char because toupper is undefined for negative values, which a plain
  // char can hold.
  std::transform(winner.begin(), winner.end(), winner.begin(), [](unsigned char ch) { return std::toupper(ch); });
  // The headline is in capitals while the detail line keeps the name as the HUD shows it, so only
  // the first comparison uses the converted copy.
  EXPECT_EQ(hud.txtResult->text, winner + " WINS");
  EXPECT_EQ(hud.txtResultDetail->text, hud.ShownName("pemdo") + " beat you");
  GameObject* again = hud.gameObject().find("btnFightAgain");
  ASSERT_TRUE(again && again->activeSelf());
  // Thirty frames without input: the next fight must not start by itself.
  engine().stepFrames(30);
  EXPECT_EQ(CGame::Instance()->instanceId(), firstMatch) << "it waits for the player";

  // One frame passes between touch down and touch up, which makes this a short tap.
  Input::current().touchDown({1180, 640});
  engine().step();
  Input::current().touchUp();
  engine().stepFrames(4);
  EXPECT_FALSE(again->activeSelf());
  ASSERT_NE(CGame::Instance(), nullptr);
  EXPECT_NE(CGame::Instance()->instanceId(), firstMatch) << "a new fight scene";
  EXPECT_FALSE(hud.objResult->activeSelf()) << "the last result is gone";
  engine().stepSeconds(3.1);
  EXPECT_TRUE(CGame::Instance()->gameStarted);
}

// A replayed fight is the only one: Enter after its end starts nothing.
TEST_F(FightCommandTest, WithoutTheOfferTheEndedFightStaysOnScreen) {
  // `false` withdraws the offer. The winner is still printed, but the button stays hidden and
  // Enter has no effect.
  Start("--player tarvo --enemy pemdo --mode versus --difficulty easy", false);
  engine().stepSeconds(3.1);
  CGame& game = *CGame::Instance();
  game.GameOver(*game.theirCharacter);
  engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
  EXPECT_NE(out.str().find("winner: player tarvo\n"), std::string::npos) << out.str();
  EXPECT_FALSE(GamePlay::Instance()->gameObject().find("btnFightAgain")->activeSelf());
  Input::current().pressKey(Key::enter);
  engine().stepFrames(2);
  Input::current().releaseKey(Key::enter);
  engine().stepFrames(4);
  EXPECT_EQ(CGame::Instance(), &game) << "no new fight scene";
  EXPECT_FALSE(engine().quitRequested());
}

// A headless fight paused for good (game time stands still) still ends.
TEST_F(FightCommandTest, AHeadlessFightPausedForGoodStopsAtTheFrameLimit) {
  const FightParse parsed = ParseFightCommand(words("--player tarvo --enemy pemdo --mode versus --difficulty easy"));
  // Installed directly because Start passes `false` for the headless flag, and the frame limit
  // under test belongs to headless fights.
  InstallFightCommand(engine(), parsed.options, true, out);
  engine().stepSeconds(3.1);
  ASSERT_TRUE(CGame::Instance() && CGame::Instance()->gameStarted);
  // With game time at a standstill the fight can never produce a winner, so only a limit counted
  // apart from game time can end it.
  Time::setTimeScale(0);
  std::int64_t frames = 0;
  // The second condition keeps the loop finite: if the limit did not work, the case would fail at
  // twice its length instead of hanging.
  while (!engine().quitRequested() && frames < 2 * kHeadlessLimitFrames) {
    engine().step();
    ++frames;
  }
  EXPECT_TRUE(engine().quitRequested());
  // Dividing the limit in seconds by the length of a frame gives frames; the cast drops the
  // fraction and the 1 makes up for it. The frames stepped before the pause are not counted here,
  // so the count may be lower than the limit.
  EXPECT_LE(frames, static_cast<std::int64_t>(kHeadlessLimitUnscaledSec / engine().config().frameTime) + 1);
  EXPECT_NE(out.str().find("no winner after "), std::string::npos) << out.str();
}

// --- the real binary ---

TEST(FightBinary, ScriptedSurvivalFightEndsAndPrintsTheRound) {
  TempDir dir;
  const std::string script = (dir.path() / "lose.txt").string();
  const std::string dump = (dir.path() / "dump.json").string();
  // The dump is taken after the ready/go sequence but before the key tap, so it shows the fight
  // still untouched: 500 hit points and a full bar.
  std::ofstream(script) << "seconds 3.2\nexpect gameplay/imgGo visible false\ndump " << dump
                        << "\nkey l tap\nseconds 4.3\nexpect gameplay/youLose visible false\nquit\n";
  // --data-dir is the temporary folder itself, so settings.db is found directly in it further
  // down. The seed makes the random choices repeatable.
  const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "fight", "--player", "pemdo", "--mode",
                           "survival", "--difficulty", "medium", "--seed", "3", "--script", script},
                          dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("fight: pemdo vs every other fighter in turn (survival, medium)"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("winner: enemy "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("survival round: 1"), std::string::npos) << run.output;

  // The dump shows the fight: both fighters, the match and the HUD.
  std::ifstream dumped(dump);
  // With `false` as the last argument parse does not throw on malformed text but returns a
  // discarded value, which the next line checks.
  const Json tree = Json::parse(dumped, nullptr, false);
  ASSERT_FALSE(tree.is_discarded());
  const Json* fight = nullptr;
  // A std::function, because the lambda has to call itself by name. It recognises the fight by two
  // of its keys instead of a fixed path, so the object may sit anywhere in the tree. The pointer
  // it stores points into `tree`.
  const std::function<void(const Json&)> find = [&](const Json& j) {
    if (j.is_object() && j.contains("fighters") && j.contains("hud")) fight = &j;
    if (j.is_structured())
      for (const auto& child : j) find(child);
  };
  find(tree);
  ASSERT_NE(fight, nullptr) << "no fight state in the dump";
  ASSERT_EQ((*fight)["fighters"].size(), 2u);
  // The player is written first and the enemy second; the checks below rely on that order.
  const Json& me = (*fight)["fighters"][0];
  EXPECT_EQ(me["side"], "player");
  EXPECT_EQ(me["id"], "pemdo");
  EXPECT_EQ(me["hitpoint"], 500.0);
  EXPECT_TRUE(me.contains("current") && me.contains("facing") && me.contains("state") && me.contains("position"));
  EXPECT_TRUE(me["flags"].contains("isBlocking"));
  EXPECT_EQ((*fight)["fighters"][1]["side"], "enemy");
  EXPECT_EQ((*fight)["match"]["gameStarted"], true);
  EXPECT_EQ((*fight)["match"]["roundSurvival"], 1);
  EXPECT_EQ((*fight)["hud"]["hpPlayerFill"], 1.0);
  EXPECT_TRUE((*fight)["hud"].contains("valueHitsEnemy"));

  // The choices stay in the saved profile.
  auto store = SqliteStore::open(dir.path() / "settings.db");
  ASSERT_TRUE(store);
  // Read from the database after the process has ended, so this proves that the choices were
  // written to disk and not just held in memory.
  const auto saved = UserInformation::CreateFromJson(store.value()->getString("mUser").value_or(""));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->mPlayerChar, "pemdo");
  EXPECT_EQ(saved->mSelectedMode.mode_id, Mode::survival);
}

// A boundary test from outside: hit points and Ki set by the script, the dump showing
// the AI's state, animator parameters, bodies and sounds, then a knock-out by `set`.
TEST(FightBinary, ScriptSetsHitPointsAndKiAndTheDumpShowsTheFightsInsides) {
  TempDir dir;
  const std::string script = (dir.path() / "set.txt").string();
  const std::string dump = (dir.path() / "dump.json").string();
  // ozzi has 500 hit points, so setting 30 must show as a fill of 30 / 500 = 0.06. The dump has to
  // come before the second `set`, which takes the enemy to 0 and ends the fight with the player as
  // winner.
  std::ofstream(script) << "seconds 3.5\nset enemy hitpoint 30\nset player ki 60\nseconds 1.0\n"
                        << "expect hpEnemyBar fill 0.06\ndump " << dump
                        << "\nset enemy hitpoint 0\nseconds 4.3\nquit\n";
  const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "fight", "--player", "pemdo", "--enemy",
                               "ozzi", "--mode", "versus", "--difficulty", "hell", "--seed", "5", "--script", script},
                              dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("winner: player pemdo"), std::string::npos) << run.output;

  std::ifstream dumped(dump);
  const nlohmann::json tree = nlohmann::json::parse(dumped, nullptr, false);
  ASSERT_FALSE(tree.is_discarded());
  EXPECT_TRUE(tree.contains("masterVolume"));
  // Every component of a type, anywhere in the tree.
  const auto components = [&](const std::string& type) {
    // The results are pointers into `tree`, so they hold only while it exists unchanged. They come
    // in the order of the walk, a parent before its children.
    std::vector<const nlohmann::json*> found;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      // value throws on anything but an object, so is_object has to be tested first. An object
      // without a type does not match but is still searched.
      if (j.is_object() && j.value("type", "") == type) found.push_back(&j);
      if (j.is_structured())
        for (const auto& child : j) walk(child);
    };
    walk(tree);
    return found;
  };
  const auto ai = components("AIController");
  // Exactly one: only the enemy is played by the AI.
  ASSERT_EQ(ai.size(), 1u);
  EXPECT_EQ((*ai[0])["difficulty"], "hell");
  EXPECT_EQ((*ai[0])["playing"], true);
  for (const char* key : {"isHandling", "isAttack", "useKiBlast", "isPower", "useUltimate", "isMoving"})
    EXPECT_TRUE(ai[0]->contains(key)) << key;
  EXPECT_TRUE((*ai[0])["block"].contains("isProcessingForBlocking"));
  EXPECT_TRUE((*ai[0])["block"].contains("nextReleaseAt"));
  EXPECT_NE((*ai[0])["lastAction"]["name"], "") << "the AI has drawn its first action";
  EXPECT_GT((*ai[0])["lastAction"]["time"].get<double>(), 0.0);

  const auto animators = components("Animator");
  // Two fighters mean at least two animators; other objects may have their own, so more are
  // allowed.
  ASSERT_GE(animators.size(), 2u);
  EXPECT_TRUE((*animators[0])["parameters"].contains("flying"));
  EXPECT_TRUE((*animators[0])["parameters"].contains("block"));
  const auto bodies = components("Rigidbody2D");
  ASSERT_GE(bodies.size(), 2u);
  EXPECT_EQ((*bodies[0])["velocity"].size(), 2u);
  EXPECT_TRUE((*bodies[0])["lastImpulse"].contains("time"));
  const auto sources = components("AudioSource");
  ASSERT_FALSE(sources.empty());
  for (const char* key : {"clip", "playing", "loop", "volume"}) EXPECT_TRUE(sources[0]->contains(key)) << key;

  const nlohmann::json* fight = nullptr;
  const std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
    if (j.is_object() && j.contains("fighters") && j.contains("hud")) fight = &j;
    if (j.is_structured())
      for (const auto& child : j) find(child);
  };
  find(tree);
  ASSERT_NE(fight, nullptr);
  // The dump shows Ki as `current`. Both exact values depend on nothing changing them in the
  // second between `set` and the dump, so another seed or a longer wait could alter them.
  EXPECT_EQ((*fight)["fighters"][0]["current"], 60);
  EXPECT_EQ((*fight)["fighters"][1]["hitpoint"], 30.0);
  EXPECT_TRUE((*fight)["fighters"][1].contains("velocity"));
  EXPECT_TRUE((*fight)["fighters"][1].contains("lastImpulse"));

  // A property the game does not set fails before the fight is played.
  std::ofstream(script) << "seconds 3.5\nset enemy mana 3\n";
  const GameRun bad = runGame({"--headless", "--data-dir", dir.path().string(), "fight", "--player", "pemdo",
                               "--mode", "versus", "--difficulty", "easy", "--script", script},
                              dir.path());
  // `set` is a known command, so this ends with 1, unlike an unknown command, which is refused
  // with 2.
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("set.txt:2: set cannot set 'mana' (it sets hitpoint, ki)"), std::string::npos)
      << bad.output;
}

TEST(FightBinary, BadArgumentsExitWithTwoAndSaySo) {
  TempDir dir;
  // --mode and --difficulty are missing as well, but the unknown name is the error that must be
  // reported.
  const GameRun run = runGame({"--headless", "--data-dir", dir.path().string(), "fight", "--player", "nobody"}, dir.path());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("no fighter named 'nobody'"), std::string::npos) << run.output;
}

// Without its assets a fight cannot be played: the commands that run fights say
// which asset is missing and fail, instead of running fights that never end.
TEST(FightBinary, MissingAssetsFailTheFightAndTheSimulationNamingTheAsset) {
  TempDir dir;
  const std::filesystem::path assets = dir.path() / "assets";
  std::filesystem::create_directories(assets);
  // Taken while the environment is still untouched, as the place to copy a real asset from later.
  const std::filesystem::path shipped = assetsDirectory();
  const char* previous = std::getenv("TEMPEST_ASSETS");
  // The value is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // `previous` is only tested for null, to tell an unset variable from a set one.
  const std::string restore = previous ? previous : "";
  struct Case {
    std::vector<std::string> args;
    const char* line;
  };
  const Case cases[] = {
      {{"--headless", "fight", "--player", "tarvo", "--enemy", "pemdo", "--mode", "versus", "--difficulty", "easy"},
       "tempest: missing asset fighter_animator.json (not in the folder "},
      {{"simulate", "--fights", "3", "--difficulty", "hard", "--jobs", "2"},
       "tempest: simulate: missing asset fighter_animator.json (not in the folder "},
  };
  ::setenv("TEMPEST_ASSETS", assets.c_str(), 1);
  for (const Case& c : cases) {
    const GameRun run = runGame(c.args, dir.path());
    EXPECT_EQ(run.status, 1) << run.output;
    // rfind with position 0 can match only at the very start, so nothing may be printed ahead of
    // this message.
    EXPECT_EQ(run.output.rfind(c.line, 0), 0u) << run.output;
    // One newline means one line in all: even three fights spread over two jobs report the missing
    // asset once.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  // The other assets are named in turn as they go missing.
  std::filesystem::copy_file(shipped / "fighter_animator.json", assets / "fighter_animator.json");
  // The folder now holds the first asset, so the same simulation gets past it and must name the
  // next one.
  const GameRun run = runGame(cases[1].args, dir.path());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("missing asset look/fighters.json"), std::string::npos) << run.output;
  // The variable belongs to the whole test process, so it is put back for the tests that run after
  // this one.
  if (previous) ::setenv("TEMPEST_ASSETS", restore.c_str(), 1);
  else ::unsetenv("TEMPEST_ASSETS");
}

}  // namespace
}  // namespace tempest::testing
