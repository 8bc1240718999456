// The battle HUD driven as a player meets it: hits counted on screen, bars moving,
// the ready/go sequence, panels hiding, the clash, pause and the end of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "common/KiFixture.h"
#include "match/CameraController.h"
#include "match/HudFixture.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace tempest::testing {
namespace {

// Runs the battle HUD in an engine stepped by hand: a test starts a fight, causes an event through
// a direct call or simulated input, steps time forward and reads the widgets. Many checks come in
// pairs, one shortly before a deadline and one shortly after, so the steps within a test add up
// and their order and lengths matter. Pausing is done through the time scale, which holds back the
// HUD's timers while frames go on stepping.
constexpr double kFrame = 1.0 / 60.0;

TEST(GamePlayRules, HitTextAndBarDurations) {
  EXPECT_EQ(GamePlay::HitText(1), "1 HIT");
  EXPECT_EQ(GamePlay::HitText(2), "2 HITS");
  EXPECT_EQ(GamePlay::HitText(12), "12 HITS");
  // The duration in seconds equals the drop in fill: from 1.0 to 0.8 takes 0.2 s. A rise gives
  // zero or less, which means no tween.
  EXPECT_NEAR(GamePlay::BarTweenDuration(1.0f, 0.8f), 0.2, 1e-6);
  EXPECT_LE(GamePlay::BarTweenDuration(0.4f, 1.0f), 0.0) << "a rise shows at once";
}

class GamePlayTest : public HudTest {};

// The checks fall at 0.45, 0.55, 1.05, 2.05, 2.95 and 3.05 seconds after ReadyGoEffect. Changing
// one step shifts every later check, since each step counts from the one before.
TEST_F(GamePlayTest, ReadyGoGoesLiveThreeSecondsAfterItStarts) {
  LoadFight();
  hud->ReadyGoEffect();
  EXPECT_TRUE(Shown("imgReady"));
  EXPECT_FALSE(Shown("imgGo"));
  engine().stepSeconds(0.45);
  EXPECT_FALSE(Me().animationController.isPower) << "Ready waits for the first image to shrink in";
  engine().stepSeconds(0.1);
  EXPECT_TRUE(Me().animationController.isPower) << "both fighters start their opening charge";
  EXPECT_TRUE(Them().animationController.isPower);
  engine().stepSeconds(0.5);
  EXPECT_FALSE(Shown("imgReady"));
  EXPECT_FALSE(Shown("imgGo")) << "a one-second gap between the images";
  engine().stepSeconds(1.0);
  EXPECT_TRUE(Shown("imgGo"));
  // The steps so far add up to 2.05 s, so this one stops at 2.95 s, just short of the start.
  engine().stepSeconds(2.95 - 2.05);
  EXPECT_FALSE(Game().gameStarted);
  engine().stepSeconds(0.1);
  EXPECT_TRUE(Game().gameStarted);
  EXPECT_FALSE(Shown("imgGo"));
  EXPECT_EQ(hud->imgReadyIndex, 2);
  EXPECT_FLOAT_EQ(Widget("imgGo").transform().localScale().x, 1.0f) << "it stays at its shrunk scale until hidden";

  // Deactivating the HUD has to bring the index back from 2 to 0 and the image back to its rest
  // scale, so that the sequence can play again from its beginning.
  hud->gameObject().setActive(false);
  EXPECT_EQ(hud->imgReadyIndex, 0) << "hiding the HUD resets the sequence";
  EXPECT_FLOAT_EQ(Widget("imgGo").transform().localScale().x, GamePlay::kReadyRestScale);
}

TEST_F(GamePlayTest, HitCounterCountsASeriesAndEndsThreeSecondsAfterTheLastHit) {
  Begin();
  Them().DamageBySkill(10);
  EXPECT_TRUE(Shown("txtHitEnemy"));
  EXPECT_EQ(TextOf("txtHitEnemy"), "1 HIT");
  EXPECT_FALSE(Shown("txtHitCharacter")) << "the counter of the fighter that was hit";
  engine().stepSeconds(2.5);
  Them().DamageBySkill(10);
  EXPECT_EQ(TextOf("txtHitEnemy"), "2 HITS");
  // This is 5.4 s after the first hit but 2.9 s after the second, so the counter survives only if
  // the second hit restarted its three seconds. The next step brings it to 3.1 s and ends the
  // series.
  engine().stepSeconds(2.9);
  EXPECT_TRUE(Shown("txtHitEnemy"));
  engine().stepSeconds(0.2);
  EXPECT_FALSE(Shown("txtHitEnemy"));
  EXPECT_EQ(hud->valueHitsEnemy, 0);
  Them().DamageBySkill(10);
  EXPECT_EQ(TextOf("txtHitEnemy"), "1 HIT");
}

TEST_F(GamePlayTest, HitPointBarFallsOverItsDropAndRefillsAtOnce) {
  Begin();
  Character& me = Me();
  me.hitpoint = 0.8f * static_cast<float>(me.information.Hitpoint);
  // The drop of 0.2 takes 0.2 s: after 0.1 s the bar is still between the two values, and after
  // 0.22 s it has arrived.
  hud->UpdateHPBar(me);
  engine().stepSeconds(0.1);
  const float midway = FillOf("hpPlayerBar");
  EXPECT_GT(midway, 0.8f);
  EXPECT_LT(midway, 1.0f);
  engine().stepSeconds(0.12);
  EXPECT_FLOAT_EQ(FillOf("hpPlayerBar"), 0.8f);
  EXPECT_FLOAT_EQ(FillOf("hpEnemyBar"), 1.0f);

  // A fall, then a refill before it ends: the refill shows at once and stays.
  me.hitpoint = 0.2f * static_cast<float>(me.information.Hitpoint);
  // The fall from 0.8 to 0.2 would take 0.6 s and is cut short after 0.1 s by the refill.
  hud->UpdateHPBar(me);
  engine().stepSeconds(0.1);
  me.hitpoint = static_cast<float>(me.information.Hitpoint);
  hud->UpdateHPBar(me);
  EXPECT_FLOAT_EQ(FillOf("hpPlayerBar"), 1.0f);
  // Longer than the 0.5 s the fall had left, so a tween that was not cancelled would have pulled
  // the bar down by now.
  engine().stepSeconds(0.7);
  EXPECT_FLOAT_EQ(FillOf("hpPlayerBar"), 1.0f);
}

TEST_F(GamePlayTest, EachKiBarTakesItsOwnFall) {
  Begin();
  Power& mine = *Me().controller.mPower;
  Power& theirs = *Them().controller.mPower;
  mine.current = Me().information.MaxPower;
  theirs.current = Them().information.MaxPower;
  hud->UpdatePower();
  engine().step();
  ASSERT_FLOAT_EQ(FillOf("powerPlayerBar"), 1.0f);
  ASSERT_FLOAT_EQ(FillOf("powerEnemyBar"), 1.0f);

  // The cast drops the fraction of a Ki point, so the fill can lie slightly under 0.9, which is
  // why the checks below use a tolerance.
  mine.current = static_cast<std::int32_t>(0.9f * static_cast<float>(Me().information.MaxPower));
  theirs.current = static_cast<std::int32_t>(0.4f * static_cast<float>(Them().information.MaxPower));
  hud->UpdatePower();
  engine().stepSeconds(0.12);
  EXPECT_NEAR(FillOf("powerPlayerBar"), 0.9f, 0.01f) << "a fall of 0.1 takes 0.1 s";
  EXPECT_GT(FillOf("powerEnemyBar"), 0.45f) << "a fall of 0.6 takes 0.6 s";
  // Together with the 0.12 s above this makes 0.62 s, just past the enemy bar's 0.6 s fall.
  engine().stepSeconds(0.5);
  EXPECT_NEAR(FillOf("powerEnemyBar"), 0.4f, 0.01f);
}

TEST_F(GamePlayTest, MirrorFightSendsHitsBarsAndBannerToTheRightFighter) {
  Profile().mPlayerChar = "zorvak";
  Profile().mEnemyChar = "zorvak";
  Begin();
  // With equal ids on both sides, an id cannot tell who was hit or who lost. The HUD has to go by
  // the fighter itself.
  ASSERT_EQ(Me().mID, Them().mID);
  Them().DamageBySkill(100);
  // The damage takes a fifth of the bar, so its 0.2 s fall is over after this step.
  engine().stepSeconds(0.3);
  EXPECT_EQ(TextOf("txtHitEnemy"), "1 HIT");
  EXPECT_FALSE(Shown("txtHitCharacter"));
  EXPECT_NEAR(FillOf("hpEnemyBar"), 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(FillOf("hpPlayerBar"), 1.0f);

  Game().GameOver(Them());
  engine().stepSeconds(GamePlay::kKOTime + 0.1);
  EXPECT_TRUE(Shown("youWin"));
  EXPECT_FALSE(Shown("youLose"));
}

// The top bar names each side by its display name, under its own portrait.
TEST_F(GamePlayTest, AvatarsShowEachSidesPortraitAndDisplayName) {
  // The avatar list is filled before Begin, so both portraits are available when the fight sets up
  // its top bar.
  for (const char* name : {"tarvo", "pemdo"}) users->mCharacterAvatarList.push_back({name});
  Begin();
  EXPECT_EQ(TextOf("txtNamePlayer"), "TARVO LAMPWRIGHT");
  EXPECT_EQ(TextOf("txtNameEnemy"), "PEMDO UPDRAFT");
  const TexturePtr mine = Widget("avatar_player").getComponent<Image>()->picture;
  const TexturePtr theirs = Widget("avatar_enemy").getComponent<Image>()->picture;
  ASSERT_TRUE(mine && theirs);
  EXPECT_NE(mine->surface().pixels(), theirs->surface().pixels());
}

TEST_F(GamePlayTest, PanelsHideAfterTenSecondsWithoutATouchAndComeBack) {
  Begin();
  EXPECT_TRUE(Shown("bottomL"));
  In().touchDown(In().referenceToPixels({640, 360}));
  engine().step();
  In().touchUp();
  // Stops at about 9.5 s without a touch. The step of 0.6 s after it crosses the ten seconds.
  engine().stepSeconds(9.5);
  EXPECT_TRUE(Shown("bottomR"));
  engine().stepSeconds(0.6);
  EXPECT_FALSE(Shown("bottomR"));
  EXPECT_FALSE(Shown("bottomL"));
  EXPECT_TRUE(Shown("topBar"));
  In().touchDown(In().referenceToPixels({640, 360}));
  engine().step();
  EXPECT_TRUE(Shown("bottomR"));
  EXPECT_TRUE(Shown("bottomL"));
  In().touchUp();
  engine().stepSeconds(9.0);
  EXPECT_TRUE(Shown("bottomR")) << "the next ten seconds count from the touch";
}

TEST_F(GamePlayTest, PushContestEnemyPushesOnlyAfterASecondWithoutAPress) {
  Begin();
  Beam& mine = GiveBeam(Me(), 0);
  Beam& theirs = GiveBeam(Them(), 0);
  hud->OnPush();
  // The second call must not add another click listener, or every press would count twice and the
  // speeds below would come out doubled.
  hud->OnPush();  // each beam reports meeting the other
  EXPECT_TRUE(Shown("btnPush"));
  EXPECT_FALSE(Shown("bottomR"));
  EXPECT_EQ(hud->btnPush->onClick.listenerCount(), 1u);

  // Presses half a second apart never leave the full second that the enemy needs before it pushes.
  // Four presses take the player's beam from 0 to 4 and the enemy's from 0 to -4.
  for (int i = 0; i < 4; ++i) {  // a press every half second
    ASSERT_TRUE(In().click("btnPush"));
    engine().stepSeconds(0.5);
    EXPECT_FALSE(hud->isEnemyPush);
  }
  EXPECT_FLOAT_EQ(mine.speed, 4.0f) << "exactly one click action: +1 per press";
  EXPECT_FLOAT_EQ(theirs.speed, -4.0f);

  engine().stepSeconds(0.6);  // a second since the last press
  ASSERT_TRUE(hud->isEnemyPush);
  // The enemy may already have pushed for some frames during the 0.6 s step, so the speeds are
  // measured from here instead of from 4 and -4.
  const float before = mine.speed, theirsBefore = theirs.speed;
  engine().stepFrames(10);
  EXPECT_FLOAT_EQ(mine.speed, before - 10.0f) << "the enemy gains 1 every frame";
  EXPECT_FLOAT_EQ(theirs.speed, theirsBefore + 10.0f);

  // The enemy gains per frame, not per second, so a time scale of zero would not slow it by
  // itself. The HUD has to skip the push while paused.
  Time::setTimeScale(0.0);
  const float paused = mine.speed;
  engine().stepFrames(5);
  EXPECT_FLOAT_EQ(mine.speed, paused) << "no push while the game is paused";
  Time::setTimeScale(1.0);

  ASSERT_TRUE(In().click("btnPush"));
  engine().step();
  engine().step();
  EXPECT_FALSE(hud->isEnemyPush);

  hud->OnPushComplete();
  EXPECT_FALSE(Shown("btnPush"));
  EXPECT_TRUE(Shown("bottomR"));
  EXPECT_FLOAT_EQ(mine.speed, GamePlay::kResetBeamSpeed);
  EXPECT_FLOAT_EQ(theirs.speed, GamePlay::kResetBeamSpeed);
  Beam& next = GiveBeam(Me(), 140);
  // Longer than the second after which the enemy would push, so a contest still running would have
  // changed this beam's speed.
  engine().stepSeconds(1.5);
  EXPECT_FLOAT_EQ(next.speed, 140.0f) << "after the clash a new beam keeps its own speed";
}

// What a player needs to see and reach in a clash, on the ground and in the air: the
// push button hides neither the point where the beams meet nor either fighter, and
// it overlaps no other control (the taps on it bring the panels back).
TEST_F(GamePlayTest, ThePushButtonLeavesTheClashAndTheFightersInSightAndTheControlsClear) {
  // Called before every frame, because setting the position once would let movement and velocity
  // carry the fighter away while the camera settles.
  auto hold = [](Character& c, Vec2 at) {
    c.transform().setPosition(Vec3(at, 0.0f));
    c.mRig->setVelocity(Vec2(0.0f));
  };
  auto screenBox = [&](const std::string& name) {
    const auto* rt = Widget(name).getComponent<RectTransform>();
    const Rect r = rt->rect();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 corner : {r.min(), r.max(), Vec2(r.x, r.y + r.h), Vec2(r.x + r.w, r.y)}) {
      const Vec2 p = rt->toScreen().apply(corner);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return Rect::fromCorners(lo, hi);
  };
  // The strict comparisons let rectangles that merely share an edge pass as not overlapping.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  for (const float y : {-105.0f, -45.0f}) {
    SCOPED_TRACE(y == -105.0f ? "on the ground" : "flying");
    Begin();
    for (int i = 0; i < 480; ++i) {  // long enough for the camera to settle on them
      hold(Me(), {-40.0f, y});
      hold(Them(), {40.0f, y});
      engine().step();
    }
    const std::vector<Beam*> beams = UltimateBeams(engine(), {&Me(), &Them()});
    ASSERT_EQ(beams.size(), 2u);
    // Many frames pass before the beam is read again, so it is held as a Ref and tested once more
    // before its head is used.
    const Ref<Beam> mine = beams[0];
    ASSERT_TRUE(StepUntil([&] { return Shown("btnPush"); }, 120));
    // The push button hides the bottom panels when the clash starts, and this tap brings them
    // back. Without it the controls would not be on screen to compare with.
    ASSERT_TRUE(In().click("btnPush"));
    engine().stepFrames(10);
    ASSERT_TRUE(mine && Shown("bottomR"));
    // The rectangles read below come from the last layout, so the layout is refreshed after the
    // panels have returned.
    presentation.ui.layout();

    const Rect push = screenBox("btnPush");
    const Vec2 screen = presentation.ui.screenSize();
    EXPECT_TRUE(push.x >= 0 && push.y >= 0 && push.x + push.w <= screen.x && push.y + push.h <= screen.y);
    const Camera& camera = *CameraController::Instance()->mCam;
    const Vec2 clash = camera.worldToScreenPoint(mine->head->transform().position());
    // A negative inset grows the button's rectangle by 60 on each side, so the clash point must
    // keep that distance from it.
    EXPECT_FALSE(push.inset(-60.0f).contains(clash)) << "the sparks around the clash point";
    // Each fighter is sampled at 15 points, three across and five up, from its position to 16
    // units above it.
    for (Character* c : {&Me(), &Them()})
      for (float dx : {-3.0f, 0.0f, 3.0f})
        for (float dy : {0.0f, 4.0f, 8.0f, 12.0f, 16.0f}) {
          const Vec3 p = c->transform().position() + Vec3(dx, dy, 0.0f);
          EXPECT_FALSE(push.contains(camera.worldToScreenPoint(p))) << c->gameObject().name();
        }
    for (const char* other : {"btnAttack", "btnBlock", "btnCharge", "btnKi", "btnFlash", "stick", "btnPause"})
      EXPECT_FALSE(overlap(push, screenBox(other))) << other;
  }
}

TEST_F(GamePlayTest, SpacePushesWithoutTheButton) {
  Begin();
  Beam& mine = GiveBeam(Me(), 0);
  hud->OnPush();
  Tap(Key::space);
  EXPECT_FLOAT_EQ(mine.speed, 1.0f);
  // The timer counts down from kPushPauseTime and has lost two frames, about 0.033 s, when Tap
  // returns.
  EXPECT_NEAR(hud->timePushing, GamePlay::kPushPauseTime - 2 * kFrame, 1e-4) << "the timer restarts as at a press";
  EXPECT_FALSE(hud->isEnemyPush);
}

TEST_F(GamePlayTest, EndOfFightShowsKnockOutThenBannerThenResult) {
  Begin();
  Game().GameOver(Them());
  EXPECT_TRUE(Shown("imgKO"));
  EXPECT_FALSE(isInteractable(Widget("btnPause"))) << "no pause from the knock-out to the result";
  // The knock-out lasts 2 s: it is still up at 1.95 s and has given way to the banner at 2.05 s.
  // The banner is gone by 4.05 s, when the result step has run.
  engine().stepSeconds(1.95);
  EXPECT_TRUE(Shown("imgKO"));
  engine().stepSeconds(0.1);
  EXPECT_FALSE(Shown("imgKO"));
  EXPECT_TRUE(Shown("youWin"));
  engine().stepSeconds(2.0);
  EXPECT_FALSE(Shown("youWin"));
  EXPECT_EQ(hud->lastResultStep, GamePlay::ResultStep::resultDialog);
  EXPECT_EQ(hud->resultsDone, 1);
  EXPECT_TRUE(isInteractable(Widget("btnPause")));
  EXPECT_EQ(hud->winnerID, Me().mID);
}

TEST_F(GamePlayTest, PausingDuringTheKnockOutDelaysTheBanner) {
  Begin();
  Game().GameOver(Me());
  engine().stepSeconds(1.0);
  Time::setTimeScale(0.0);
  // These three seconds are stepped at time scale zero and must not count. Only 1.0 s of the
  // knock-out has passed, so the 0.95 s after resuming reaches 1.95 s.
  engine().stepSeconds(3.0);
  EXPECT_TRUE(Shown("imgKO"));
  Time::setTimeScale(1.0);
  engine().stepSeconds(0.95);
  EXPECT_TRUE(Shown("imgKO"));
  engine().stepSeconds(0.1);
  EXPECT_TRUE(Shown("youLose"));
}

// Between two survival enemies: the beaten one's K.O. until the next arrives, then
// the round to come; a run lost in round 5 says so after the banners.
TEST_F(GamePlayTest, SurvivalShowsTheKnockOutThenTheRoundToCome) {
  Profile().mSelectedMode.mode_id = Mode::survival;
  std::vector<std::string> order;
  // Ids 2 to 15 give 14 opponents, the total shown in the round text. The first is round 1's
  // enemy, so order[1] is the one expected in round 2.
  for (int id = 2; id <= 15; ++id) order.emplace_back(enumName(static_cast<CharacterIDs>(id)));
  select->random_List_Survival = order;
  Begin();
  ASSERT_EQ(Game().roundSurvival, 1);
  // The cast drops any fraction of the hit points, and the added 1 makes up for it: 120.5 left
  // gives 121 damage, enough to knock out.
  Them().DamageBySkill(static_cast<std::int32_t>(Them().hitpoint) + 1);
  EXPECT_TRUE(Shown("imgKO")) << "the beaten enemy's knock-out";
  EXPECT_FALSE(Shown("txtRound"));
  engine().stepSeconds(GamePlay::kSurvivalKOTime + 0.05);
  EXPECT_FALSE(Shown("imgKO"));
  EXPECT_TRUE(Shown("txtRound"));
  EXPECT_EQ(TextOf("txtRound"), "ROUND 2 / 14");
  EXPECT_EQ(enumName(Them().mID), order[1]) << "the next enemy has arrived";
  engine().stepSeconds(GamePlay::kRoundTime);
  EXPECT_FALSE(Shown("txtRound"));
  EXPECT_FALSE(Shown("youWin"));
  EXPECT_EQ(hud->resultsShown, 0) << "the run goes on";

  // Beats the enemies of rounds 2, 3 and 4, which leaves round 5 on the screen. Each pass waits
  // only for the next enemy to arrive, not for the round text to go.
  for (int round = 2; round < 5; ++round) {
    Them().DamageBySkill(static_cast<std::int32_t>(Them().hitpoint) + 1);
    engine().stepSeconds(GamePlay::kSurvivalKOTime + 0.05);
  }
  EXPECT_EQ(TextOf("txtRound"), "ROUND 5 / 14");
  // Knocked out while the round's words still show: the end takes the screen over.
  Me().DamageBySkill(static_cast<std::int32_t>(Me().hitpoint) + 1);
  EXPECT_FALSE(Shown("txtRound"));
  EXPECT_TRUE(Shown("imgKO"));
  engine().stepSeconds(GamePlay::kKOTime + 0.05);
  EXPECT_TRUE(Shown("imgKO") || Shown("youLose"));
  EXPECT_FALSE(Shown("txtRound"));
  engine().stepSeconds(GamePlay::kBannerTime + 0.1);
  EXPECT_TRUE(Shown("objResult"));
  std::string winner = hud->ShownName(std::string(enumName(Them().mID)));
  // The parameter is an unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(winner.begin(), winner.end(), winner.begin(), [](unsigned char ch) { return std::toupper(ch); });
  EXPECT_EQ(TextOf("txtResult"), winner + " WINS");
  EXPECT_NE(TextOf("txtResultDetail").find("beat you in round 5"), std::string::npos) << TextOf("txtResultDetail");
}

TEST_F(GamePlayTest, ResultByMode) {
  struct Case {
    Mode mode;
    bool playerWins;
    GamePlay::ResultStep step;
  };
  const Case cases[] = {
      {Mode::versus, true, GamePlay::ResultStep::resultDialog},
      {Mode::arcade, false, GamePlay::ResultStep::resultDialog},
      {Mode::training, true, GamePlay::ResultStep::mainMenu},
      {Mode::training, false, GamePlay::ResultStep::mainMenu},
      {Mode::tournament, true, GamePlay::ResultStep::tournamentWon},
      {Mode::tournament, false, GamePlay::ResultStep::tournamentLost},
  };
  Begin();
  for (const Case& c : cases) {
    Profile().mSelectedMode.mode_id = c.mode;
    // All cases share one fight, and the HUD's GameOver is called directly. The state that the
    // game's own GameOver would leave, the flag and the winner, is therefore set by hand for each
    // case.
    Game().isGameOver = false;
    Game().mWinner = c.playerWins ? Game().myCharacter : Game().theirCharacter;
    hud->GameOver(c.playerWins ? Me().mID : Them().mID);
    engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
    EXPECT_EQ(hud->lastResultStep, c.step) << enumName(c.mode) << (c.playerWins ? " won" : " lost");
  }
}

TEST_F(GamePlayTest, KeyboardShortcutsEndTheFight) {
  Begin();
  Tap(Key::w);
  EXPECT_TRUE(Game().isGameOver);
  EXPECT_EQ(Game().mWinner, Game().myCharacter) << "W: the enemy loses";

  // A new fight is needed, because the first shortcut has already ended the previous one.
  Begin();
  Tap(Key::l);
  EXPECT_EQ(Game().mWinner, Game().theirCharacter) << "L: the player loses";
}

TEST_F(GamePlayTest, DesktopKeysAndGamepadDriveThePlayersFighter) {
  Begin();
  In().pressKey(Key::k);
  engine().step();
  EXPECT_TRUE(Me().animationController.isBlocking);
  In().releaseKey(Key::k);
  engine().step();
  EXPECT_FALSE(Me().animationController.isBlocking);

  In().pressButton(GamepadButton::rightShoulder);
  engine().step();
  EXPECT_TRUE(Me().animationController.isPower);
  In().releaseButton(GamepadButton::rightShoulder);
  engine().step();
  EXPECT_FALSE(Me().animationController.isPower);

  In().pressKey(Key::j);
  engine().step();
  EXPECT_TRUE(Me().animationController.isAttacking);
  In().releaseKey(Key::j);
  // Gives the attack time to finish before the movement check starts.
  engine().stepSeconds(0.5);

  const float x = Me().transform().position().x;
  In().pressKey(Key::right);
  engine().stepSeconds(0.5);
  In().releaseKey(Key::right);
  EXPECT_GT(Me().transform().position().x, x + 1.0f) << "the arrows move the fighter";
  EXPECT_FALSE(Them().animationController.isBlocking) << "nothing reaches the enemy";
}

TEST_F(GamePlayTest, OnScreenHoldButtonsPressAndRelease) {
  Begin();
  // The lambda returns a value, so it has to use EXPECT: GoogleTest's ASSERT macros work only in
  // functions that return void.
  const Vec2 at = [&] {
    Vec2 p;
    std::string error;
    EXPECT_TRUE(presentation.ui.widgetCenter(Widget("btnBlock"), p, error)) << error;
    return p;
  }();
  In().touchDown(at);
  engine().step();
  EXPECT_TRUE(Me().animationController.isBlocking);
  engine().stepFrames(10);
  EXPECT_TRUE(Me().animationController.isBlocking) << "held";
  In().touchUp();
  engine().step();
  EXPECT_FALSE(Me().animationController.isBlocking);
}

TEST_F(GamePlayTest, ATapWithinOneFrameAttacksByKeyPadAndTouch) {
  Begin();
  PlaceAtSpawns();
  const Vec2 attack = [&] {
    Vec2 p;
    std::string error;
    EXPECT_TRUE(presentation.ui.widgetCenter(Widget("btnAttack"), p, error)) << error;
    return p;
  }();
  struct Case {
    const char* name;
    std::function<void()> tap;
  };
  // Each tap presses and releases before a frame is stepped. Input that only looked at what is
  // held down during the frame would miss it.
  const Case cases[] = {
      {"key", [&] { In().pressKey(Key::j); In().releaseKey(Key::j); }},
      {"gamepad", [&] { In().pressButton(GamepadButton::a); In().releaseButton(GamepadButton::a); }},
      {"touch", [&] { In().touchDown(attack); In().touchUp(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().stepSeconds(1.0);  // the last attack chain has run out
    ASSERT_EQ(std::string(Me().mAnimator->currentStateName()), "idle");
    c.tap();
    engine().step();
    EXPECT_TRUE(Me().animationController.isAttacking);
    // The attack flag is set in the first frame, but the animator may take up to three more to
    // enter the attack state.
    EXPECT_TRUE(StepUntil([&] { return std::string(Me().mAnimator->currentStateName()) == "attack1"; }, 3))
        << Me().mAnimator->currentStateName();
  }
}

TEST_F(GamePlayTest, PauseKeyStopsTimeAndPressingAgainResumes) {
  Begin();
  Tap(Key::p);
  EXPECT_EQ(Time::timeScale(), 0.0);
  EXPECT_TRUE(Shown("objPaused"));
  // Resuming goes through the on-screen button here, so the HUD has to take clicks while the time
  // scale is zero.
  ASSERT_TRUE(In().click("btnPause"));
  engine().stepFrames(2);
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_FALSE(Shown("objPaused"));
}

TEST_F(GamePlayTest, PausedUnderAnEnemyBeamNothingHurtsAndThePauseKeyAlwaysResumes) {
  Begin();
  PlaceAtSpawns();
  Beam* beam = UltimateBeam(engine(), Them());
  ASSERT_NE(beam, nullptr);
  // Waits until the beam is really hitting, so that the pause falls in the middle of the damage.
  // Pausing earlier would prove nothing.
  ASSERT_TRUE(StepUntil([&] { return HeadOf(*beam).isHiting; }, 120));
  Tap(Key::p);
  ASSERT_EQ(Time::timeScale(), 0.0);
  const float hp = Me().hitpoint;
  // 180 frames at 10 a frame would cost 1800 hit points.
  engine().stepSeconds(3.0);  // long enough to knock anyone out at 10 a frame
  EXPECT_FLOAT_EQ(Me().hitpoint, hp) << "nothing hurts while paused";
  EXPECT_FALSE(Game().isGameOver);
  Tap(Key::l);
  EXPECT_FALSE(Game().isGameOver) << "the shortcut waits for the game to resume";
  Tap(Key::p);
  EXPECT_EQ(Time::timeScale(), 1.0);
  // The beam may have stopped hitting by now, and damage is expected only while it still does.
  if (HeadOf(*beam).isHiting) {
    engine().step();
    EXPECT_LT(Me().hitpoint, hp) << "the beam hurts again once resumed";
  }

  // A fight that ends while paused (nothing in the game does that now) still resumes.
  Tap(Key::p);
  Game().GameOver(Me());
  Tap(Key::p);
  EXPECT_EQ(Time::timeScale(), 1.0);
  EXPECT_FALSE(isInteractable(Widget("btnPause"))) << "then no pausing until the result";
  engine().stepSeconds(GamePlay::kKOTime + GamePlay::kBannerTime + 0.1);
  EXPECT_EQ(hud->resultsDone, 1);
  EXPECT_TRUE(isInteractable(Widget("btnPause")));
}

TEST_F(GamePlayTest, UpdatesForAFighterOfNeitherSideDoNothing) {
  Begin();
  // The copy looks like the player's fighter but is neither side of this fight, so the HUD must
  // not take it for the player.
  GameObject& stray = instantiate(Me().gameObject());
  Character& other = *stray.getComponent<Character>();
  engine().step();
  other.hitpoint = 1;
  hud->UpdateHPBar(other);
  hud->HitCombos(other, 10);
  // Enough time for a wrongly started fall towards 1 hit point to show on a bar.
  engine().stepSeconds(0.2);
  EXPECT_FLOAT_EQ(FillOf("hpPlayerBar"), 1.0f);
  EXPECT_FLOAT_EQ(FillOf("hpEnemyBar"), 1.0f);
  EXPECT_FALSE(Shown("txtHitCharacter"));
  EXPECT_FALSE(Shown("txtHitEnemy"));
}

}  // namespace
}  // namespace tempest::testing
