// The fighter animator controller: one asset (fighter_animator.json) shared by every
// fighter.
//
// Why it is shaped as it is:
//  * idle, fly_forward and fly_back loop and follow "flying" (positive: moving
//    toward the side the fighter faces), so movement reads at once.
//  * The attack chain is three short states, 0.25 / 0.25 / 0.35 s, the third a
//    kick: each hand snaps out and, if "isAttacking" still holds when it ends (the
//    player tapped again within the 0.2 s hold), the next follows; the longer kick
//    is the combo's finisher and is followed by the fighter's 0.6 s attack lock.
//  * Death, stun, hit and the flash-combo strike are any-state transitions, in that
//    priority, so they interrupt whatever runs; none fires on a dying fighter. The
//    hit reaction (0.3 s) may restart itself, so each new hit restarts it and the
//    reaction's own exit leaves no stale "hitted" behind; it cannot cut a stun
//    short. The stun (1.2 s) lasts exactly as long as the fighter is stunned.
//  * Block, charge (looping, Ki every frame), the right-then-left blast throws
//    (0.3 s each, alternating while "ki_right" is held) and the ultimate are
//    entered from idle, flying and charging. Block also cuts into attacks and
//    throws: a block always answers at once.
//  * The ultimate charge (1.0 s, the length of the close-up) leads to the release,
//    which loops while "ultimate" stays true (it is rewritten every frame while the
//    beam lives) and returns to idle when the beam ends.
//  * The flash-combo strike (0.4 s) uses the right hand; its final blow lands when
//    it ends.
#pragma once

#include <memory>

namespace tempest {

class AnimatorController;
class Assets;
struct AnimatorControllerLoadResult;

inline constexpr const char* kFighterAnimatorAsset = "fighter_animator.json";

// Reads and checks the asset, with the fighter's state behaviours (ActionStates.h).
AnimatorControllerLoadResult loadFighterAnimator(const Assets& assets);

// The fighter controller of the current engine, read through its assets on first
// use and shared by its fighters. Null (logged once per engine) when the asset is
// missing or bad; fighters then run without animation states.
std::shared_ptr<const AnimatorController> fighterAnimatorController();

}  // namespace tempest
