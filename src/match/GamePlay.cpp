/*
 * Drives the fight screen by turning calls from the match into widget changes, and player input
 * into calls on the fighter. A fight starts at ReadyGoEffect, whose chained tweens and waits end
 * by setting gameStarted, and closes with GameOver, EndBanner and EndResult, which call one
 * another through Delay. In between, Update runs the timers for the panels, hit counters and push
 * contest and reads the keys, while the bar and counter methods are called with a fighter and pick
 * the widgets through SideOf. Waiting callbacks share a few members, chiefly imgReadyIndex,
 * roundShows_, pausedHere and the resultsShown/resultsDone pair, so these must change in step with
 * the sequences that read them.
 */
#include "match/GamePlay.h"

#include <algorithm>
#include <cmath>

#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/Power.h"
#include "foundation/InputAction.h"
#include "match/CGame.h"
#include "match/CameraController.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StateWriter.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "profile/UserManager.h"
#include "shell/DialogueManager.h"
#include "shell/SoundManager.h"
#include "shell/TournamentProgress.h"
#include "shell/UIManager.h"

namespace tempest {

GamePlay* CSingleTons::sGamePlay() { return GamePlay::Instance(); }

namespace {

// A null reference is skipped, so callers can show or hide an optional widget without testing it
// first.
void setShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->setActive(shown);
}
template <class C>
void setShown(const Ref<C>& widget, bool shown) {
  if (widget) widget->gameObject().setActive(shown);
}
bool isShown(const Ref<GameObject>& obj) { return obj && obj->activeSelf(); }
template <class C>
bool isShown(const Ref<C>& widget) {
  return widget && widget->gameObject().activeSelf();
}

// Share of the maximum Ki as 0 to 1. Both values are converted to float before dividing, so 30 of
// 120 gives 0.25 rather than an integer 0. A zero maximum gives an empty bar and avoids the
// division.
float kiFill(const Character* c) {
  if (!c || c->information.MaxPower == 0) return 0.0f;
  return static_cast<float>(c->Ki()) / static_cast<float>(c->information.MaxPower);
}

// Without a profile manager the mode is none, which EndResult handles in its default branch like a
// single fight.
Mode selectedMode() {
  UserManager* users = CSingleTons::sUserManager();
  return users ? users->profiles.mSelectedMode.mode_id : Mode::none;
}

// The battle camera's clash operations, called once the camera has them; until then
// the follow flag is set directly and the focus is left to the camera.
template <class Camera>
void cameraFocusBeam(Camera& camera, GameObject* head) {
  // The test works only because Camera is a template parameter: a missing member then makes the
  // condition false. In an ordinary function the same missing member would be a compile error.
  if constexpr (requires { camera.SetFocusBeam(head); }) camera.SetFocusBeam(head);
}
template <class Camera>
void cameraFollowPush(Camera& camera, bool status) {
  if constexpr (requires { camera.CameraFollowPush(status); }) camera.CameraFollowPush(status);
  else camera.isLookPushUltimate = status;
}

// Steps of the end of a fight whose managers are absent (a fight started on its
// own has no menus, dialogs or tournament): each says so in the log and is abandoned.
void abandon(std::string_view step) { Log::info(std::string("GamePlay: no manager for ") + std::string(step) + ", step skipped"); }

// The screen manager's way back to the menus, when the game has menus (the home
// scene); a fight started on its own (the fight command) stays on its result.
bool loadMainMenuScene(UIManager* ui) {
  // Both the manager and the home scene are needed. The return value tells EndResult whether
  // something else took the screen over or the result has to be shown here.
  if (ui && Engine::current().scenes().hasScene(GameScenes::home)) {
    ui->LoadMainMenuScene();
    return true;
  }
  abandon("LoadMainMenuScene");
  return false;
}

// Opens a result dialog over the fight, when the game has it (not in a fight started
// on its own).
bool openResultDialog(DialogueID id) {
  DialogueManager* dialogs = CSingleTons::sDialogueManager();
  // The dialog is looked up before it is shown, so a false return means nothing was opened and the
  // caller still has to present the result.
  if (!dialogs || !dialogs->FindDialogue(id)) {
    abandon(enumName(id));
    return false;
  }
  dialogs->ShowDialogue(id);
  return true;
}

}  // namespace

// --- rules ---

const char* GamePlay::ResultStepName(ResultStep step) {
  switch (step) {
    case ResultStep::none: return "none";
    case ResultStep::resultDialog: return "resultDialog";
    case ResultStep::mainMenu: return "mainMenu";
    case ResultStep::tournamentWon: return "tournamentWon";
    case ResultStep::tournamentLost: return "tournamentLost";
  }
  // Reached only by a value outside the enumeration, since each named step returns above.
  return "none";
}

std::string GamePlay::HitText(std::int32_t hits) {
  return std::to_string(hits) + (hits == 1 ? " HIT" : " HITS");
}

