// The battle HUD (screen `gameplay`, registry accessor sGamePlay). It lives with the
// screens, across scene loads, and serves every fight: the ready/go sequence that
// starts a fight, both fighters' hit-point and Ki bars, their avatars and hit
// counters, the player's on-screen controls, the push contest of a beam clash, and
// the end of a fight (knock-out image, banner, then the result by mode).
//
// Sides. The two fighters are CGame::myCharacter (the player's, "player" below) and
// CGame::theirCharacter (the enemy); they are told apart by identity, never by
// fighter id (mirror fights share an id). An update for any other fighter does
// nothing.
//
// Time. Every wait is on scaled game time (routines and tweens), so a paused game
// (time scale 0) freezes the ready/go sequence, the end sequence, the counter
// timers and the enemy's push. Hiding the screen (deactivating its object) stops
// its routines and resets what it shows.
//
// Bars move by a value tween of their fill lasting (current fill − target) seconds:
// a fall of 0.2 takes 0.2 s, a rise shows at once. A new move of a bar replaces the
// one still running, so a refill is never overtaken by an older fall.
//
// Controls. The on-screen hold buttons call On…(true) on press and On…(false) on
// release. Keys and gamepad buttons reach the same operations through the named
// actions of `controls` (the game's table: J or gamepad A attack, K or B block, U or
// the right shoulder charge, I or X Ki, O or Y flash combo, P or Start pause): the
// action pressed this frame calls On…(true), released On…(false). The winShortcut
// and loseShortcut actions (W, L) end the fight (the enemy or the player losing) and
// push (Space) pushes in a clash, as on the hardware keyboard of a phone. Movement
// belongs to the left panel's joystick (CircleControl): the stick, the up, down,
// left and right actions (the arrows) and the gamepad's left stick. While the panels are hidden
// (no touch for a while, a clash) the joystick's object is inactive, so the HUD runs
// the joystick's physics step for it: the keys and the gamepad keep moving the
// fighter through the same knob, once a step, and an idle stick still sends nothing.
//
// Pause. The pause button (and P) stops game time and opens the pause dialog; while
// the game has no pause dialog (the fight command), the screen shows its own notice and the next press
// resumes. Nothing in a paused fight is left without that way back: the W / L
// shortcut is ignored while paused, and a fight that ends while paused still
// resumes on the next press (pausing is then refused until the result is shown).
//
// Managers that the end of a fight hands over to (the result dialogs, the menus,
// the tournament) are reached when present; a step whose manager is absent is
// abandoned and recorded in `lastResultStep`, which is what tools and the `fight`
// command read, and the screen goes on saying who won (objResult) until the next
// fight or until the screen is hidden.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fighter/CircleControl.h"
#include "fighter/FighterHud.h"
#include "foundation/CSingleTons.h"
#include "shell/FightStart.h"
#include "platform/input/InputMap.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace tempest {

class Character;

