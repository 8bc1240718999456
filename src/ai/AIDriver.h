// The computer's way of playing one fighter (the robot) against the other (the
// player): the decision loop over the difficulty tables and the combat routines.
// AIController plays the match's enemy fighter; Autopilot plays the player's fighter
// with the same logic and tables, the two roles swapped.
//
// Every frame, while the fight is live and the mode is not training:
//   1. decide: when the robot is idle, draw an action from the difficulty's table
//      and start it (attack, Ki charge, Ki blast, flash combo, ultimate);
//   2. attack drive (approach, then press attack) and blast drive;
//   3. busy state (isHandling) from the robot's action flags;
//   4. blocking decisions against melee attacks, then against blasts and ultimates.
// Each started action is closed by a 3-second wrapper (DoCombo). A wrapper ends only
// the action that started it: it clears its action's flag unless a newer action of
// the same kind has set it again, lets go of the charge or the Ki button only if no
// newer action has pressed it since (a new ultimate keeps its charge), and clears
// isHandling only while its action is still the robot's latest. Likewise the
// ultimate's request after its 1 s charge is made only while that ultimate is still
// the robot's latest action and the robot is still charging for it: an interrupted
// ultimate is over (it never turns into blasts), and so is its action: once the
// robot is neither charging nor in its ultimate the action ends and the next one is
// drawn. A new attack approaches first, and only a stun calls an approach off (a
// light hit on the way in, a blast, does not).
//
// Blocking. A robot busy with its own attack (on its way in or pressing) does not
// roll to block: every successful roll would drop that attack, and at hell, where
// every roll succeeds, the robot would never hit back. Releases are independent
// timers (DoDefense), two for every frame in which the player does nothing, and none
// cancels another; but a release ends only the block decision that stood when it was
// scheduled: a block rolled after it is not its to end (else a quiet frame's release
// drops each new block in the frame it is raised, mid-attack).
//
// While either fighter lies beaten (a survival enemy waiting for the next one) the
// driver does nothing; StartAfresh (the next enemy has arrived) drops every running
// action, routine and pending release and takes up the fighters again.
//
// The robot is driven only through its six control operations, plus two direct
// writes: its isSkill flag while firing blasts, and flying = 0 on reaching attack
// range, where it also stops (a centred move: the last approach input would carry it
// on past the player). Randomness comes from the engine's seeded source; all waits
// are on scaled game time, so a paused game holds them.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "fighter/Character.h"
#include "foundation/CSingleTons.h"
#include "match/CGame.h"
#include "platform/os/Random.h"
#include "platform/core/Routine.h"

namespace tempest {

class AIDriver : public CSingleTons {
 public:
  using Action = void (AIDriver::*)();

  // --- fields ---
  bool isActive = false;
  bool isHandling = false;
  Ref<Character> player;  // the fighter played against
  Ref<Character> robot;   // the fighter this driver plays
  // In this order: 0 attack, 1 Ki charge, 2 Ki blast, 3 flash combo, 4 ultimate.
  std::array<Action, 5> actions{};
  // Rates per action, in the order of `actions`; consumed while the tables are built.
  std::vector<int> easyRates;
  std::vector<int> mediumRates;
  std::vector<int> hardRates;
  std::vector<int> hellRates;
  // Decision tables: action indices, one drawn uniformly.
  std::vector<int> easys;
  std::vector<int> mediums;
  std::vector<int> hards;
  std::vector<int> hells;
  bool isAttack = false;
  bool startingAttack = false;
  bool useKiBlast = false;
  bool isPower = false;
  bool useUltimate = false;
  bool isMoving = false;  // never set by a behaviour; tested and cleared with the others
  bool isProcessingForBlocking = false;
  Action empty = nullptr;

  static constexpr std::array<int, 5> kEasyRates{3, 5, 15, 1, 1};
  static constexpr std::array<int, 5> kMediumRates{6, 5, 5, 3, 1};
  static constexpr std::array<int, 5> kHardRates{20, 5, 5, 10, 1};
  static constexpr std::array<int, 5> kHellRates{30, 5, 10, 10, 10};
  static constexpr float kMeleeRange = 20.0f;
  static constexpr double kActionTime = 3.0;          // every action's wrapper
  static constexpr double kUltimateChargeTime = 1.0;  // charge before the ultimate request
  static constexpr double kBlockReleaseTime = 1.0;    // after a quiet frame (melee), after a roll
  static constexpr double kSkillBlockReleaseTime = 3.0;

  // Fills `lst` (its size is the table length) by dealing action indices in
  // rotation; an action is skipped once its remaining count is negative, so rate r
  // deals up to r + 1 entries. Rates that can deal nothing more (all negative, or
  // none) are logged and leave `lst` cut to the entries dealt so far.
  static void CreateMatrix(std::vector<int>& lst, std::vector<int>& rates);
  // The table of `difficulty`, or null for a value other than the four.
  const std::vector<int>* TableFor(Difficulty difficulty) const;

  // The action to run now: `empty` when the fight is not live, the robot is
  // stunned or the difficulty is none of the four.
  Action DoAction();
  // Clears the seven activity flags (a new survival enemy).
  void ClearActivity();
  // A new enemy has arrived: the running actions, their wrappers and routines, the
  // pending block releases and the flags are dropped, and the fighters are fetched
  // again on the next frame.
  void StartAfresh();

  void Start() override;
  void Update() override;
  // The blocking steps of a driver that blocks after the other driver (see
  // BlocksAfterOtherDriver), when no other driver ran this frame.
  void LateUpdate() override;
  void OnDestroy() override;