double GamePlay::BarTweenDuration(float currentFill, float targetFill) {
  return static_cast<double>(currentFill) - static_cast<double>(targetFill);
}

// The bands meet without a jump, because each blend reaches its neighbour's colour at the border.
// A fill of 0.475 gives (0.475 - 0.35) / 0.25 = 0.5, halfway from yellow to green, and 0.25 gives
// (0.25 - 0.15) / 0.2 = 0.5, halfway from red to yellow. The divisors are the widths of the bands,
// so moving a threshold means changing its divisor too.
Color GamePlay::HitPointColor(float fill) {
  const Color green = Color::hex(0x3ee05a), yellow = Color::hex(0xf5d533), red = Color::hex(0xf03a2e);
  if (fill >= 0.6f) return green;
  if (fill >= 0.35f) return lerp(yellow, green, (fill - 0.35f) / 0.25f);
  if (fill >= 0.15f) return lerp(red, yellow, (fill - 0.15f) / 0.2f);
  return red;
}

// Compares addresses, so two fighters with the same id still map to different sides. Callers must
// handle none, which is also the answer when there is no game.
GamePlay::Side GamePlay::SideOf(const Character& c) const {
  CGame* game = sGame();
  if (!game) return Side::none;
  if (game->myCharacter.get() == &c) return Side::player;
  if (game->theirCharacter.get() == &c) return Side::enemy;
  return Side::none;
}

// --- lifecycle ---

void GamePlay::Awake() {
  Ref<GamePlay> self(this);
  if (btnPause) {
    // The empty function silences the button's own click, which would otherwise sound together
    // with the one PauseClick plays. PauseClick has to play it itself because the pause key calls
    // it without going through the button.
    btnPause->clickSound = [] {};  // PauseClick plays it
    btnPause->onClick.addListener([self] {
      if (self) self->PauseClick();
    });
  }
  if (btnPush) btnPush->clickSound = [] {};  // the push press plays it
  ResetReadyImages();
  setShown(btnPush, false);
  setShown(imgKO, false);
  setShown(youWin, false);
  setShown(youLose, false);
  setShown(objPaused, false);
  setShown(txtRound, false);
  setShown(objResult, false);
}

void GamePlay::OnEnable() { countTouch = kPanelTime; }

// Leaves the screen ready for another fight. The tween is killed before the index and images are
// reset, since its completion would otherwise carry the old sequence on from image 0.
void GamePlay::OnDisable() {
  if (CGame* game = sGame()) {
    if (game->myCharacter) ResetHitCombo(*game->myCharacter);
    if (game->theirCharacter) ResetHitCombo(*game->theirCharacter);
  }
  readyGo.kill();
  // ReadyGoEffect refreshes the whole screen only when this is 0, so the next sequence depends on
  // the reset.
  imgReadyIndex = 0;
  ResetReadyImages();
  // Hiding the screen takes away the button that would resume, so game time is restarted here. A
  // pause held by the pause dialog leaves pausedHere false, and its time scale is not touched.
  if (pausedHere) {
    pausedHere = false;
    Time::setTimeScale(1.0);
  }
  setShown(objPaused, false);
  setShown(txtRound, false);
  setShown(objResult, false);
}

void GamePlay::ResetReadyImages() {
  for (const Ref<GameObject>& img : imgReadyGo) {
    if (!img) continue;
    img->setActive(false);
    // The images wait enlarged because ShowReadyImage tweens them down to scale 1. One left at 1
    // would appear without any visible shrinking.
    img->transform().setLocalScale(Vec3(kReadyRestScale, kReadyRestScale, 1.0f));
  }
}

// --- the flow ---

void GamePlay::ReadyGoEffect() {
  if (imgReadyIndex == 0) UpdateAll();
  ShowReadyImage();
}

// Shows the image at imgReadyIndex and shrinks it; ReadyImageShrunk then advances the index and
// comes back here. With two images, the first takes 0.5 s to shrink and 0.5 s to hold, then comes
// a 1 s gap and another 0.5 s plus 0.5 s, so gameStarted is set about 3 s after the start.
void GamePlay::ShowReadyImage() {
  const auto index = static_cast<std::size_t>(imgReadyIndex);
  // A missing image ends the sequence here: no tween is started, so nothing later advances the
  // index or sets gameStarted.
  if (index >= imgReadyGo.size() || !imgReadyGo[index]) {
    Log::info("GamePlay: no ready/go image " + std::to_string(imgReadyIndex));
    return;
  }
  GameObject& img = *imgReadyGo[index];
  img.setActive(true);
  Ref<GamePlay> self(this);
  // Copied so that the start callback plays the clip of this image and does not depend on the
  // member at the time it runs.
  const std::int32_t clip = imgReadyIndex;
  readyGo.kill();
  readyGo = tweenScale(img.transform(), Vec3(1.0f, 1.0f, 1.0f), kReadyTweenTime)
                .setEase(Ease::inOutCubic)
                .onStart([clip] {
                  if (SoundManager* sound = sSoundManager()) sound->OnGameStart(clip);
                })
                .onComplete([self] {
                  if (self) self->ReadyImageShrunk();
                });
}

