/*
 * Feeds a recorded list of operations into a running fight and compares the final state with the
 * recorded one. Nothing is applied until both fighters exist; that frame becomes the anchor, and
 * the random source is reseeded in it. After that the frame's start, its physics steps, the update
 * and the late update all advance one cursor through the list. The verdict is given once, when the
 * fight is decided or at quit, and copied into the phases system.
 */
#include "app/harness/ReplayPlayer.h"

#include <ostream>
#include <sstream>

#include "app/harness/ReplayPhases.h"
#include "fighter/Character.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

class ReplayPlayer : public ComponentOf<ReplayPlayer, CSingleTons> {
 public:
  Replay data;
  std::ostream* out = nullptr;
  ReplayVerdict* verdictOut = nullptr;  // outlives this component (read after shutdown)
  ReplayVerdict verdict;

  void FixedUpdate() override {
    clock_.fixed();
    ApplyUpTo(ReplayOp::At::fixed, clock_.step);
  }
  void Update() override {
    // The viewer watches: their keys, touches and sticks would make the fight go
    // otherwise. (Before the HUD's update in every frame, whenever the HUD appears.)
    if (GamePlay* hud = sGamePlay(); hud && hud->playerControls()) hud->SetPlayerControls(false);
    ApplyUpTo(ReplayOp::At::update);
  }
  void Begin() { ApplyUpTo(ReplayOp::At::begin); }

  void LateUpdate() override {
    if (clock_.anchor < 0) {
      // The recorded survival order replaces the one just drawn, before the scene starts.
      if (data.choices.mode == Mode::survival && !data.survivalOrder.empty()) {
        if (SelectFighter* select = sSelectFighter()) select->random_List_Survival = data.survivalOrder;
        if (UserManager* users = sUserManager()) users->profiles.mEnemyChar = data.survivalOrder.front();
      }
      if (!FightersSpawned()) return;
      clock_.anchor = Time::frameCount();
      // Reseeding in the anchor frame makes the engine's random draws from here on start from the
      // recorded seed, whatever was drawn while the match was being set up.
      Engine::current().random().reseed(data.seed);
      // relative() is 0 here, so a recording that stopped in its anchor frame is due at once.
      StopWhereTheRecordingStopped();
      return;
    }
    ApplyUpTo(ReplayOp::At::late);
    if (!verdict.ended && FightEnded()) Judge(ReplayStop::decided);
    StopWhereTheRecordingStopped();
  }

  void OnApplicationQuit() override {
    if (verdict.ended || clock_.anchor < 0) return;
    // The quit was this component's own request, so the recorded reason is reported; otherwise a
    // recorded cut would show up as a quit. stopAsked_ is set only when data.end exists.
    if (stopAsked_) Judge(data.end->stop);
    else Judge(Engine::current().quitRequested() ? ReplayStop::quit : ReplayStop::cut);
  }

 private:
  // The cursor only moves forward, so an operation is applied once and in list order. One whose
  // moment has already passed is applied at the next call, not dropped: with next_ at 3 and two
  // operations due, both run and next_ becomes 5.
  void ApplyUpTo(ReplayOp::At at, int step = 0) {
    if (clock_.anchor < 0) return;
    const ReplayMoment now{clock_.relative(), static_cast<int>(at), at == ReplayOp::At::fixed ? step : 0};
    while (next_ < data.ops.size() && MomentOf(data.ops[next_]) <= now) Apply(data.ops[next_++]);
  }

  void Apply(const ReplayOp& op) {
    if (op.kind == ReplayOp::Kind::timeScale) {
      Time::setTimeScale(op.value);
      return;
    }
    if (op.kind == ReplayOp::Kind::push) {
      if (GamePlay* hud = sGamePlay()) hud->PushPress(false);
      return;
    }
    if (op.kind == ReplayOp::Kind::end) {
      if (GamePlay* hud = sGamePlay()) hud->ShortcutEnd(op.on);
      return;
    }
    // The kinds handled above need no fighter; those below are dropped when the player's fighter
    // is gone.
    CGame* game = sGame();
    Character* me = game ? game->myCharacter.get() : nullptr;
    if (!me) return;
    switch (op.kind) {
      case ReplayOp::Kind::attack: me->OnAttackMobile(op.on); break;
      case ReplayOp::Kind::block: me->OnBlockingMobile(op.on); break;
      case ReplayOp::Kind::charge:
        // Through the HUD, as the player's press came: its camera shake draws from
        // the engine's random source, which the enemy's AI shares.
        if (GamePlay* hud = sGamePlay()) hud->OnPower(op.on);
        else me->OnChargeMobile(op.on);
        break;
      case ReplayOp::Kind::ki: me->OnKiMobile(op.on); break;
      case ReplayOp::Kind::flashCombo: me->OnFlashCombo(op.on); break;
      case ReplayOp::Kind::flying: me->OnFlyingMobile(op.h, op.v); break;
      default: break;
    }
  }

  // A recorded run that stopped before the fight was decided is played to the same
  // frame: the game quits at the end of it, and the state is compared there.
  void StopWhereTheRecordingStopped() {
    if (stopAsked_ || verdict.ended || !data.end || data.end->ended || clock_.relative() < data.end->frames) return;
    stopAsked_ = true;
    Engine::current().requestQuit();
  }

  void Judge(ReplayStop stop) {
    // Set for a quit or a cut as well: here it means that judging is done, while ReplayEnd::ended
    // is true only for a decided fight.
    verdict.ended = true;
    const ReplayEnd now = EndNow(clock_.relative(), stop);
    verdict.end = now;
    verdict.matches = data.end && *data.end == now;
    if (verdictOut) *verdictOut = verdict;
    if (!out) return;
    auto describe = [](const ReplayEnd& e) {
      std::ostringstream text;
      if (e.ended) text << e.winner << " won after " << e.frames << " frames";
      else text << "no winner when the run stopped (" << ReplayStopName(e.stop) << ") after " << e.frames << " frames";
      text << ", hit points " << e.hitpointPlayer << " / " << e.hitpointEnemy << ", Ki " << e.kiPlayer << " / "
           << e.kiEnemy;
      return text.str();
    };
    if (verdict.matches) *out << "replay: as recorded: " << describe(now) << std::endl;
    else if (!data.end) *out << "replay: the recording has no end to compare with: " << describe(now) << std::endl;
    else
      *out << "replay: the fight went otherwise than recorded: " << describe(now) << " (recorded: "
           << describe(*data.end) << ")" << std::endl;
  }

  FrameClock clock_;
  std::size_t next_ = 0;
  bool stopAsked_ = false;
};

}  // namespace

const ReplayVerdict& InstallReplayPlayback(Engine& engine, const Replay& replay, std::ostream& out) {
  ReplayPhases& phases = PhasesOf(engine);
  auto& player = engine.scenes().keptScene().createObject("ReplayPlayer").addComponent<ReplayPlayer>();
  player.data = replay;
  player.out = &out;
  // The callback lives in the phases system, so it holds a Ref it can test and does nothing once
  // the component is gone.
  Ref<ReplayPlayer> ref(&player);
  phases.onBegin = [ref] {
    if (ref) ref->Begin();
  };
  player.verdictOut = &phases.verdict;
  return phases.verdict;
}

}  // namespace tempest
