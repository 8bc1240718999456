// A fighter's Ki gauge, its charging visuals and sounds, and the opening charge.
//
// Ki is a whole number. Gains (charging, landing light hits) stop at MaxPower and
// show the full-gauge effect; costs (blasts 10, ultimate 50, flash combo 50) have no
// floor, so two 50-costs after one 50 check leave it negative. Every change redraws
// both HUD gauges.
//
// Sounds. The charging loop and the one-shot charge start play on two sound objects
// of their own, named after the fighter and registered with the match so that a
// replaced survival enemy takes them along. What is playing is kept here
// (chargingLoopPlaying, startChargePlays) until the audio module plays the clips.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/CSingleTons.h"

namespace tempest {

class Character;

class Power : public ComponentOf<Power, CSingleTons> {
 public:
  // --- fields in declaration order ---
  Ref<Character> character;          // found at start
  std::int32_t current = 0;          // Ki
  Ref<GameObject> ki_fx;             // the charging aura
  Ref<GameObject> ki_ground_fx;      // ground aura and landing dust (a child)
  Ref<GameObject> maxPower_fx;       // shown while the gauge is full
  Ref<GameObject> ausCharging;       // sound object of the charging loop (made at start)
  Ref<GameObject> ausStartCharge;    // sound object of the charge start (made at start)
  std::string powerLoopClip = "charge_loop";
  std::string startChargeClip = "charge_start";
  Vec3 ki_ground_spawn_pos{0.0f};    // world position the ground aura stays at while not charging
  Vec3 ki_ground_default_pos{0.0f};  // its local position under the fighter, read at start
  RoutineHandle KiGroundFXCor;

  // --- sound state ---
  bool chargingLoopPlaying = false;
  std::int32_t startChargePlays = 0;

  // The fresh gauge (100) from activation on; Start applies the Ki booster.
  void Awake() override;
  void Start() override;
  void Update() override;

  void Charge();
  void IncreaseByHit(std::int32_t damage);
  void Reduce(std::int32_t value);
  // The 2 s opening charge of the ready sequence.
  void Ready();
  // Silences both sounds.
  void OnReset();
  void PowerSound(bool status);
  void KiPowerFX(bool status);
  void HitGroundFX();

  static constexpr std::int32_t kStartKi = 100;
  static constexpr double kOpeningChargeTime = 2.0;
  static constexpr double kLandingDustTime = 0.2;

 private:
  void Gain(std::int32_t amount);
  Ref<GameObject> MakeSoundObject(const std::string& suffix);
};

}  // namespace tempest
