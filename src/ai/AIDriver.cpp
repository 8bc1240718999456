#include "ai/AIDriver.h"

#include <string>

#include "fighter/Character.h"
#include "fighter/FighterWatch.h"
#include "fighter/Power.h"
#include "match/CGame.h"
#include "platform/app/Engine.h"
#include "platform/core/StateWriter.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "profile/UserManager.h"

namespace tempest {

namespace {

// The drivers of one engine that block after the other driver's Update.
struct LateBlockerList {
  std::vector<Ref<AIDriver>> drivers;
};

std::vector<Ref<AIDriver>>& LateBlockers() { return Engine::current().state<LateBlockerList>().drivers; }

// The mode of the profile; none without a profile manager.
Mode SelectedMode() {
  const UserManager* users = CSingleTons::sUserManager();
  return users ? users->profiles.mSelectedMode.mode_id : Mode::none;
}

}  // namespace

// --- tables ---

void AIDriver::CreateMatrix(std::vector<int>& lst, std::vector<int>& rates) {
  const std::size_t n = rates.size();
  if (n == 0) {
    Log::warning("AI: no rates to deal a decision table from");
    lst.clear();
    return;
  }
  std::size_t a = 0;
  for (std::size_t i = 0; i < lst.size(); ++i) {
    // Skip exhausted actions; a whole round of them means nothing is left to deal.
    std::size_t skipped = 0;
    while (rates[a] < 0) {
      a = (a + 1) % n;
      if (++skipped >= n) {
        Log::warning("AI: decision table cut to " + std::to_string(i) + " of " + std::to_string(lst.size()) +
                     " entries: the rates are used up");
        lst.resize(i);
        return;
      }
    }
    lst[i] = static_cast<int>(a);
    rates[a] -= 1;
    a = (a + 1) % n;
  }
}

const std::vector<int>* AIDriver::TableFor(Difficulty difficulty) const {
  switch (difficulty) {
    case Difficulty::easy: return &easys;
    case Difficulty::medium: return &mediums;
    case Difficulty::hard: return &hards;
    case Difficulty::hell: return &hells;
    default: return nullptr;
  }
}

void AIDriver::Start() {
  empty = &AIDriver::Empty;
  easyRates.assign(kEasyRates.begin(), kEasyRates.end());
  mediumRates.assign(kMediumRates.begin(), kMediumRates.end());
  hardRates.assign(kHardRates.begin(), kHardRates.end());
  hellRates.assign(kHellRates.begin(), kHellRates.end());
  auto build = [](std::vector<int>& table, std::vector<int>& rates) {
    int length = 0;
    for (int r : rates) length += r;
    table.assign(static_cast<std::size_t>(length > 0 ? length : 0), 0);
    CreateMatrix(table, rates);
  };
  build(easys, easyRates);
  build(mediums, mediumRates);
  build(hards, hardRates);
  build(hells, hellRates);
  actions = {&AIDriver::Attack, &AIDriver::KiCharge, &AIDriver::KiBlast, &AIDriver::FlashCombo, &AIDriver::Ultimate};
  isActive = true;
  EnsurePump();
  if (BlocksAfterOtherDriver()) LateBlockers().emplace_back(this);
}

void AIDriver::OnDestroy() {
  if (!Engine::exists()) return;
  auto& drivers = LateBlockers();
  std::erase_if(drivers, [this](const Ref<AIDriver>& d) { return !d || d.get() == this; });
}

void AIDriver::StartAfresh() {
  stopAllCoroutines();
  timers_.releases.clear();
  timers_.skillReleases.clear();
  timers_.pump = {};
  ClearActivity();
  startingAttack = false;
  latestOfKind_ = {};
  rolls_ = 0;
  chargeBy_ = kiBy_ = 0;
  ++latestAction_;  // nothing started before is the latest any more
  player = nullptr;
  robot = nullptr;
}

void AIDriver::ClearActivity() {
  isHandling = false;
  isAttack = false;
  useKiBlast = false;
  isPower = false;
  useUltimate = false;
  isMoving = false;
  isProcessingForBlocking = false;
}

// --- every frame ---

void AIDriver::Update() {
  // However this frame's steps end, a driver waiting for this one blocks next.
  struct AfterUpdate {
    AIDriver& self;
    ~AfterUpdate() { self.LetOthersBlock(); }
  } after{*this};
  const FighterWatch::DriverScope driver;
  timers_.updatedFrame = Time::frameCount();
  if (!isActive || SelectedMode() == Mode::training) return;
  CGame* game = sGame();
  if (!game || !game->gameStarted || game->isGameOver) return;
  if (timers_.match.get() != game) NewMatch(*game);
  if (!player || !robot) {
    FetchFighters(*game);
    return;
  }
  // A beaten fighter (a survival enemy waiting to be replaced) is played by nobody.
  if (robot->IsBeaten() || player->IsBeaten()) return;
  EnsurePump();
  AICore(*game);
  // An action may have ended the fight (a flash combo's blow lands later, so this
  // is only for safety against a fighter destroyed from inside a call).
  if (!player || !robot) return;
  AttackDrive(*game);
  if (useKiBlast) DoKiBlast();
  // An ultimate whose charge has been cut off, or whose beam is over, is over.
  if (useUltimate && !robot->animationController.isPower && !robot->animationController.isUltimate)
    useUltimate = false;
  UpdateHandling();
  if (!BlocksAfterOtherDriver()) Block(*game);
}

void AIDriver::LetOthersBlock() {
  if (BlocksAfterOtherDriver()) return;
  for (const Ref<AIDriver>& d : LateBlockers())
    // A driver not yet updated this frame blocks after its own steps, in LateUpdate.
    if (d && d.get() != this && d->timers_.updatedFrame == Time::frameCount()) d->BlockAfterOtherDriver();
}

void AIDriver::LateUpdate() {
  if (BlocksAfterOtherDriver()) BlockAfterOtherDriver();
}

bool AIDriver::Playing() const {
  if (!isActive || SelectedMode() == Mode::training) return false;
  const CGame* game = sGame();
  return game && game->gameStarted && !game->isGameOver && timers_.match.get() == game && player && robot &&
         !player->IsBeaten() && !robot->IsBeaten();
}

void AIDriver::BlockAfterOtherDriver() {
  if (timers_.blockedFrame == Time::frameCount() || !isActiveAndEnabled() || !Playing()) return;
  const FighterWatch::DriverScope driver;
  timers_.blockedFrame = Time::frameCount();
  Block(*sGame());
}

void AIDriver::Block(const CGame& game) {
  DoDefenseAttackByHit(game);
  DoDefenseAttackBySkill();
}

void AIDriver::AICore(const CGame& /*game*/) {
  if (isHandling || robot->animationController.isStunned) return;
  if (isAttack || useKiBlast || isMoving || useUltimate || isProcessingForBlocking) return;
  const Action action = DoAction();
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (action && action == actions[i])
      lastDrawn_ = {ActionName(static_cast<int>(i)), Time::time(), Time::frameCount()};
  if (action) (this->*action)();
}

AIDriver::Action AIDriver::DoAction() {
  const CGame* game = sGame();
  if (!game || !game->gameStarted || game->isGameOver || !robot || robot->animationController.isStunned)
    return empty;
  const std::vector<int>* table = TableFor(CurrentDifficulty());
  if (!table || table->empty()) return empty;
  const int i = Rng().range(0, static_cast<int>(table->size()));
  const int index = (*table)[static_cast<std::size_t>(i)];
  if (index < 0 || index >= static_cast<int>(actions.size()) || !actions[static_cast<std::size_t>(index)])
    return empty;
  return actions[static_cast<std::size_t>(index)];
}

const char* AIDriver::ActionName(int index) {
  static constexpr std::array<const char*, 5> kNames{"attack", "charge", "blast", "flashCombo", "ultimate"};
  return index >= 0 && index < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(index)] : "";
}