void GamePlay::ReadyImageShrunk() {
  // Called for the first image only, when it has finished shrinking; the fight itself starts
  // later, when gameStarted is set after the last image.
  if (imgReadyIndex == 0)
    if (CGame* game = sGame()) game->Ready();
  Ref<GamePlay> self(this);
  // Uses this screen's own routine rather than Delay, so hiding the screen stops the sequence as
  // well.
  delayAction(static_cast<float>(kReadyHoldTime), [self] {
    if (!self) return;
    const auto index = static_cast<std::size_t>(self->imgReadyIndex);
    if (index < self->imgReadyGo.size()) setShown(self->imgReadyGo[index], false);
    // Advanced only after the current image is hidden, because the line above finds that image
    // through the same index. After the last image the index equals the list size.
    self->imgReadyIndex += 1;
    if (static_cast<std::size_t>(self->imgReadyIndex) < self->imgReadyGo.size()) {
      self->delayAction(static_cast<float>(kReadyGapTime), [self] {
        if (self) self->ShowReadyImage();
      });
    } else if (CGame* game = sGame()) {
      game->gameStarted = true;
    }
  });
}

// Brings the screen to its state for a new fight. Hit points are forced to full by ClearAll,
// whereas Ki is read from the fighters by UpdatePower.
void GamePlay::UpdateAll() {
  if (isShown(btnPush)) setShown(btnPush, false);
  setShown(objResult, false);
  setShown(txtRound, false);
  ShowGamePlayUI(true);
  if (CGame* game = sGame()) {
    if (game->myCharacter) ResetHitCombo(*game->myCharacter);
    if (game->theirCharacter) ResetHitCombo(*game->theirCharacter);
  }
  UpdatePower();
  UpdateAvatar();
  ClearAll();
}

void GamePlay::ClearAll() {
  hpPlayerFill = hpEnemyFill = 1.0f;
  // The running falls are stopped before the bars are filled; a tween left alive would write its
  // next value over the full bar and drain it again.
  hpPlayerTween_.kill();
  hpEnemyTween_.kill();
  if (hpPlayerBar) hpPlayerBar->setFillAmount(1.0f);
  if (hpEnemyBar) hpEnemyBar->setFillAmount(1.0f);
}

// Used by the end sequence and the survival announcement. The screen manager's wait does not
// belong to this object, so the callbacks passed in test their captured reference before using it.
void GamePlay::Delay(double seconds, std::function<void()> action) {
  if (UIManager* ui = sUIManager()) ui->DelayAction(static_cast<float>(seconds), std::move(action));
  else delayAction(static_cast<float>(seconds), std::move(action));
}

// First step of the end sequence: the knock-out image for 2 s, a banner for 2 s, then the result.
// resultsShown rises here and resultsDone at the end of EndResult, so resultsDone < resultsShown
// means that a sequence is still running.
void GamePlay::GameOver(CharacterIDs _WinnerID) {
  ++resultsShown;
  // No pausing from the knock-out to the result; a fight that ended while paused
  // keeps its way back (the next press resumes, and then the lock applies).
  if (btnPause && !pausedHere) btnPause->interactable = false;
  // Kept for ShowResult, which falls back to it for the name when the game has no winner object.
  winnerID = _WinnerID;
  if (SoundManager* sound = sSoundManager()) sound->OnKOSound();
  ++roundShows_;  // a survival round announcement still running stops here
  setShown(txtRound, false);
  setShown(imgKO, true);
  Ref<GamePlay> self(this);
  Delay(kKOTime, [self] {
    if (self) self->EndBanner();
  });
}

void GamePlay::EndBanner() {
  setShown(imgKO, false);
  CGame* game = sGame();
  // Decided by identity with the player's fighter, not by winnerID, which could not separate two
  // fighters sharing an id. No game or no winner counts as a loss.
  const bool playerWon = game && game->mWinner && game->mWinner == game->myCharacter;
  SoundManager* sound = sSoundManager();
  if (playerWon) {
    if (sound) sound->OnYouWinSound();
    setShown(youWin, true);
  } else {
    if (sound) sound->OnYouLoseSound();
    setShown(youLose, true);
  }
  Ref<GamePlay> self(this);
  Delay(kBannerTime, [self] {
    if (self) self->EndResult();
  });
}

