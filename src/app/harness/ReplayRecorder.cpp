#include "app/harness/ReplayRecorder.h"

#include <algorithm>
#include <ostream>

#include "app/harness/Replay.h"
#include "app/harness/ReplayPhases.h"
#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "match/CGame.h"
#include "match/GamePlay.h"
#include "modes/SelectFighter.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

class ReplayRecorder : public ComponentOf<ReplayRecorder, CSingleTons>, public FighterWatcher {
 public:
  Replay data;
  std::string path;
  std::ostream* err = nullptr;
  ReplayPhases* phases = nullptr;

  ~ReplayRecorder() override { FighterWatch::remove(*this); }
  void Awake() override { FighterWatch::add(*this); }
  void OnDestroy() override { FighterWatch::remove(*this); }
  // Time scale changes (the pause) are kept at the moment they were made, since
  // what follows in the frame reads the scale: the physics steps run only while it
  // is above 0, and the HUD's enemy push and the AI's releases look at it. A change
  // first seen here, before any other component's physics step or update, was made
  // by a button in the touch delivery at the start of the frame.
  void FixedUpdate() override {
    clock_.fixed();
    NoteTimeScale(ReplayOp::At::begin);
  }
  void Update() override {
    clock_.updateFrame = Time::frameCount();
    NoteTimeScale(ReplayOp::At::begin);
    if (GamePlay* hud = sGamePlay(); hud && hud != heard_.get()) {
      heard_ = hud;
      Ref<ReplayRecorder> self(this);
      hud->onShortcutEnd.addListener([self](bool playerWins) {
        if (self) self->ShortcutEnd(playerWins);
      });
    }
  }
  // W or L, in the HUD's update.
  void ShortcutEnd(bool playerWins) {
    if (clock_.anchor < 0 || written_) return;
    ReplayOp op;
    op.frame = clock_.relative();
    op.at = ReplayOp::At::update;
    op.kind = ReplayOp::Kind::end;
    op.on = playerWins;
    data.ops.push_back(op);
  }
  // After every component's update: a key of the HUD's update (P, Start).
  void Updated() { NoteTimeScale(ReplayOp::At::update); }

  void LateUpdate() override {
    if (clock_.anchor < 0) {
      if (!FightersSpawned()) return;
      clock_.anchor = Time::frameCount();
      Engine::current().random().reseed(data.seed);
      if (const UserManager* users = sUserManager()) data.choices.enemy = users->profiles.mEnemyChar;
      if (data.choices.mode == Mode::survival)
        if (const SelectFighter* select = sSelectFighter()) data.survivalOrder = select->random_List_Survival;
      return;
    }
    NoteTimeScale(ReplayOp::At::late);
    if (!written_ && FightEnded()) {
      data.end = EndNow(clock_.relative(), ReplayStop::decided);
      Write();
    }
  }

  // The run stopped before the fight was decided: asked to quit, or cut short from
  // outside (a frame limit, the end of a script), which the replay repeats.
  void OnApplicationQuit() override {
    if (written_ || clock_.anchor < 0) return;
    data.end = EndNow(clock_.relative(), Engine::current().quitRequested() ? ReplayStop::quit : ReplayStop::cut);
    Write();
  }

  void OnControl(Character& fighter, ControlOp kind, bool status, float h, float v) override {
    const CGame* game = sGame();
    if (clock_.anchor < 0 || !game || &fighter != game->myCharacter.get() || written_) return;
    if (FighterWatch::driving()) return;  // the autopilot: replayed by running it again
    ReplayOp op;
    op.frame = clock_.relative();
    const std::int64_t frame = Time::frameCount();
    if (Engine::current().time().inFixedStep()) {
      op.at = ReplayOp::At::fixed;
      op.step = clock_.stepFrame == frame ? clock_.step : 0;
    } else if (phases && phases->lateFrame == frame) {
      return;  // the fighter's own behaviours
    } else {
      op.at = clock_.updateFrame == frame ? ReplayOp::At::update : ReplayOp::At::begin;
    }
    switch (kind) {
      case ControlOp::attack: op.kind = ReplayOp::Kind::attack; break;
      case ControlOp::block: op.kind = ReplayOp::Kind::block; break;
      case ControlOp::charge: op.kind = ReplayOp::Kind::charge; break;
      case ControlOp::ki: op.kind = ReplayOp::Kind::ki; break;
      case ControlOp::flashCombo: op.kind = ReplayOp::Kind::flashCombo; break;
      case ControlOp::flying: op.kind = ReplayOp::Kind::flying; break;
      case ControlOp::push:
        // The player's press speeds its own beam; the enemy's push slows it.
        if (h <= 0.0f) return;
        op.kind = ReplayOp::Kind::push;
        break;
    }
    op.on = status;
    op.h = h;
    op.v = v;
    data.ops.push_back(op);
  }

 private:
  void NoteTimeScale(ReplayOp::At at) {
    if (clock_.anchor < 0 || written_ || Time::timeScale() == lastScale_) return;
    lastScale_ = Time::timeScale();
    ReplayOp op;
    op.frame = clock_.relative();
    op.at = at;
    op.kind = ReplayOp::Kind::timeScale;
    op.value = lastScale_;
    // Seen after this frame's physics steps, maybe after controls made in them.
    const auto later = std::upper_bound(data.ops.begin(), data.ops.end(), MomentOf(op),
                                        [](const ReplayMoment& m, const ReplayOp& o) { return m < MomentOf(o); });
    data.ops.insert(later, op);
  }
  void Write() {
    written_ = true;
    std::string error;
    if (!SaveReplay(data, path, error)) {
      if (err) *err << "tempest: " << error << std::endl;
      if (phases) phases->recordingFailed = true;
    }
  }
  FrameClock clock_;
  double lastScale_ = 1.0;
  bool written_ = false;
  Ref<GamePlay> heard_;  // the HUD whose shortcut ends are kept
};

}  // namespace

const bool& InstallReplayRecording(Engine& engine, const FightOptions& options, std::optional<Difficulty> autopilot,
                                   const std::string& path, std::ostream& err) {
  ReplayPhases& phases = PhasesOf(engine);
  auto& rec = engine.scenes().keptScene().createObject("ReplayRecorder").addComponent<ReplayRecorder>();
  rec.data.seed = engine.config().seed;
  rec.data.frameTime = engine.config().frameTime;
  rec.data.choices = options;
  rec.data.autopilot = autopilot;
  rec.path = path;
  rec.err = &err;
  rec.phases = &phases;
  Ref<ReplayRecorder> ref(&rec);
  phases.onUpdated = [ref] {
    if (ref) ref->Updated();
  };
  return phases.recordingFailed;
}

}  // namespace tempest
