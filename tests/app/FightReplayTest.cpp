// A scripted fight replays exactly: same inputs, same frame time, same result.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "content/fight/FightScene.h"
#include "app/harness/HeadlessFight.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace tempest {
namespace {

// Packs the state that has to repeat into one text. %a prints floating-point values exactly in
// hexadecimal, so a difference in the last bit, which rounded decimals could hide, still changes
// the trace.
std::string Describe(const Character& c) {
  char line[256];
  const Vec3 p = c.GetPosition();
  // -999 marks a fighter that has no power object, which keeps the null pointer from being read
  // and the layout of the line unchanged.
  std::snprintf(line, sizeof line, "%a,%a hp=%a ki=%d state=%s flags=%d%d%d%d%d%d|", p.x, p.y, c.hitpoint,
                c.controller.mPower ? c.controller.mPower->current : -999,
                std::string(c.mAnimator->currentStateName()).c_str(), c.animationController.isAttacking,
                c.animationController.isBlocking, c.animationController.isPower, c.animationController.isSkill,
                c.animationController.isUltimate, c.animationController.isStunned);
  return line;
}

// 20 s of a fight: the player rushes in with combos, the enemy charges, fires and
// calls its ultimate, both move. Returns the fight's state every second.
std::string ScriptedFight() {
  // Silences the log and keeps the former sink for the end. The engine lives in the inner block,
  // so its teardown is silent as well before the old sink comes back.
  const LogSink previous = Log::setSink([](LogLevel, std::string_view) {});
  std::string trace;
  {
    Engine engine;
    installFightScene(engine);
    CGame& game = *loadVersusFight(engine, installFightManagers(engine, false), "kessarinpink", "zorvakred");
    game.Ready();
    engine.stepSeconds(2.1);
    game.gameStarted = true;
    // 1200 frames for 20 seconds means 60 frames a second. The script repeats every 240 frames, so
    // it runs five times unless the fight ends sooner.
    for (int f = 0; f < 1200 && !game.isGameOver; ++f) {
      Character& me = *game.myCharacter;
      Character& them = *game.theirCharacter;
      const int phase = f % 240;
      // Worked out anew each frame because the fighters may pass each other. Without it, the
      // player would keep flying the old way after a change of sides.
      const float toward = them.GetPosition().x > me.GetPosition().x ? 1.0f : -1.0f;
      me.OnFlyingMobile(phase < 120 ? toward : -0.4f * toward, phase < 60 ? 0.2f : -0.2f);
      // The player's combos come after the enemy's ultimate charge (phases 40-100),
      // which a hit would cancel.
      if (phase >= 160 && phase < 220 && phase % 8 == 0) me.OnAttackMobile(true);
      if (phase == 110) me.OnBlockingMobile(true);
      if (phase == 150) me.OnBlockingMobile(false);
      if (phase == 230) me.OnFlashCombo(true);
      if (phase == 0) them.OnChargeMobile(true);
      // Ki goes down while charge, pressed at phase 0, is still held until phase 90. Moving either
      // phase can cost the trace the ultimate_release state the test looks for.
      if (phase == 40) them.OnKiMobile(true);
      if (phase == 90) them.OnChargeMobile(false);
      if (phase == 100) them.OnKiMobile(true);
      if (phase == 140) them.OnKiMobile(false);
      them.OnFlyingMobile(phase < 180 ? -0.5f : 0.5f, 0.0f);
      engine.step();
      // Samples after the step on frames 19, 39 and so on up to 1199, at most 60 lines.
      if (f % 20 == 19) trace += Describe(me) + Describe(them) + "\n";
    }
    trace += "over=" + std::to_string(game.isGameOver);
  }
  Log::setSink(previous);
  return trace;
}

TEST(FightReplayTest, SameInputsGiveTheSameFight) {
  const std::string first = ScriptedFight();
  const std::string second = ScriptedFight();
  EXPECT_EQ(first, second);
  // Two fights in which nobody acted would also be equal, so the trace must show an attack and an
  // ultimate.
  EXPECT_NE(first.find("state=attack"), std::string::npos) << "the script exercises attacks:\n" << first;
  EXPECT_NE(first.find("state=ultimate_release"), std::string::npos) << first;
  bool someoneHit = false;
  // Looks at every "hp=" in the trace. 0x1.f4p+8 is 1.953125 times 256, which is 500, and the
  // compared text is 13 characters long with its closing space. Any other hit point value sets the
  // flag.
  for (std::size_t at = first.find("hp="); at != std::string::npos; at = first.find("hp=", at + 1))
    someoneHit = someoneHit || first.compare(at, 13, "hp=0x1.f4p+8 ") != 0;  // 500
  EXPECT_TRUE(someoneHit) << first;
}

}  // namespace
}  // namespace tempest