void GamePlay::EndResult() {
  // The banner carries the outcome over from EndBanner, so it must be read before the two lines
  // below hide it.
  const bool playerWon = isShown(youWin);
  setShown(youWin, false);
  setShown(youLose, false);
  bool handedOver = false;
  switch (selectedMode()) {
    case Mode::training:
      // The step is recorded before it is tried, here and in the other branches, so lastResultStep
      // names the intended step even when its manager is absent.
      lastResultStep = ResultStep::mainMenu;
      handedOver = loadMainMenuScene(sUIManager());
      break;
    case Mode::tournament:
      if (playerWon) {
        lastResultStep = ResultStep::tournamentWon;
        handedOver = loadMainMenuScene(sUIManager());
        // Back on the tournament screen, the bracket goes on: the final is drawn,
        // or the champion decided.
        if (handedOver) {
          if (TournamentProgress* bracket = TournamentProgress::Find()) bracket->PlayerMatchOver(1);
          else abandon("WorldTournament");
        }
      } else {
        lastResultStep = ResultStep::tournamentLost;
        handedOver = openResultDialog(DialogueID::dialogue_resulttournamentlose);
      }
      break;
    default:  // versus, arcade, survival
      lastResultStep = ResultStep::resultDialog;
      handedOver = openResultDialog(DialogueID::dialogue_resultsinglemode);
      break;
  }
  // Covers both a failed menu load and a dialog that could not be opened, so the fight does not
  // end on a bare screen.
  if (!handedOver) ShowResult(playerWon);
  // Lifts the lock set by GameOver or PauseClick. The counter after it closes the sequence, and
  // PauseClick then no longer locks the button on resuming.
  if (btnPause) btnPause->interactable = true;
  ++resultsDone;
}

namespace {
std::string upperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return text;
}
}  // namespace

// A linear search where the first matching entry wins; a fighter without one is shown by its
// member name.
std::string GamePlay::ShownName(const std::string& memberName) const {
  for (const auto& [id, shown] : displayNames)
    if (id == memberName) return shown;
  return memberName;
}

void GamePlay::ShowResult(bool playerWon) {
  CGame* game = sGame();
  const Character* winner = game ? game->mWinner.get() : nullptr;
  const Character* loser = nullptr;
  // The loser is whichever fighter is not the winner. It stays null without a winner object, and
  // the detail line then falls back to "you lose".
  if (game && winner) loser = winner == game->myCharacter.get() ? game->theirCharacter.get() : game->myCharacter.get();
  const std::string winnerName = ShownName(std::string(enumName(winner ? winner->mID : winnerID)));
  const std::string loserName = loser ? ShownName(std::string(enumName(loser->mID))) : std::string();
  if (txtResult) txtResult->text = upperCase(winnerName) + " WINS";
  if (txtResultDetail) {
    std::string detail = playerWon ? "you beat " + loserName : loserName.empty() ? "you lose" : winnerName + " beat you";
    // In survival the line also tells how far the run went, for example "you lose in round 3".
    if (selectedMode() == Mode::survival && game)
      detail += playerWon ? " - every round won" : " in round " + std::to_string(game->roundSurvival);
    txtResultDetail->text = detail;
  }
  setShown(objResult, true);
}

std::string GamePlay::RoundText(std::int32_t round, std::int32_t rounds) {
  return "ROUND " + std::to_string(round) + " / " + std::to_string(rounds);
}

void GamePlay::SurvivalRoundOver(std::int32_t nextRound, std::int32_t rounds) {
  // No K.O. sound here: choosing its clip draws on the fight's random source, so the
  // run's next fights (and recorded survival runs) would go otherwise.
  const std::int32_t show = ++roundShows_;
  setShown(imgKO, true);
  if (txtRound) txtRound->text = RoundText(nextRound, rounds);
  Ref<GamePlay> self(this);
  Delay(kSurvivalKOTime, [self, show] {
    if (!self || self->roundShows_ != show) return;
    setShown(self->imgKO, false);
    setShown(self->txtRound, true);
    self->Delay(kRoundTime, [self, show] {
      if (self && self->roundShows_ == show) setShown(self->txtRound, false);
    });
  });
}

// --- bars, avatars, counters ---

void GamePlay::MoveBar(const Ref<Image>& bar, Tween& tween, float& shown, float target) {
  target = std::clamp(target, 0.0f, 1.0f);
  // Stored before the widget test, so the intended fill is known even on a screen without this
  // bar.
  shown = target;
  if (!bar) return;
  // Killed before the fill is read and before an immediate rise is written, so the old fall cannot
  // pull the bar back afterwards.
  tween.kill();
  const double duration = BarTweenDuration(bar->fillAmount, target);
  if (duration <= 0.0) {
    bar->setFillAmount(target);
    return;
  }
  Ref<Image> ref = bar;
  tween = tweenFloat([ref] { return ref ? ref->fillAmount : 0.0f; },
                     [ref](float v) {
                       if (ref) ref->setFillAmount(v);
                     },
                     target, duration, bar.get());
}

void GamePlay::UpdateHPBar(Character& _char) {
  const float full = static_cast<float>(_char.information.Hitpoint);
  // A fighter with no maximum gets an empty bar instead of a division by zero. Values outside 0 to
  // 1, such as negative hit points, are clamped in MoveBar.
  const float target = full > 0.0f ? _char.hitpoint / full : 0.0f;
  switch (SideOf(_char)) {
    case Side::player: MoveBar(hpPlayerBar, hpPlayerTween_, hpPlayerFill, target); break;
    case Side::enemy: MoveBar(hpEnemyBar, hpEnemyTween_, hpEnemyFill, target); break;
    case Side::none: break;
  }
}