  // --- the five actions and the no-op ---
  void Attack();
  void KiCharge();
  void KiBlast();
  void FlashCombo();
  void Ultimate();
  void Empty() {}

  // Release timers scheduled and not yet fired (for tests and benchmarks).
  std::size_t pendingReleases() const { return timers_.releases.size() + timers_.skillReleases.size(); }

  // The last action drawn (not the no-op), and when: scaled game time and frame;
  // empty name and -1 before the first.
  struct Drawn {
    const char* name = "";
    double time = -1.0;
    std::int64_t frame = -1;
  };
  const Drawn& lastDrawn() const { return lastDrawn_; }
  static const char* ActionName(int index);

  // The flags, the busy state, the pending block decision and releases, the last
  // action drawn and whom it plays.
  void describe(StateWriter& out) const override;

 protected:
  AIDriver() = default;

  // Which fighters are which: fills `player` and `robot` from the match.
  virtual void FetchFighters(const CGame& game) = 0;
  // The difficulty this driver plays at.
  virtual Difficulty CurrentDifficulty() const = 0;
  // Where its random draws come from: the engine's source unless a driver keeps
  // its own (the autopilot, so that playing the player's side leaves the game's
  // own draws as they would be with a human player).
  virtual Random& Rng() const;
  // Called when a match is taken up (the first one too).
  virtual void MatchStarted() {}
  // A driver whose Update runs before the other fighter's driver in the frame
  // would judge that fighter's controls as they stood before its driver pressed
  // them this frame (a press renewed every frame shows as a one-frame gap). Such a
  // driver makes its blocking decisions right after the other driver's Update,
  // before the fighters update, so that both judge the other's controls at the same
  // point of the frame. With no other driver updating, it blocks in LateUpdate.
  virtual bool BlocksAfterOtherDriver() const { return false; }
  // Whether the driver plays now: active, not in training, the fight live, and both
  // fighters of the match being played known.
  bool Playing() const;

 private:
  enum class Release : std::uint8_t { pendingOnly, pendingAndBlock };
  struct PendingRelease {
    double due;
    std::int64_t frame;  // scheduled in this frame: never fires in it
    Release what;
    std::uint64_t roll;  // the block roll standing when it was scheduled
  };

  void AICore(const CGame& game);
  void AttackDrive(const CGame& game);
  void FaceToAttack(const CGame& game);
  void GoToNearMore();
  void DoKiBlast();
  void UpdateHandling();
  // Both blocking decisions, in order.
  void Block(const CGame& game);
  // The blocking steps of a driver that blocks after the other one, once a frame.
  void BlockAfterOtherDriver();
  // Lets every driver that blocks after the other one block now.
  void LetOthersBlock();
  void DoDefenseAttackByHit(const CGame& game);
  void DoDefenseAttackBySkill();
  bool RollBlock() const;

  // The five actions, by their index in `actions`.
  enum class Kind : std::uint8_t { attack, charge, blast, flash, ultimate };
  using End = void (AIDriver::*)(std::uint64_t action);
  // Notes that an action of `kind` has started (it is now the robot's latest action).
  std::uint64_t Started(Kind kind);
  // Runs `end` for the action 3 s after it started, then clears isHandling if it is
  // still the robot's latest action.
  void DoCombo(Kind kind, End end);
  Routine ComboRoutine(End end, std::uint64_t action);
  // Each ends `action` (the number Started gave it): its flag, unless a newer action
  // of its kind holds it, and the controls it pressed, unless a newer action holds them.
  void EndAttack(std::uint64_t action);
  void EndKiCharge(std::uint64_t action);
  void EndKiBlast(std::uint64_t action);
  void EndUltimate(std::uint64_t action);
  bool LatestOfKind(Kind kind, std::uint64_t action) const {
    return latestOfKind_[static_cast<std::size_t>(kind)] == action;
  }
  Routine UltimateRoutine(std::uint64_t serial);
  // Schedules a blocking release `time` seconds from now.
  void DoDefense(double time, Release what);
  // Fires the due releases once per frame, in the routine phase like any wait.
  Routine ReleasePump();
  void FireDueReleases();
  void EnsurePump();
  // A driver that outlives its fight scene starts afresh in the next match.
  void NewMatch(CGame& game);

  // Engine state, never copied with the component: two FIFO queues (1 s and 3 s
  // releases, each ordered by due time) and the routine that fires them.
  struct Timers {
    std::deque<PendingRelease> releases;
    std::deque<PendingRelease> skillReleases;
    RoutineHandle pump;
    Ref<CGame> match;  // the match being played
    std::int64_t updatedFrame = -1;  // the last frame Update ran in
    std::int64_t blockedFrame = -1;  // the last frame the blocking steps ran in
    Timers() = default;
    Timers(const Timers&) {}
    Timers& operator=(const Timers&) { return *this; }
  };
  Timers timers_;
  // The robot's latest action (counted from 1; 0 before any) and, per kind, the
  // latest action of that kind.
  std::uint64_t latestAction_ = 0;
  std::array<std::uint64_t, 5> latestOfKind_{};
  // The action that last pressed the robot's charge and its Ki button.
  std::uint64_t chargeBy_ = 0;
  std::uint64_t kiBy_ = 0;
  // Block rolls so far: a release scheduled before the latest roll is stale.
  std::uint64_t rolls_ = 0;
  Drawn lastDrawn_;
};

}  // namespace tempest
