/*
 * Plays one headless fight between computer-driven fighters and sums it up. The FightRun
 * constructor sets up an engine of its own, loads the fight and plays the opening; step then
 * advances one frame at a time while running holds, and result reads the outcome. A FightTally is
 * registered as a watcher from the constructor to the destructor and supplies the hit counts and
 * the kind of knockout. SimulateFight is that whole sequence in one call.
 */
#include "app/harness/FightRunner.h"

#include <string_view>

#include "ai/Autopilot.h"
#include "app/harness/HeadlessFight.h"
#include "content/fight/FightScene.h"
#include "fighter/Beam.h"
#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/animation/Animator.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/storage/MemoryStore.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    // Each step feeds on the previous value, so the order of the bytes counts. The product wraps
    // at 64 bits.
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the raw bytes of the value, so T must be a plain type without padding, or equal values
  // could hash differently.
  template <class T>
  void add(const T& v) {
    bytes(&v, sizeof v);
  }
};

// Numbers go in by their exact bits, so the slightest drift between two fights shows. A missing
// rig or animator is skipped.
void HashFighter(Fnv& f, const Character& c) {
  const Vec3 p = c.GetPosition();
  f.add(p.x);
  f.add(p.y);
  if (c.mRig) {
    const Vec2 v = c.mRig->velocity();
    f.add(v.x);
    f.add(v.y);
  }
  f.add(c.hitpoint);
  f.add(c.Ki());
  const AnimationController& a = c.animationController;
  // The order of the flags is part of the hash; moving or adding one changes the result for the
  // same fight.
  const bool flags[] = {a.isAttacking, a.isBlocking, a.isPower,   a.isSkill,      a.isUltimate, a.isHitted,
                        a.isStunned,   a.isDie,      a.isDead,    a.isFlashCombo, c.isKicking};
  f.bytes(flags, sizeof flags);
  f.add(a.flying);
  if (c.mAnimator) {
    const std::string_view state = c.mAnimator->currentStateName();
    f.bytes(state.data(), state.size());
  }
}

// Counts the hits of a fight and remembers what landed last on each fighter.
class FightTally : public FighterWatcher {
 public:
  // Counted by victim, so result() crosses them over: hits on the enemy are hits by the player.
  std::int32_t hitsOnPlayer = 0, hitsOnEnemy = 0;
  KnockOut lastOnPlayer = KnockOut::none, lastOnEnemy = KnockOut::none;

  void OnHitTaken(Character& victim, HitKind kind, std::int32_t /*damage*/) override {
    const CGame* game = CSingleTons::sGame();
    if (!game) return;
    const bool onPlayer = &victim == game->myCharacter.get();
    const Character* dealer = onPlayer ? game->theirCharacter.get() : game->myCharacter.get();
    KnockOut how = KnockOut::melee;
    if (kind == HitKind::skill) {
      // The hit kind does not tell a beam from a blast, so a skill hit counts as a beam when the
      // dealer's beam object is active at that moment, and as a blast otherwise.
      const bool beamLive = dealer && dealer->mBeamObj && dealer->mBeamObj->gameObject().activeInHierarchy();
      how = beamLive ? KnockOut::beam : KnockOut::blast;
    }
    (onPlayer ? hitsOnPlayer : hitsOnEnemy) += 1;
    (onPlayer ? lastOnPlayer : lastOnEnemy) = how;
  }
};

EngineConfig FightConfig(const SimulatedFight& fight) {
  EngineConfig config;
  config.headless = true;
  config.paced = false;
  config.seed = fight.seed;
  return config;
}

}  // namespace

// Looks up the game through the singletons, so the engine in question must be the current one.
// Gives 0 when there is no game.
std::uint64_t FightStateHash() {
  const CGame* game = CSingleTons::sGame();
  if (!game) return 0;
  Fnv f;
  if (game->myCharacter) HashFighter(f, *game->myCharacter);
  if (game->theirCharacter) HashFighter(f, *game->theirCharacter);
  f.add(game->isGameOver);
  return f.h;
}