void GamePlay::UpdatePower() {
  CGame* game = sGame();
  if (!game) return;
  if (game->myCharacter) MoveBar(powerPlayerBar, powerPlayerTween_, powerPlayerFill, kiFill(game->myCharacter.get()));
  if (game->theirCharacter) MoveBar(powerEnemyBar, powerEnemyTween_, powerEnemyFill, kiFill(game->theirCharacter.get()));
}

// Adds one hit to the series of the fighter passed in and restarts its 3 s timer, which Update
// counts down before calling ResetHitCombo. Count and timer are kept even when the text widget is
// missing.
void GamePlay::HitCombos(Character& _char, std::int32_t /*damage*/) {
  const Side side = SideOf(_char);
  if (side == Side::none) return;
  const bool player = side == Side::player;
  Ref<Text>& text = player ? txtHitCharacter : txtHitEnemy;
  std::int32_t& hits = player ? valueHitsCharacter : valueHitsEnemy;
  float& resetTime = player ? timeResetHitCharacter : timeResetHitEnemy;
  Tween& pulse = player ? hitPulseCharacter_ : hitPulseEnemy_;

  // Back to normal size first, so quick hits each grow from 1 to 1.1 and the text does not swell
  // from one pulse to the next.
  if (text) text->transform().setLocalScale(Vec3(1.0f));
  resetTime = kHitSeriesTime;
  hits += 1;
  if (!text) return;
  text->text = HitText(hits);
  text->gameObject().setActive(true);
  pulse.kill();
  Ref<GameObject> obj(&text->gameObject());
  pulse = tweenScale(text->transform(), Vec3(1.1f, 1.1f, 1.0f), 0.1).onComplete([obj] {
    if (obj) tweenScale(obj->transform(), Vec3(1.0f), 0.1);
  });
}

void GamePlay::ResetHitCombo(Character& _char) {
  const Side side = SideOf(_char);
  if (side == Side::none) return;
  const bool player = side == Side::player;
  Ref<Text>& text = player ? txtHitCharacter : txtHitEnemy;
  (player ? hitPulseCharacter_ : hitPulseEnemy_).kill();
  (player ? valueHitsCharacter : valueHitsEnemy) = 0;
  if (!text) return;
  text->text.clear();
  text->gameObject().setActive(false);
  text->transform().setLocalScale(Vec3(1.0f));
}

// Both counters are cleared although only the given fighter's hit-point bar is updated, so a
// series on either side ends here.
void GamePlay::UpdateInformation(Character& _char) {
  if (CGame* game = sGame()) {
    if (game->myCharacter) ResetHitCombo(*game->myCharacter);
    if (game->theirCharacter) ResetHitCombo(*game->theirCharacter);
  }
  UpdateHPBar(_char);
  UpdatePower();
  UpdateAvatar();
}

void GamePlay::UpdateAvatar() {
  UserManager* users = sUserManager();
  auto set = [&](const Ref<Image>& avatar, const Ref<Text>& label, const std::string& name) {
    TexturePtr picture;
    // A picture needs both a name the profile manager knows and an entry in portraits. Otherwise
    // the empty picture is assigned, which removes the previous fighter's portrait.
    if (users && users->GetCharacterAvatar(name))
      for (const auto& [id, texture] : portraits)
        if (id == name) picture = texture;
    if (avatar) avatar->picture = picture;
    if (label) {
      std::string upper = name;
      for (const auto& [id, shown] : displayNames)
        if (id == name) upper = shown;
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      label->text = upper;
    }
  };
  const std::string none;
  set(avatar_player, txtNamePlayer, users ? users->profiles.mPlayerChar : none);
  set(avatar_enemy, txtNameEnemy, users ? users->profiles.mEnemyChar : none);
}

void GamePlay::ShowGamePlayUI(bool status) {
  gamePlayUIShown = status;
  setShown(topBar, status);
  setShown(bottomR, status);
  setShown(bottomL, status);
}

// --- controls ---

namespace {
Character* playerFighter() {
  CGame* game = CSingleTons::sGame();
  return game ? game->myCharacter.get() : nullptr;
}
}  // namespace

void GamePlay::OnPower(bool status) {
  // Only presses are refused while paused. A release still goes through, here and in the four
  // operations below, so a button held when the pause began does not leave its action switched on.
  if (pausedHere && status) return;
  Character* me = playerFighter();
  if (!me) return;
  me->OnChargeMobile(status);
  // Charging shakes the camera on the press only, and not while the fighter is blocking.
  if (status && !me->animationController.isBlocking)
    if (CameraController* camera = sCameraController()) camera->ShakeCamera();
}

void GamePlay::OnUltimate(bool status) {
  if (pausedHere && status) return;
  if (Character* me = playerFighter()) me->OnKiMobile(status);
}

