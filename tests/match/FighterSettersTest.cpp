// The script's fighter setters (`set FIGHTER hitpoint|ki N`) on a live fight.
#include <gtest/gtest.h>

#include <string>

#include "common/FightFixture.h"
#include "platform/automation/ScriptSetters.h"

namespace tempest::testing {
namespace {

// Looks up the setter for a property in the engine's ScriptSetters, calls it with a fighter and a
// value, and compares the result with the live fight, the HUD and the error text. Set clears the
// shared error string first, so a message read afterwards belongs to the latest call. A property
// without a setter gives false with an empty error.
class FighterSettersTest : public FightTest {
 protected:
  bool Set(const std::string& who, const std::string& property, double value) {
    error.clear();
    const ScriptSetters::Setter* setter = engine().system<ScriptSetters>()->find(property);
    return setter && (*setter)(who, value, error);
  }
  std::string error;
};

TEST_F(FighterSettersTest, SetsHitPointsAndKiByTheRulesOfTheFight) {
  ASSERT_FALSE(Set("player", "hitpoint", 10));
  EXPECT_EQ(error, "no fight is running");
  Begin();
  ASSERT_TRUE(Set("pemdo", "hitpoint", 120)) << error;  // the enemy, by its name
  EXPECT_FLOAT_EQ(Them().hitpoint, 120.0f);
  // 120 of 500 hit points is a fill of 0.24, and it is expected without stepping a frame.
  EXPECT_FLOAT_EQ(hud->hpEnemyFill, 120.0f / 500.0f);
  ASSERT_TRUE(Set("player", "ki", 1e6)) << error;
  EXPECT_EQ(KiOf(Me()).current, Me().information.MaxPower) << "capped as a gain is";
  ASSERT_TRUE(Set("player", "ki", -40)) << error;
  EXPECT_EQ(KiOf(Me()).current, -40);
  struct Refused {
    const char* who;
    const char* property;
    double value;
    const char* error;
  };
  // Each row pairs a refused call with a fragment its message must contain. 1e6 passed above as
  // Ki, while 2e6 is refused here.
  for (const Refused& r : {Refused{"gorm", "hitpoint", 1, "no fighter 'gorm'"},
                           Refused{"enemy", "ki", 1.5, "Ki must be a whole number"},
                           Refused{"enemy", "ki", 2e6, "Ki must be a whole number"},
                           Refused{"enemy", "hitpoint", 1e12, "hit points must be a number"}}) {
    EXPECT_FALSE(Set(r.who, r.property, r.value)) << r.who << " " << r.property;
    EXPECT_NE(error.find(r.error), std::string::npos) << error;
  }
  // Kept for last because it ends the fight.
  ASSERT_TRUE(Set("enemy", "hitpoint", 0)) << error;
  EXPECT_TRUE(Game().isGameOver) << "0 hit points knock the fighter out";
  EXPECT_EQ(Game().mWinner, Game().myCharacter);
}

TEST_F(FighterSettersTest, AMirrorFightNeedsASide) {
  // The profile is set before Begin so that the fight starts with the same name on both sides.
  Profile().mEnemyChar = "tarvo";
  Begin();
  EXPECT_FALSE(Set("tarvo", "hitpoint", 50));
  EXPECT_NE(error.find("say player or enemy"), std::string::npos) << error;
  EXPECT_TRUE(Set("enemy", "hitpoint", 50));
  EXPECT_FLOAT_EQ(Them().hitpoint, 50.0f);
  EXPECT_FLOAT_EQ(Me().hitpoint, 500.0f);
}

}  // namespace
}  // namespace tempest::testing