struct FightRun::State {
  explicit State(const SimulatedFight& fight) : engine(FightConfig(fight)) {}
  // Declared first, so it is built before the members below and destroyed after them.
  Engine engine;
  FightTally tally;
  Ref<CGame> game;
  bool watching = false;
  std::int64_t limit = 0;  // live frames before a draw
  FightResult result;
};

FightRun::FightRun(const SimulatedFight& fight) : state_(std::make_unique<State>(fight)) {
  Engine& engine = state_->engine;
  const Engine::Scope scope(engine);
  engine.setStore(std::make_unique<MemoryStore>());
  installFightScene(engine);
  // The whole HUD (nothing draws it): it runs the push contest and the end sequence.
  UserManager& users = installFightManagers(engine, true);
  Autopilot& pilot = engine.scenes().keptScene().createObject("Autopilot").addComponent<Autopilot>();
  pilot.difficulty = fight.autopilotDifficulty;
  CGame* game = loadVersusFight(engine, users, enumName(fight.player), enumName(fight.enemy), fight.difficulty);
  // With game left unset, running() is false from the start and result() reports 0 frames.
  if (!game) {
    engine.shutdown();
    return;
  }
  state_->game = game;
  FighterWatch::add(state_->tally);
  state_->watching = true;
  game->Ready();
  // These frames are not counted in result.frames, so neither the reported time nor the draw limit
  // includes the opening. The extra 0.1 s lets the charge finish before the fight is marked as
  // started.
  engine.stepSeconds(Power::kOpeningChargeTime + 0.1);
  game->gameStarted = true;
  // Adding 0.5 rounds to the nearest frame: 10 s at 1/60 s gives 600, where cutting off could give
  // 599.
  state_->limit = static_cast<std::int64_t>(fight.drawAfterSec / engine.config().frameTime + 0.5);
}

FightRun::~FightRun() {
  const Engine::Scope scope(state_->engine);
  // The watch refers to a member of state_, so it must be removed before that state is destroyed.
  if (state_->watching) FighterWatch::remove(state_->tally);
  state_->engine.shutdown();
}

Engine& FightRun::engine() { return state_->engine; }

// Ends on a decided game, on reaching the frame limit, or when the game object is gone.
bool FightRun::running() const {
  const State& s = *state_;
  return s.game && !s.game->isGameOver && s.result.frames < s.limit;
}

void FightRun::step() {
  if (!running()) return;
  state_->engine.step();
  ++state_->result.frames;
}

FightResult FightRun::result() {
  State& s = *state_;
  const Engine::Scope scope(s.engine);
  FightResult& result = s.result;
  result.seconds = static_cast<double>(result.frames) * s.engine.config().frameTime;
  CGame* game = s.game.get();
  if (!game) return result;
  Character* me = game->myCharacter.get();
  Character* them = game->theirCharacter.get();
  // A fight stopped by the frame limit skips this and keeps the default winner and knockout.
  if (game->isGameOver && game->mWinner) {
    result.winner = game->mWinner == game->myCharacter ? Side::player : Side::enemy;
    // The knockout is the kind of hit that last landed on the loser.
    result.knockOut = result.winner == Side::player ? s.tally.lastOnEnemy : s.tally.lastOnPlayer;
  }
  result.hitsByPlayer = s.tally.hitsOnEnemy;
  result.hitsByEnemy = s.tally.hitsOnPlayer;
  if (me) {
    result.hitpointPlayer = me->hitpoint;
    result.kiPlayer = me->Ki();
  }
  if (them) {
    result.hitpointEnemy = them->hitpoint;
    result.kiEnemy = them->Ki();
  }
  result.stateHash = FightStateHash();
  return result;
}

FightResult SimulateFight(const SimulatedFight& fight) {
  FightRun run(fight);
  while (run.running()) run.step();
  return run.result();
}

}  // namespace tempest