class GamePlay : public SingletonOf<GamePlay>,
                 public Implements<FighterHud, GamePlay>,
                 public Implements<FightStart, GamePlay> {
 public:
  // What the end of the last fight handed over to (or would have, had its manager
  // been present).
  enum class ResultStep : std::int32_t {
    none,
    resultDialog,        // versus, arcade, survival: dialogue_resultsinglemode
    mainMenu,            // training
    tournamentWon,       // the main menu, then the final or the champion
    tournamentLost,      // dialogue_resulttournamentlose
  };

  // --- scene data: the widgets of the screen ---
  std::vector<Ref<GameObject>> imgReadyGo;  // shown one after another, index 0 first
  Ref<Button> btnPause;
  Ref<Image> hpPlayerBar, hpEnemyBar;
  Ref<Image> powerPlayerBar, powerEnemyBar;
  Ref<GameObject> imgKO;
  Ref<GameObject> youWin, youLose;
  Ref<Text> txtHitCharacter, txtHitEnemy;
  Ref<Image> avatar_player, avatar_enemy;
  Ref<Text> txtNamePlayer, txtNameEnemy;  // the fighters' names under the avatars
  Ref<GameObject> topBar, bottomL, bottomR;
  Ref<Button> btnPush;
  Ref<CircleControl> joystick;           // the left panel's stick
  Ref<GameObject> objPaused;             // shown while paused without a pause dialog
  Ref<Text> txtRound;                    // survival: "ROUND 2 / 14" between two enemies
  Ref<GameObject> objResult;             // who won, when nothing takes over after the banners
  Ref<Text> txtResult, txtResultDetail;  // "TARVO LAMPWRIGHT WINS", "you beat Gorm Packbearer"
  // Portraits by fighter member name, for the names the profile manager knows.
  std::vector<std::pair<std::string, TexturePtr>> portraits;
  // Display names by fighter member name, shown under the avatars (the member name
  // when a fighter has none).
  std::vector<std::pair<std::string, std::string>> displayNames;
  InputMap controls;  // keys and gamepad buttons by action (InputAction)

  // --- state ---
  std::int32_t imgReadyIndex = 0;  // image being shown; 0 before a sequence
  Tween readyGo;                   // the scale tween of the current ready/go image
  CharacterIDs winnerID = CharacterIDs::noname;
  std::int32_t valueHitsCharacter = 0;  // hits the player's fighter took in a row
  std::int32_t valueHitsEnemy = 0;
  float timeResetHitCharacter = 0.0f;   // seconds left in the series
  float timeResetHitEnemy = 0.0f;
  bool isEnemyPush = false;             // the enemy pushes (no press for 1 s)
  float timePushing = 0.0f;             // seconds left before the enemy pushes
  float countTouch = kPanelTime;        // seconds left before the panels hide
  ResultStep lastResultStep = ResultStep::none;
  std::int32_t resultsShown = 0;        // ended fights handed to the HUD (GameOver calls)
  std::int32_t resultsDone = 0;         // end sequences run to their last step
  // What the HUD shows, widgets or not: the fill each bar shows or is moving to,
  // and whether the top bar and panels are shown (ShowGamePlayUI).
  float hpPlayerFill = 1.0f, hpEnemyFill = 1.0f;
  float powerPlayerFill = 0.0f, powerEnemyFill = 0.0f;
  bool gamePlayUIShown = true;
  bool pausedHere = false;              // paused by this screen (no pause dialog)

  GamePlay() = default;
  GamePlay(const GamePlay& other) = default;

  // --- the flow ---
  void ReadyGoEffect() override;
  void UpdateAll();
  void ClearAll();
  void GameOver(CharacterIDs _WinnerID);
  // Survival, an enemy beaten while others remain: the K.O. image (silent) until the next
  // enemy arrives (kSurvivalKOTime), then "ROUND n / N" (the round to come of
  // `rounds`) for kRoundTime. A fight that ends meanwhile takes the screen over.
  void SurvivalRoundOver(std::int32_t nextRound, std::int32_t rounds);
  // The name a fighter is shown by (its display name, else its member name).
  std::string ShownName(const std::string& memberName) const;
  // The text of the round to come: "ROUND 2 / 14".
  static std::string RoundText(std::int32_t round, std::int32_t rounds);

  // --- bars, avatars, counters ---
  void UpdateHPBar(Character& _char) override;
  void UpdatePower() override;
  void HitCombos(Character& _char, std::int32_t damage) override;
  void ResetHitCombo(Character& _char) override;
  void UpdateInformation(Character& _char);
  void UpdateAvatar();
  void ShowGamePlayUI(bool status) override;

  // --- the player's controls (press: true, release: false) ---
  void OnPower(bool status);       // charge
  void OnUltimate(bool status);    // Ki: blasts, or the ultimate while charging
  void OnBlock(bool status);
  void OnFlashCombo(bool status);
  void OnAttack(bool status);

  // --- beam clash ---
  void OnPush() override;
  void OnPushComplete() override;
  // One press of the push button: `withSound` false for the Space key.
  void PushPress(bool withSound = true);

  // --- the W / L shortcut ---
  // Ends the fight at once, the enemy losing (`playerWins`) or the player; tells
  // onShortcutEnd first (the replay recorder keeps it).
  void ShortcutEnd(bool playerWins);
  UiEvent<bool> onShortcutEnd;

  // --- whose hands ---
  // While off (a replay plays) nothing the player does reaches the fight: the HUD's
  // buttons and stick take no touches, and its keys and the gamepad (the controls,
  // the stick, P, Space, W and L) are not read, here or by the joystick. The
  // window's own keys (F11, F12) and closing it are not the HUD's and still work.
  void SetPlayerControls(bool on);
  bool playerControls() const override { return playerControls_; }

  // --- pause ---
  // The pause button: click sound, time scale 0, the pause dialog; without a pause
  // dialog, a second press resumes.
  void PauseClick();

  static const char* ResultStepName(ResultStep step);
  // The text a hit counter shows after `hits` hits in a row ("1 HIT", "2 HITS").
  static std::string HitText(std::int32_t hits);
  // Seconds a bar takes from `currentFill` to `targetFill`: their difference when
  // falling, 0 (at once) when rising.
  static double BarTweenDuration(float currentFill, float targetFill);
  // The hit-point bar's colour at a fill: green, then yellow, then red.
  static Color HitPointColor(float fill);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void describe(StateWriter& out) const override;

  static constexpr float kHitSeriesTime = 3.0f;   // a series ends this long after its last hit
  static constexpr float kPanelTime = 10.0f;      // panels hide after this long without a touch
  static constexpr float kPushPauseTime = 1.0f;   // the enemy pushes after this long without a press
  static constexpr double kReadyTweenTime = 0.5;  // each ready/go image shrinks in
  static constexpr double kReadyHoldTime = 0.5;   // then stays
  static constexpr double kReadyGapTime = 1.0;    // before the next image
  static constexpr float kReadyRestScale = 3.5f;  // hidden images rest at this scale
  static constexpr double kKOTime = 2.0;          // the knock-out image
  static constexpr double kBannerTime = 2.0;      // the win or lose banner
  static constexpr float kResetBeamSpeed = 100.0f;
  static constexpr double kSurvivalKOTime = 1.0;  // the beaten enemy's K.O., until the next arrives
  static constexpr double kRoundTime = 1.5;       // then the round to come


 private:
  enum class Side { none, player, enemy };
  Side SideOf(const Character& c) const;
  // Moves `bar` to `target` by the bar rule; `tween` is that bar's running move.
  void MoveBar(const Ref<Image>& bar, Tween& tween, float& shown, float target);
  void ShowReadyImage();
  void ReadyImageShrunk();
  void EndBanner();
  void EndResult();
  // Who won (after the banners, when no dialog or menu takes over).
  void ShowResult(bool playerWon);
  // Runs `action` after `seconds` of game time through the screen manager when
  // there is one, else as a routine of this screen.
  void Delay(double seconds, std::function<void()> action);
  void ReadDesktopControls();
  void ResetReadyImages();

  Tween hpPlayerTween_, hpEnemyTween_, powerPlayerTween_, powerEnemyTween_;
  Tween hitPulseCharacter_, hitPulseEnemy_;
  float pushPulse_ = 0.0f;
  std::int32_t roundShows_ = 0;  // survival round announcements started (the latest one hides its words)
  bool playerControls_ = true;
};

}  // namespace tempest
