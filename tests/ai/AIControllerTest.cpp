// The computer's fighter in a headless fight: tables, draws, actions, approach,
// blasts, ultimate and blocking, as seen on the fighters.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <algorithm>
#include <vector>

#include "ai/AIController.h"
#include "ai/Autopilot.h"
#include "common/FightFixture.h"
#include "fighter/FighterWatch.h"
#include "platform/time/Time.h"

namespace tempest::testing {
namespace {

std::string Join(const std::vector<int>& v) {
  std::ostringstream out;
  for (std::size_t i = 0; i < v.size(); ++i) out << (i ? " " : "") << v[i];
  return out.str();
}

class AITest : public FightTest {
 protected:
  AIController& Ai() { return *AIController::Instance(); }

  // A live fight at `difficulty`, the AI holding both fighters.
  void Live(Difficulty difficulty) {
    Profile().mSelectedMode.currDiff.difficulty_id = difficulty;
    Begin();
    Ai().isActive = true;
    engine().step();  // the AI fetches the fighters
    ASSERT_TRUE(Ai().robot && Ai().player);
  }
  // The AI never picks an action of its own (it still blocks).
  void NoActions() { Ai().easys = Ai().mediums = Ai().hards = Ai().hells = {}; }
  static float Dist(Character& a, Character& b) {
    const Vec3 d = a.GetPosition() - b.GetPosition();
    return std::sqrt(d.x * d.x + d.y * d.y);
  }
};

TEST_F(AITest, DealtTablesAreTheGivenOnes) {
  LoadFight();
  AIController& ai = Ai();
  struct Case {
    const std::vector<int>& table;
    const char* entries;
    std::array<int, 5> counts;
  };
  const Case cases[] = {
      {ai.easys, "0 1 2 3 4 0 1 2 3 4 0 1 2 0 1 2 1 2 1 2 2 2 2 2 2", {4, 6, 11, 2, 2}},
      {ai.mediums, "0 1 2 3 4 0 1 2 3 4 0 1 2 3 0 1 2 3 0 1", {5, 5, 4, 4, 2}},
      {ai.hards, "0 1 2 3 4 0 1 2 3 4 0 1 2 3 0 1 2 3 0 1 2 3 0 1 2 3 0 3 0 3 0 3 0 3 0 3 0 0 0 0 0",
       {16, 6, 6, 11, 2}},
      {ai.hells,
       "0 1 2 3 4 0 1 2 3 4 0 1 2 3 4 0 1 2 3 4 0 1 2 3 4 0 1 2 3 4 0 2 3 4 0 2 3 4 0 2 3 4 0 2 3 4 0 2 3 4 0 0 0 0 "
       "0 0 0 0 0 0 0 0 0 0 0",
       {26, 6, 11, 11, 11}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Join(c.table), c.entries);
    std::array<int, 5> counts{};
    for (int a : c.table) ++counts[static_cast<std::size_t>(a)];
    EXPECT_EQ(counts, c.counts);
  }
  // The rates were consumed while dealing.
  EXPECT_EQ(ai.easyRates, (std::vector<int>{-1, -1, 4, -1, -1}));
}

TEST(CreateMatrixTest, RatesThatRunOutCutTheTableAndSaySo) {
  LogCapture log;
  std::vector<int> rates{-1, -1};
  std::vector<int> table(4, 7);
  AIDriver::CreateMatrix(table, rates);
  EXPECT_TRUE(table.empty());
  rates = {0, 1};  // deals 0, 1, 1 and then nothing is left
  table.assign(5, 7);
  AIDriver::CreateMatrix(table, rates);
  EXPECT_EQ(Join(table), "0 1 1");
  std::vector<int> none;
  table.assign(2, 7);
  AIDriver::CreateMatrix(table, none);
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(log.contains("decision table cut to 3 of 5"));
}

TEST_F(AITest, DrawsFollowTheTables) {
  Live(Difficulty::hell);
  struct Case {
    Difficulty difficulty;
    int action;
    double probability;
  };
  const Case cases[] = {{Difficulty::hell, 0, 26.0 / 65}, {Difficulty::hell, 4, 11.0 / 65}, {Difficulty::easy, 2, 11.0 / 25}};
  constexpr int kDraws = 20000;
  for (const Case& c : cases) {
    Profile().mSelectedMode.currDiff.difficulty_id = c.difficulty;
    int hits = 0;
    for (int i = 0; i < kDraws; ++i) hits += Ai().DoAction() == Ai().actions[static_cast<std::size_t>(c.action)];
    EXPECT_NEAR(static_cast<double>(hits) / kDraws, c.probability, 0.012) << "action " << c.action;
  }
  // Another difficulty value: only the no-op.
  Profile().mSelectedMode.currDiff.difficulty_id = Difficulty::none;
  EXPECT_EQ(Ai().DoAction(), Ai().empty);
}

TEST_F(AITest, InTrainingTheRobotDoesNothingOfItsOwn) {
  Profile().mSelectedMode.mode_id = Mode::training;
  Profile().mSelectedMode.currDiff.difficulty_id = Difficulty::hell;
  Begin();
  Ai().isActive = true;
  Place(Me(), Vec3(20.0f, -105.0f, 0.0f));
  for (int f = 0; f < 600; ++f) {
    if (f % 10 == 0) Me().OnAttackMobile(true);
    engine().step();
    const AnimationController& ac = Them().animationController;
    ASSERT_FALSE(ac.isBlocking || ac.isPower || ac.isSkill || ac.isUltimate || ac.isFlashCombo) << f;
    ASSERT_EQ(Them().horizontal, 0.0f);  // no movement input ever
    ASSERT_EQ(Them().vertical, 0.0f);
  }
  EXPECT_FALSE(Ai().robot);  // it never even looked at the fighters
}

TEST_F(AITest, AFullGaugeMakesTheChargeActionANoOpAndTheNextFrameDrawsAgain) {
  Live(Difficulty::easy);
  Character& robot = Them();
  KiOf(robot).current = robot.information.MaxPower;
  const std::size_t routines = engine().routines().count();
  Ai().easys = {1};
  engine().step();
  EXPECT_FALSE(Ai().isPower);
  EXPECT_FALSE(robot.animationController.isPower);
  EXPECT_EQ(engine().routines().count(), routines) << "no 3-second wrapper";
  Ai().easys = {0};
  engine().step();
  EXPECT_TRUE(Ai().isAttack) << "drawn again on the next frame";
}

TEST_F(AITest, FlashComboAgainstAnUnstunnedPlayerCostsAFrame) {
  Live(Difficulty::easy);
  KiOf(Them()).current = 100;
  Ai().easys = {3};
  engine().step();
  EXPECT_FALSE(Them().animationController.isFlashCombo);
  EXPECT_EQ(KiOf(Them()).current, 100);
  Ai().easys = {0};
  engine().step();
  EXPECT_TRUE(Ai().isAttack);
}

// Both drivers approach the same way, each from its own side.
TEST_F(AITest, TheApproachMovesOneStepDiagonallyThenAttacks) {
  Live(Difficulty::easy);
  for (const bool autopilot : {false, true}) {
    SCOPED_TRACE(autopilot ? "autopilot" : "AI");
    NoActions();
    AIDriver* driver = &Ai();
    if (autopilot) {
      Ai().isActive = false;
      GameObject& o = scene().createObject("Autopilot");
      auto& pilot = o.addComponent<Autopilot>();
      pilot.difficulty = Difficulty::easy;
      engine().step();
      engine().step();
      pilot.easys = {};
      driver = &pilot;
    }
    Character& robot = autopilot ? Me() : Them();
    Character& target = autopilot ? Them() : Me();
    Place(robot, Vec3(-30.0f, -90.0f, 0.0f));
    Place(target, Vec3(20.0f, -95.0f, 0.0f));
    engine().step();
    driver->Attack();
    int frames = 0;
    engine().step();
    EXPECT_EQ(robot.horizontal, 1.5f);  // the last input (1, -1), × 1.5
    EXPECT_EQ(robot.vertical, -1.5f);
    while (Dist(robot, target) >= AIDriver::kMeleeRange && frames < 600) {
      ASSERT_FALSE(driver->startingAttack) << frames;
      ASSERT_EQ(robot.horizontal, 1.5f) << frames;
      if (!driver->isAttack) driver->Attack();  // a 3-second action may end on the way
      engine().step();
      ++frames;
    }
    ASSERT_LT(frames, 600);
    engine().step();

    EXPECT_TRUE(driver->startingAttack);
    EXPECT_TRUE(robot.animationController.isAttacking);
    EXPECT_EQ(robot.animationController.flying, 0);
    engine().stepSeconds(3.1);
    EXPECT_FALSE(driver->isAttack);
    EXPECT_FALSE(driver->startingAttack);
  }
}

TEST_F(AITest, BlockChanceAgainstMeleeByDifficultyAndDistance) {
  struct Case {
    Difficulty difficulty;
    float distance;
    double low, high;
  };
  const Case cases[] = {{Difficulty::hell, 15.0f, 1.0, 1.0},
                        {Difficulty::hell, 25.0f, 0.0, 0.0},
                        {Difficulty::easy, 15.0f, 0.17, 0.33},
                        {Difficulty::hard, 15.0f, 0.38, 0.62}};
  Live(Difficulty::hell);
  NoActions();
  for (const Case& c : cases) {
    Profile().mSelectedMode.currDiff.difficulty_id = c.difficulty;
    constexpr int kTrials = 200;
    int blocked = 0;
    for (int t = 0; t < kTrials; ++t) {
      Them().OnBlockingMobile(false);
      Ai().isProcessingForBlocking = false;
      Me().animationController.isAttacking = false;
      Me().timeRemaining = 0.0f;
      Place(Me(), Vec3(0.0f, -90.0f, 0.0f));
      Place(Them(), Vec3(c.distance, -90.0f, 0.0f));
      engine().step();  // bodies follow the placement
      // The player's attack flag as a press sets it (a real press would chain
      // into combos and their kick lock over many trials).
      Me().animationController.isAttacking = true;
      Me().timeRemaining = Me().pressTime;
      engine().step();
      blocked += Them().animationController.isBlocking;
    }
    const double share = static_cast<double>(blocked) / kTrials;
    EXPECT_GE(share, c.low) << static_cast<int>(c.difficulty) << " at " << c.distance;
    EXPECT_LE(share, c.high) << static_cast<int>(c.difficulty) << " at " << c.distance;
  }
}

// Notes, in order, each attack press and block press of the fighters and each
// Update of a probe that runs after both fighters' own components.
class PhaseLog : public FighterWatcher {
 public:
  std::vector<std::string> entries;
  void OnControl(Character& fighter, ControlOp op, bool status, float, float) override {
    if (!status || (op != ControlOp::attack && op != ControlOp::block)) return;
    entries.push_back((op == ControlOp::attack ? "attack:" : "block:") + fighter.gameObject().name());
  }
};
class FightersUpdated : public ComponentOf<FightersUpdated> {
 public:
  PhaseLog* log = nullptr;
  void Update() override {
    if (log) log->entries.push_back("fighters");
  }
};

// The autopilot updates with the kept managers, before the AI presses its
// fighter's controls in the frame. Its blocking decision must come at the same
// point of the frame as the AI's: after the other driver's press, before the
// fighters update (and before the frame's block releases).
TEST_F(AITest, TheAutopilotDecidesItsBlockAtTheSamePointOfTheFrameAsTheAI) {
  auto& pilot = engine().scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = Difficulty::hell;
  Live(Difficulty::hell);
  NoActions();
  pilot.easys = pilot.mediums = pilot.hards = pilot.hells = {};
  ASSERT_TRUE(pilot.robot && pilot.player);
  PhaseLog log;
  FighterWatch::add(log);
  scene().createObject("Probe").addComponent<FightersUpdated>().log = &log;  // after both fighters
  struct Side {
    AIDriver* attacker;
    Character* attackerFighter;
    Character* defender;
  };
  const Side sides[] = {{&Ai(), &Them(), &Me()}, {&pilot, &Me(), &Them()}};
  for (const Side& side : sides) {
    Place(Me(), Vec3(-6.0f, -90.0f, 0.0f));
    Place(Them(), Vec3(6.0f, -90.0f, 0.0f));
    engine().stepSeconds(4.0);  // every earlier action and release runs out
    log.entries.clear();
    side.attacker->Attack();
    std::vector<std::string> frame;
    for (int f = 0; f < 10 && frame.empty(); ++f) {
      log.entries.clear();
      engine().step();
      const auto block = std::find(log.entries.begin(), log.entries.end(), "block:" + side.defender->gameObject().name());
      if (block != log.entries.end()) frame = log.entries;
    }
    const std::string attack = "attack:" + side.attackerFighter->gameObject().name();
    const std::string block = "block:" + side.defender->gameObject().name();
    auto at = [&](const std::string& what) { return std::find(frame.begin(), frame.end(), what) - frame.begin(); };
    ASSERT_FALSE(frame.empty()) << "no block by " << side.defender->gameObject().name();
    EXPECT_LT(at(attack), at(block)) << "the block answers this frame's press";
    EXPECT_LT(at(block), at("fighters")) << "the block is decided before the fighters update";
    side.attacker->isAttack = false;
  }
  FighterWatch::remove(log);
}

// A quiet frame schedules releases 1 s and 3 s later. While the player keeps firing
// the robot rolls again every second, so by the time they fire a newer block stands
// and they leave it alone: the block holds through the player's attack (it used to
// drop at each of them, mid-attack). It ends a second after the player stops.
TEST_F(AITest, AQuietFramesReleasesLeaveABlockRolledAfterThem) {
  Live(Difficulty::hell);
  NoActions();
  Place(Me(), Vec3(-40.0f, -90.0f, 0.0f));
  Place(Them(), Vec3(40.0f, -90.0f, 0.0f));
  auto fire = [&] {
    KiOf(Me()).current = Me().information.MaxPower;
    Me().animationController.isSkill = true;
  };
  // The player fires long enough for every earlier release to have run out.
  for (int f = 0; f < 60 * 4; ++f) {
    fire();
    engine().step();
  }
  ASSERT_TRUE(Them().animationController.isBlocking);
  // One quiet frame, then the player fires again without pause.
  Me().animationController.isSkill = false;
  engine().step();
  const double quiet = Time::time();
  std::vector<double> drops;
  bool was = true;
  for (int f = 0; f < 60 * 4; ++f) {
    fire();
    engine().step();
    const bool now = Them().animationController.isBlocking;
    if (was && !now) drops.push_back(Time::time() - quiet);
    was = now;
  }
  EXPECT_TRUE(drops.empty()) << "dropped " << drops.size() << " times, first after " << (drops.empty() ? 0 : drops[0]);
  // The player stops: the block ends within a second.
  Me().animationController.isSkill = false;
  const double stop = Time::time();
  ASSERT_TRUE(StepUntil([&] { return !Them().animationController.isBlocking; }, 120));
  EXPECT_NEAR(Time::time() - stop, 1.0, 1.5 / 60);
}

struct KiCalls : FighterWatcher {
  Character* fighter = nullptr;
  std::vector<std::pair<double, bool>> calls;
  void OnControl(Character& c, ControlOp op, bool status, float, float) override {
    if (&c == fighter && op == ControlOp::ki) calls.emplace_back(Time::time(), status);
  }
};

TEST_F(AITest, ABlastActionMetByABlockIsDroppedButItsEndStillRuns) {
  Live(Difficulty::easy);
  NoActions();
  Place(Me(), Vec3(-40.0f, -90.0f, 0.0f));
  Place(Them(), Vec3(40.0f, -90.0f, 0.0f));
  engine().step();
  KiCalls watch;
  watch.fighter = &Them();
  FighterWatch::add(watch);
  const double start = Time::time();
  Ai().KiBlast();
  EXPECT_TRUE(Them().animationController.isSkill);
  Me().OnBlockingMobile(true);
  engine().step();
  EXPECT_FALSE(Ai().useKiBlast);
  EXPECT_FALSE(Them().animationController.isSkill);
  Ai().easys = {0};  // a newer action starts
  ASSERT_TRUE(StepUntil([&] { return Ai().isAttack; }, 10));
  Ai().easys = {};
  ASSERT_TRUE(StepUntil([&] { return watch.calls.size() >= 2; }, 240));
  FighterWatch::remove(watch);
  EXPECT_TRUE(watch.calls[0].second);
  EXPECT_FALSE(watch.calls[1].second);
  EXPECT_NEAR(watch.calls[1].first - start, 3.0, 1.5 / 60);
}

TEST_F(AITest, TheUltimateActionChargesAndFiresOnlyWithFiftyKi) {
  for (const bool ki_held : {false, true}) {
    SCOPED_TRACE(ki_held ? "Ki held at 40" : "Ki charges from 40");
    Live(Difficulty::easy);
    NoActions();
    Character& robot = Them();
    KiOf(robot).current = 40;
    Ai().Ultimate();
    EXPECT_TRUE(Ai().useUltimate);
    EXPECT_TRUE(robot.animationController.isPower);
    for (int f = 0; f < 66; ++f) {
      if (ki_held) KiOf(robot).current = 40;
      engine().step();
    }
    EXPECT_EQ(robot.animationController.isUltimate, !ki_held);
    if (ki_held) {
      for (int f = 0; f < 180; ++f) {
        KiOf(robot).current = 40;
        engine().step();
      }
      EXPECT_TRUE(robot.animationController.isPower) << "nothing in the AI releases the charge";
      EXPECT_FALSE(Ai().useUltimate);
    }
  }
}

// A hit cuts a charge action short; the ultimate chosen next must not be ended by the
// charge action's wrapper (which would cancel its charge and, a second later, turn
// its request into blasts that nothing stops).
TEST_F(AITest, AnOlderActionsEndLeavesANewerUltimateAlone) {
  Live(Difficulty::hell);
  NoActions();
  Character& robot = Them();
  Place(robot, Vec3(40.0f, -105.0f, 0.0f));
  Place(Me(), Vec3(-40.0f, -105.0f, 0.0f));
  KiOf(robot).current = 60;
  const double start = Time::time();
  Ai().KiCharge();
  ASSERT_TRUE(robot.animationController.isPower);
  engine().stepSeconds(2.0);
  robot.DamageByHit({10, 0});  // the charge ends
  engine().stepSeconds(0.4);
  ASSERT_FALSE(robot.animationController.isPower);
  KiOf(robot).current = 60;
  Ai().hells = {4};
  ASSERT_TRUE(StepUntil([&] { return Ai().useUltimate; }, 5));
  Ai().hells = {};
  ASSERT_TRUE(StepUntil([&] { return Time::time() - start > AIDriver::kActionTime + 0.05; }));
  EXPECT_TRUE(robot.animationController.isPower) << "the old wrapper left the ultimate's charge alone";
  EXPECT_TRUE(Ai().isHandling);
  ASSERT_TRUE(StepUntil([&] { return robot.animationController.isUltimate || robot.animationController.isSkill; }, 90));
  EXPECT_TRUE(robot.animationController.isUltimate);
  EXPECT_FALSE(robot.animationController.isSkill) << "no blasts in its place";
}

// An ultimate cut short fires nothing, and the robot does not stand idle for the
// rest of its 3 s: it draws its next action as soon as the hit is over.
TEST_F(AITest, AnInterruptedUltimateFiresNothingAndFreesTheRobot) {
  Live(Difficulty::hell);
  NoActions();
  Character& robot = Them();
  KiOf(robot).current = 100;
  Ai().Ultimate();
  ASSERT_TRUE(robot.animationController.isPower);
  engine().stepSeconds(0.3);
  robot.DamageByHit({10, 0});  // the charge ends before the request
  EXPECT_TRUE(StepUntil([&] { return !Ai().useUltimate; }, 3)) << "the ultimate is over";
  Ai().hells = {0};
  EXPECT_TRUE(StepUntil([&] { return Ai().isAttack; }, 30)) << "the next action follows the hit";
  Ai().hells = {};
  engine().stepSeconds(1.0);
  EXPECT_FALSE(robot.animationController.isUltimate);
  EXPECT_FALSE(robot.animationController.isSkill) << "the request of an ended charge is not a blast";
}

// A robot on its way in or pressing its own attack keeps at it when the player
// attacks; one with nothing to do blocks (at hell, always).
TEST_F(AITest, ARobotInItsAttackDoesNotDropItToBlock) {
  Live(Difficulty::hell);
  NoActions();
  Place(Me(), Vec3(-6.0f, -105.0f, 0.0f));
  Place(Them(), Vec3(6.0f, -105.0f, 0.0f));
  engine().step();
  for (const bool attacking : {true, false}) {
    SCOPED_TRACE(attacking ? "attacking" : "idle");
    engine().stepSeconds(3.5);  // earlier actions and releases run out
    Them().OnBlockingMobile(false);
    if (attacking) Ai().Attack();
    bool blocked = false, struck = false;
    for (int f = 0; f < 20; ++f) {
      Me().animationController.isAttacking = true;  // the player presses, and stays
      Me().timeRemaining = Me().pressTime;
      engine().step();
      blocked = blocked || StateOf(Them()) == "block";
      struck = struck || StateOf(Them()) == "attack1";
    }
    EXPECT_EQ(blocked, !attacking);
    EXPECT_EQ(struck, attacking);
    Me().animationController.isAttacking = false;
    Ai().isAttack = false;
  }
}

// A light hit on the way in (a blast) does not call the attack off; a stun does.
TEST_F(AITest, OnlyAStunCallsAnApproachOff) {
  Live(Difficulty::easy);
  NoActions();
  Character& robot = Them();
  Place(Me(), Vec3(-80.0f, -105.0f, 0.0f));
  Place(robot, Vec3(60.0f, -105.0f, 0.0f));
  engine().step();
  Ai().Attack();
  engine().step();
  robot.DamageBySkill(10);
  engine().step();
  EXPECT_TRUE(Ai().isAttack) << "still on its way";
  EXPECT_EQ(robot.horizontal, -1.5f);
  robot.DamageByHit({50, 2});
  ASSERT_TRUE(StepUntil([&] { return !Ai().isAttack; }, 3)) << "a stun ends it";
}

// A stun on the approach drops the attack in the frame the robot comes in range, which
// also marks it as pressing; the next attack must not inherit that.
TEST_F(AITest, ANewAttackApproachesFirstAfterAnEarlierOneWasCutShortInRange) {
  Live(Difficulty::easy);
  NoActions();
  Character& robot = Them();
  Place(Me(), Vec3(-10.0f, -105.0f, 0.0f));
  Place(robot, Vec3(5.0f, -105.0f, 0.0f));
  engine().step();
  robot.animationController.isStunned = true;  // as a kick leaves it, without the knock-back
  Ai().Attack();
  engine().step();
  ASSERT_FALSE(Ai().isAttack) << "dropped by the stun";
  ASSERT_TRUE(Ai().startingAttack);
  ASSERT_TRUE(StepUntil([&] { return !robot.animationController.isStunned; }, 240));
  Place(Me(), Vec3(-80.0f, -105.0f, 0.0f));
  Place(robot, Vec3(40.0f, -105.0f, 0.0f));
  engine().step();
  Ai().Attack();
  engine().step();
  EXPECT_FALSE(Ai().startingAttack) << "120 away: not pressing yet";
  EXPECT_EQ(robot.horizontal, -1.5f) << "it flies toward the player";
}

// The robot 100 to the right of the player: it flies to it, stops there and attacks.
TEST_F(AITest, TheRobotStopsWhereItAttacks) {
  Live(Difficulty::easy);
  NoActions();
  Character& robot = Them();
  Place(Me(), Vec3(-60.0f, -105.0f, 0.0f));
  Place(robot, Vec3(40.0f, -105.0f, 0.0f));
  engine().step();
  Ai().Attack();
  ASSERT_TRUE(StepUntil([&] { return Ai().startingAttack; }, 120));
  EXPECT_EQ(robot.horizontal, 0.0f);
  EXPECT_EQ(robot.vertical, 0.0f);
  float minX = robot.GetPosition().x;
  while (Ai().isAttack) {
    engine().step();
    minX = std::min(minX, robot.GetPosition().x);
  }
  EXPECT_GT(minX, Me().GetPosition().x - AIDriver::kMeleeRange) << "it did not slide past the player";
}

TEST_F(AITest, SurvivalReplacementClearsTheActivityFlags) {
  Live(Difficulty::hell);
  Ai().isAttack = Ai().useKiBlast = Ai().isPower = Ai().useUltimate = true;
  Ai().isHandling = Ai().isMoving = Ai().isProcessingForBlocking = true;
  Ai().ClearActivity();
  EXPECT_FALSE(Ai().isAttack || Ai().useKiBlast || Ai().isPower || Ai().useUltimate || Ai().isHandling ||
               Ai().isMoving || Ai().isProcessingForBlocking);
}

}  // namespace
}  // namespace tempest::testing