void GamePlay::OnBlock(bool status) {
  if (pausedHere && status) return;
  if (Character* me = playerFighter()) me->OnBlockingMobile(status);
}

void GamePlay::OnFlashCombo(bool status) {
  if (pausedHere && status) return;
  if (Character* me = playerFighter()) me->OnFlashCombo(status);
}

void GamePlay::OnAttack(bool status) {
  if (pausedHere && status) return;
  if (Character* me = playerFighter()) me->OnAttackMobile(status);
}

// --- beam clash ---

void GamePlay::OnPush() {
  setShown(bottomL, false);
  setShown(bottomR, false);
  Character* me = playerFighter();
  if (CameraController* camera = sCameraController()) {
    GameObject* head = me && me->mBeamObj && me->mBeamObj->head ? me->mBeamObj->head.get() : nullptr;
    cameraFocusBeam(*camera, head);
    cameraFollowPush(*camera, true);
  }
  setShown(btnPush, true);
  // The enemy starts pushing only after a full second without a press.
  timePushing = kPushPauseTime;
  isEnemyPush = false;
  if (btnPush) {
    // The listener is added again for each clash, so earlier ones must go first; otherwise one
    // press in the second clash would count twice.
    btnPush->onClick.removeAllListeners();
    Ref<GamePlay> self(this);
    btnPush->onClick.addListener([self] {
      if (self) self->PushPress(true);
    });
  }
}

// One press moves both fighters by opposite amounts, +1 for the player and -1 for the enemy.
// Update applies the reverse in each frame while the enemy pushes, so a press also has to clear
// isEnemyPush and restart the 1 s wait.
void GamePlay::PushPress(bool withSound) {
  if (withSound)
    if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  timePushing = kPushPauseTime;
  isEnemyPush = false;
  CGame* game = sGame();
  if (!game) return;
  if (game->myCharacter) game->myCharacter->SpeedingUltimate(1.0f);
  if (game->theirCharacter) game->theirCharacter->SpeedingUltimate(-1.0f);
}

void GamePlay::OnPushComplete() {
  setShown(bottomL, true);
  setShown(bottomR, true);
  setShown(btnPush, false);
  // Update pulses the button's scale while it is shown, so the clash can end at any point of the
  // pulse and the size has to be put back.
  if (btnPush) btnPush->transform().setLocalScale(Vec3(1.0f));
  if (CameraController* camera = sCameraController()) cameraFollowPush(*camera, false);
  if (CGame* game = sGame()) {
    for (const Ref<Character>& c : {game->myCharacter, game->theirCharacter})
      if (c && c->mBeamObj) c->mBeamObj->speed = kResetBeamSpeed;
  }
  // Needed because the enemy push in Update tests this flag and not whether the button is shown;
  // left true, it would go on after the clash.
  isEnemyPush = false;
}

// --- the W / L shortcut ---

void GamePlay::ShortcutEnd(bool playerWins) {
  CGame* game = sGame();
  // A paused fight takes no fight input, the shortcut included.
  if (!game || pausedHere) return;
  // Listeners are told before the fight ends, while the match is still in the state in which the
  // key was pressed.
  onShortcutEnd.invoke(playerWins);
  const Ref<Character>& loser = playerWins ? game->theirCharacter : game->myCharacter;
  if (loser) game->GameOver(*loser);
}

// --- whose hands ---

void GamePlay::SetPlayerControls(bool on) {
  playerControls_ = on;
  // Touches pass through the whole screen: no button, nor the stick, is pressed.
  CanvasGroup* group = gameObject().getComponent<CanvasGroup>();
  if (!group) group = &gameObject().addComponent<CanvasGroup>();
  group->blocksRaycasts = on;
}

// --- pause ---

void GamePlay::PauseClick() {
  if (SoundManager* sound = sSoundManager()) sound->OnButtonClick();
  // Resuming is tested first, so the second press never reaches the dialog branch.
  if (pausedHere) {
    pausedHere = false;
    Time::setTimeScale(1.0);
    setShown(objPaused, false);
    // A fight that ended during the pause was not locked by GameOver, so the lock is applied now.
    // With resultsShown 1 and resultsDone 0 the result is still to come, and EndResult will free
    // the button.
    if (btnPause && resultsDone < resultsShown) btnPause->interactable = false;
    return;
  }
  Time::setTimeScale(0.0);
  // The pause dialog resumes the fight; while the game has none, this screen shows
  // that it is paused and its next press resumes.
  DialogueManager* dialogs = sDialogueManager();
  // The dialog takes over resuming, so pausedHere stays false and this screen does not restart
  // time itself.
  if (dialogs && dialogs->FindDialogue(DialogueID::dialogue_pause)) {
    dialogs->ShowDialogue(DialogueID::dialogue_pause);
    return;
  }
  abandon("dialogue_pause");
  pausedHere = true;
  setShown(objPaused, true);
}

// --- every frame ---