void AIDriver::describe(StateWriter& out) const {
  out.writeText("difficulty", enumName(CurrentDifficulty()));
  out.writeText("robot", !robot ? "" : robot->gameObject().name());
  out.writeBool("isActive", isActive);
  out.writeBool("playing", Playing());
  out.writeBool("isHandling", isHandling);
  out.writeBool("isAttack", isAttack);
  out.writeBool("startingAttack", startingAttack);
  out.writeBool("useKiBlast", useKiBlast);
  out.writeBool("isPower", isPower);
  out.writeBool("useUltimate", useUltimate);
  out.writeBool("isMoving", isMoving);
  out.beginObject("block");
  out.writeBool("isProcessingForBlocking", isProcessingForBlocking);
  out.writeBool("blocking", robot && robot->animationController.isBlocking);
  out.writeInt("releasesPending", static_cast<std::int64_t>(timers_.releases.size()));
  out.writeInt("skillReleasesPending", static_cast<std::int64_t>(timers_.skillReleases.size()));
  double next = -1.0;
  for (const auto* queue : {&timers_.releases, &timers_.skillReleases})
    if (!queue->empty() && (next < 0.0 || queue->front().due < next)) next = queue->front().due;
  out.writeNumber("nextReleaseAt", next);
  out.endObject();
  out.beginObject("lastAction");
  out.writeText("name", lastDrawn_.name);
  out.writeNumber("time", lastDrawn_.time);
  out.writeInt("frame", lastDrawn_.frame);
  out.endObject();
}

