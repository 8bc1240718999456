// The script command `set FIGHTER hitpoint N` / `set FIGHTER ki N`, for boundary
// tests: a fighter's hit points or Ki set to N in the running fight.
//
// FIGHTER is `player` or `enemy` (the match's two fighters, told apart by side), or a
// fighter name when exactly one of the two carries it. Hit points take any number; at
// or below 0 the fighter falls as if hit (the fight ends, or refills in training
// after the tutorial). Ki takes a whole number from -1 000 000 to 1 000 000 (costs
// may take it below 0) and is capped at the fighter's MaxPower as a gain would be.
// Both move the HUD's bars at once.
#pragma once

namespace tempest {

class Engine;

void installFighterSetters(Engine& engine);

}  // namespace tempest