void GamePlay::Update() {
  const float dt = static_cast<float>(Time::deltaTime());
  Input& input = Input::current();
  CGame* game = sGame();

  // 1. Control panels hide after a while without a touch.
  if (countTouch > 0.0f) {
    // At zero or below, shown panels are hidden and the count then runs on into negative values.
    // Panels shown by other code in that state disappear again at the next Update unless the
    // screen is being touched.
    countTouch -= dt;
  } else if (isShown(bottomR)) {
    countTouch = 0.0f;
    setShown(bottomR, false);
    setShown(bottomL, false);
  } else {
    countTouch -= dt;
  }
  if (input.touchCount() > 0) {
    countTouch = kPanelTime;
    setShown(bottomR, true);
    setShown(bottomL, true);
  }

  // 2. Hardware-keyboard shortcuts.
  if (playerControls_) {
    if (controls.pressed(InputAction::winShortcut, input)) ShortcutEnd(true);
    else if (controls.pressed(InputAction::loseShortcut, input)) ShortcutEnd(false);
    if (controls.pressed(InputAction::push, input)) PushPress(false);
    ReadDesktopControls();
  }

  // 3. Hit counters.
  auto tick = [&](const Ref<Text>& text, float& time, const Ref<Character>& fighter) {
    if (!isShown(text)) return;
    if (time > 0.0f) {
      time -= dt;
    } else {
      // ResetHitCombo hides the text, which is what stops this timer: a hidden counter returns at
      // the top of the lambda.
      if (fighter) ResetHitCombo(*fighter);
      time = 0.0f;
    }
  };
  if (game) {
    tick(txtHitCharacter, timeResetHitCharacter, game->myCharacter);
    tick(txtHitEnemy, timeResetHitEnemy, game->theirCharacter);
  }

  // 4. Push timer.
  if (isShown(btnPush)) {
    if (timePushing > 0.0f) timePushing -= dt;
    else isEnemyPush = true;
    pushPulse_ += dt;
    // The scale swings between 0.93 and 1.07 at 1.6 cycles a second, one swing every 0.625 s. It
    // follows scaled time, so the button holds still while the game is paused.
    const float s = 1.0f + 0.07f * std::sin(pushPulse_ * 2.0f * kPi * 1.6f);
    btnPush->transform().setLocalScale(Vec3(s, s, 1.0f));
  }

  // 5. Enemy push.
  if (isEnemyPush && Time::timeScale() > 0.0 && game) {
    if (game->myCharacter) game->myCharacter->SpeedingUltimate(-1.0f);
    if (game->theirCharacter) game->theirCharacter->SpeedingUltimate(1.0f);
  }

  // The hit-point bars' colour follows their fill.
  if (hpPlayerBar) hpPlayerBar->color = HitPointColor(hpPlayerBar->fillAmount);
  if (hpEnemyBar) hpEnemyBar->color = HitPointColor(hpEnemyBar->fillAmount);
}

// Turns key edges into the same calls the on-screen buttons make. Press and release are tested
// separately, so a tap with both in one frame sends true and then false, and the action is not
// left on.
void GamePlay::ReadDesktopControls() {
  const Input& input = Input::current();
  struct Binding {
    InputAction action;
    void (GamePlay::*op)(bool);
  };
  static constexpr std::array<Binding, 5> kBindings{{
      {InputAction::attack, &GamePlay::OnAttack},
      {InputAction::block, &GamePlay::OnBlock},
      {InputAction::ki, &GamePlay::OnUltimate},
      {InputAction::flash, &GamePlay::OnFlashCombo},
      {InputAction::charge, &GamePlay::OnPower},
  }};
  for (const Binding& b : kBindings) {
    if (controls.pressed(b.action, input)) (this->*b.op)(true);
    if (controls.released(b.action, input)) (this->*b.op)(false);
  }
  // While this screen holds the pause, the key is accepted even if the button is locked, since it
  // is the way to resume. Otherwise the key follows the button, or is allowed when there is none.
  const bool pauseAllowed = pausedHere || !btnPause || btnPause->isInteractable();
  if (controls.pressed(InputAction::pause, input) && pauseAllowed) PauseClick();
}

// Steps the joystick only when it is inactive; an active one steps itself, and calling it here too
// would move the fighter's input twice in one physics step.
void GamePlay::FixedUpdate() {
  if (!playerControls_) return;
  // The joystick steps itself while its panel is shown; hidden, it would stop, and
  // keys and the gamepad with it.
  if (joystick && !joystick->isActiveAndEnabled()) joystick->FixedUpdate();
}

// --- state for tools ---