// --- the five actions ---

std::uint64_t AIDriver::Started(Kind kind) {
  ++latestAction_;
  latestOfKind_[static_cast<std::size_t>(kind)] = latestAction_;
  return latestAction_;
}

void AIDriver::Attack() {
  isAttack = true;
  // A new attack approaches first, whatever an earlier one cut short had reached.
  startingAttack = false;
  DoCombo(Kind::attack, &AIDriver::EndAttack);
}

void AIDriver::EndAttack(std::uint64_t action) {
  if (!LatestOfKind(Kind::attack, action)) return;
  isAttack = false;
  startingAttack = false;
}

void AIDriver::KiCharge() {
  if (!robot || robot->Ki() >= robot->information.MaxPower) return;
  isPower = true;
  robot->OnChargeMobile(true);
  DoCombo(Kind::charge, &AIDriver::EndKiCharge);
  chargeBy_ = latestAction_;
}

void AIDriver::EndKiCharge(std::uint64_t action) {
  if (LatestOfKind(Kind::charge, action)) isPower = false;
  if (chargeBy_ == action && robot) robot->OnChargeMobile(false);
}

void AIDriver::KiBlast() {
  if (isPower || !robot) return;
  useKiBlast = true;
  robot->OnKiMobile(true);
  DoCombo(Kind::blast, &AIDriver::EndKiBlast);
  kiBy_ = latestAction_;
}

void AIDriver::EndKiBlast(std::uint64_t action) {
  if (LatestOfKind(Kind::blast, action)) useKiBlast = false;
  if (kiBy_ == action && robot) robot->OnKiMobile(false);
}

void AIDriver::FlashCombo() {
  if (!player || !robot || !player->animationController.isStunned) return;
  robot->OnFlashCombo(true);
  // A flash combo under way is the robot's latest action (it has no wrapper).
  if (robot->animationController.isFlashCombo) Started(Kind::flash);
}

void AIDriver::Ultimate() {
  useUltimate = true;
  DoCombo(Kind::ultimate, &AIDriver::EndUltimate);
  startCoroutine(UltimateRoutine(latestAction_));
}

void AIDriver::EndUltimate(std::uint64_t action) {
  if (LatestOfKind(Kind::ultimate, action)) useUltimate = false;
}

Routine AIDriver::UltimateRoutine(std::uint64_t action) {
  if (robot) {
    const FighterWatch::DriverScope driver;
    robot->OnChargeMobile(true);
    chargeBy_ = action;
  }
  co_await WaitForSeconds(kUltimateChargeTime);
  // Without the Ki the robot goes on charging until a block, hit or stun ends it. A
  // charge that has ended (a hit, a block) or a newer action ends this ultimate.
  const bool stillCharging = robot && action == latestAction_ && robot->animationController.isPower;
  if (stillCharging && robot->Ki() >= Character::kUltimateKi) {
    const FighterWatch::DriverScope driver;
    robot->OnKiMobile(true);
    kiBy_ = action;
  }
}

void AIDriver::DoCombo(Kind kind, End end) { startCoroutine(ComboRoutine(end, Started(kind))); }

Routine AIDriver::ComboRoutine(End end, std::uint64_t action) {
  co_await WaitForSeconds(kActionTime);
  {
    const FighterWatch::DriverScope driver;
    (this->*end)(action);
  }
  if (action == latestAction_) isHandling = false;
}

// --- attack and blast drives ---

void AIDriver::AttackDrive(const CGame& game) {
  if (!isAttack) robot->OnAttackMobile(false);
  else if (startingAttack) robot->OnAttackMobile(true);
  else FaceToAttack(game);
}

void AIDriver::FaceToAttack(const CGame& game) {
  const AnimationController& ac = robot->animationController;
  // A stun drops the attack; a light hit (a blast on the way in) does not.
  if (ac.isStunned) isAttack = false;
  if (game.GetDistanceToEnemy(robot->transform()) < kMeleeRange) {
    startingAttack = true;
    // Arrived: the robot stops here (the last movement input would carry it on past
    // the player).
    robot->OnFlyingMobile(0.0f, 0.0f);
    robot->animationController.flying = 0;
  } else {
    GoToNearMore();
  }
}