void GamePlay::describe(StateWriter& out) const {
  out.beginObject("hud");
  out.writeInt("imgReadyIndex", imgReadyIndex);
  out.writeInt("valueHitsCharacter", valueHitsCharacter);
  out.writeInt("valueHitsEnemy", valueHitsEnemy);
  out.writeText("txtHitCharacter", isShown(txtHitCharacter) ? txtHitCharacter->text : "");
  out.writeText("txtHitEnemy", isShown(txtHitEnemy) ? txtHitEnemy->text : "");
  out.writeNumber("timeResetHitCharacter", timeResetHitCharacter);
  out.writeNumber("timeResetHitEnemy", timeResetHitEnemy);
  // The four fill values come from the bars as drawn, not from the members of the same name, so
  // during a fall they lie between the old fill and the target.
  out.writeNumber("hpPlayerFill", hpPlayerBar ? hpPlayerBar->fillAmount : 0.0);
  out.writeNumber("hpEnemyFill", hpEnemyBar ? hpEnemyBar->fillAmount : 0.0);
  out.writeNumber("powerPlayerFill", powerPlayerBar ? powerPlayerBar->fillAmount : 0.0);
  out.writeNumber("powerEnemyFill", powerEnemyBar ? powerEnemyBar->fillAmount : 0.0);
  out.writeBool("panelsShown", isShown(bottomR));
  out.writeNumber("countTouch", countTouch);
  out.writeBool("pushShown", isShown(btnPush));
  out.writeBool("isEnemyPush", isEnemyPush);
  out.writeNumber("timePushing", timePushing);
  out.writeBool("koShown", isShown(imgKO));
  out.writeBool("youWinShown", isShown(youWin));
  out.writeBool("youLoseShown", isShown(youLose));
  out.writeBool("paused", pausedHere);
  out.writeText("winnerID", enumName(winnerID));
  out.writeInt("resultsShown", resultsShown);
  out.writeInt("resultsDone", resultsDone);
  out.writeText("lastResultStep", ResultStepName(lastResultStep));
  out.endObject();

  const CGame* game = sGame();
  if (!game) return;
  out.beginObject("match");
  out.writeBool("gameStarted", game->gameStarted);
  out.writeBool("isGameOver", game->isGameOver);
  out.writeInt("roundSurvival", game->roundSurvival);
  // Compared by identity, so a mirror fight still reports the right side; "other" is a winner that
  // is neither of the two current fighters.
  const char* winner = !game->mWinner                            ? "none"
                       : game->mWinner == game->myCharacter    ? "player"
                       : game->mWinner == game->theirCharacter ? "enemy"
                                                                : "other";
  out.writeText("winner", winner);
  out.writeText("winnerId", game->mWinner ? enumName(game->mWinner->mID) : "noname");
  out.endObject();

  out.beginArray("fighters");
  // The player comes first, but an absent fighter is skipped, so readers should go by "side" and
  // not by position in the array.
  for (const auto& [fighter, side] : {std::pair{game->myCharacter, "player"}, std::pair{game->theirCharacter, "enemy"}}) {
    if (!fighter) continue;
    const Character& c = *fighter;
    const AnimationController& ac = c.animationController;
    out.beginObject("");
    out.writeText("id", enumName(c.mID));
    out.writeText("side", side);
    const Vec3 p = c.transform().position();
    out.beginArray("position");
    out.writeNumber("", p.x);
    out.writeNumber("", p.y);
    out.endArray();
    // A fighter without a rigid body reports zero velocity, and a default impulse below, so the
    // fields are present either way.
    const Vec2 v = c.mRig ? c.mRig->velocity() : Vec2(0.0f);
    out.beginArray("velocity");
    out.writeNumber("", v.x);
    out.writeNumber("", v.y);
    out.endArray();
    const Rigidbody2D::Impulse impulse = c.mRig ? c.mRig->lastImpulse() : Rigidbody2D::Impulse{};
    out.beginObject("lastImpulse");
    out.beginArray("value");
    out.writeNumber("", impulse.value.x);
    out.writeNumber("", impulse.value.y);
    out.endArray();
    out.writeNumber("time", impulse.time);
    out.endObject();
    // A fighter faces its local -x axis.
    out.writeInt("facing", c.transform().right().x > 0.0f ? -1 : 1);
    out.writeNumber("hitpoint", c.hitpoint);
    out.writeInt("current", c.Ki());
    out.beginObject("flags");
    out.writeBool("isAttacking", ac.isAttacking);
    out.writeBool("isBlocking", ac.isBlocking);
    out.writeInt("flying", ac.flying);
    out.writeBool("isPower", ac.isPower);
    out.writeBool("isSkill", ac.isSkill);
    out.writeBool("isUltimate", ac.isUltimate);
    out.writeBool("isHitted", ac.isHitted);
    out.writeBool("isStunned", ac.isStunned);
    out.writeBool("isDie", ac.isDie);
    out.writeBool("isDead", ac.isDead);
    out.writeBool("isFlashCombo", ac.isFlashCombo);
    out.writeBool("isRevive", ac.isRevive);
    out.endObject();
    const Animator* animator = c.mAnimator.get();
    // The name is asked for only when the animator has a state; otherwise the field is written
    // empty.
    out.writeText("state", animator && animator->hasState() ? animator->currentStateName() : "");
    out.endObject();
  }
  out.endArray();
}

}  // namespace tempest