void AIDriver::GoToNearMore() {
  const Vec3 r = robot->GetPosition();
  const Vec3 p = player->GetPosition();
  float h = 0.0f;
  if (r.x < p.x - 10.0f) h = 1.0f;
  else if (p.x + 10.0f < r.x) h = -1.0f;
  float v = 0.0f;
  if (p.y > r.y + 2.0f) v = 1.0f;
  else if (p.y < r.y) v = -1.0f;
  robot->OnFlyingMobile(h, v);
}

void AIDriver::DoKiBlast() {
  const bool skill = !player->animationController.isBlocking && robot->Ki() >= Character::kBlastKi;
  // A blocking player drops the blast action (its 3-second end still runs).
  if (player->animationController.isBlocking) useKiBlast = false;
  robot->animationController.isSkill = skill;
}

void AIDriver::UpdateHandling() {
  const AnimationController& ac = robot->animationController;
  isHandling = ac.isAttacking || ac.isSkill || ac.isUltimate || ac.isFlashCombo || ac.isPower || ac.flying != 0 ||
               ac.isBlocking;
}

// --- blocking ---

bool AIDriver::RollBlock() const {
  const int d = static_cast<int>(CurrentDifficulty());
  // A value outside the four rolls like easy.
  const int from = d >= 0 && d <= 3 ? d : 0;
  return Rng().range(from, 4) == 3;
}

void AIDriver::DoDefenseAttackByHit(const CGame& game) {
  const AnimationController& p = player->animationController;
  if (p.isAttacking) {
    if (game.GetDistanceToEnemy(robot->transform()) > kMeleeRange || isProcessingForBlocking || isAttack) return;
    isProcessingForBlocking = true;
    ++rolls_;
    if (RollBlock()) robot->OnBlockingMobile(true);
    DoDefense(kBlockReleaseTime, Release::pendingOnly);
  } else if (!p.isSkill && !p.isUltimate) {
    DoDefense(kBlockReleaseTime, Release::pendingAndBlock);
  }
}

void AIDriver::DoDefenseAttackBySkill() {
  const AnimationController& p = player->animationController;
  if (p.isSkill || p.isUltimate) {
    if (isProcessingForBlocking || isAttack) return;
    isProcessingForBlocking = true;
    ++rolls_;
    if (RollBlock()) robot->OnBlockingMobile(true);
    DoDefense(kBlockReleaseTime, Release::pendingOnly);
  } else if (!p.isAttacking) {
    DoDefense(kSkillBlockReleaseTime, Release::pendingAndBlock);
  }
}

void AIDriver::DoDefense(double time, Release what) {
  auto& queue = time > kBlockReleaseTime ? timers_.skillReleases : timers_.releases;
  queue.push_back({Time::time() + time, Time::frameCount(), what, rolls_});
}

Random& AIDriver::Rng() const { return Engine::current().random(); }

void AIDriver::NewMatch(CGame& game) {
  const bool first = !timers_.match && !player && !robot;
  timers_.match = &game;
  MatchStarted();
  if (first) return;
  StartAfresh();
}

void AIDriver::EnsurePump() {
  if (timers_.pump && Engine::current().routines().isRunning(timers_.pump)) return;
  timers_.pump = startCoroutine(ReleasePump());
}

Routine AIDriver::ReleasePump() {
  for (;;) {
    co_await NextFrame();
    FireDueReleases();
  }
}

void AIDriver::FireDueReleases() {
  // The same test as a seconds wait: a later frame, time running, due reached.
  constexpr double kDueTolerance = 1e-9;
  if (Time::timeScale() <= 0.0) return;
  const FighterWatch::DriverScope driver;
  const double now = Time::time();
  const std::int64_t frame = Time::frameCount();
  for (auto* queue : {&timers_.releases, &timers_.skillReleases}) {
    while (!queue->empty() && queue->front().frame < frame && now + kDueTolerance >= queue->front().due) {
      const Release what = queue->front().what;
      const bool stale = queue->front().roll != rolls_;
      queue->pop_front();
      // A block rolled after this release was scheduled is not its to end.
      if (stale) continue;
      isProcessingForBlocking = false;
      if (what == Release::pendingAndBlock && robot) robot->OnBlockingMobile(false);
    }
  }
}

}  // namespace tempest
