// Watchers of what happens to fighters: every call of the six control operations
// (as made, before their gates) and every hit that takes hit points. The replay
// recorder and the fight statistics of the simulation listen here; the fight does
// not depend on anyone listening.
//
// Watchers are per engine: a watcher added while an engine is current hears that
// engine's fighters only. They are called synchronously on the engine's thread, in
// the order they were added; a watcher must not add or remove watchers from inside a
// call.
#pragma once

#include <cstdint>

namespace tempest {

class Character;

// The six control operations, and the beam-clash push (SpeedingUltimate, `h` the
// value added to the fighter's beam speed).
enum class ControlOp : std::int32_t { attack = 0, block = 1, charge = 2, ki = 3, flashCombo = 4, flying = 5, push = 6 };

// How a hit that took hit points was delivered: melee hit box or flash-combo blow,
// or a Ki blast or beam contact (told apart by the statistics, not by the fighter).
enum class HitKind : std::int32_t { melee = 0, skill = 1 };

class FighterWatcher {
 public:
  virtual ~FighterWatcher() = default;
  // `status` for the five button operations; `h`, `v` for flying.
  virtual void OnControl(Character& /*fighter*/, ControlOp /*op*/, bool /*status*/, float /*h*/, float /*v*/) {}
  // `victim` loses `damage` hit points (just before they are taken).
  virtual void OnHitTaken(Character& /*victim*/, HitKind /*kind*/, std::int32_t /*damage*/) {}
};

namespace FighterWatch {
void add(FighterWatcher& watcher);
void remove(FighterWatcher& watcher);
bool any();
void control(Character& fighter, ControlOp op, bool status, float h = 0.0f, float v = 0.0f);
void hit(Character& victim, HitKind kind, std::int32_t damage);

// Marks the calls made while it lives as a computer driver's (the AI, the
// autopilot): a recording of the player's controls leaves them out, since the
// driver itself is replayed.
class DriverScope {
 public:
  DriverScope();
  ~DriverScope();
  DriverScope(const DriverScope&) = delete;
  DriverScope& operator=(const DriverScope&) = delete;

 private:
  int* drivers_;  // the nesting count of the engine current when it began
};
bool driving();
}  // namespace FighterWatch

}  // namespace tempest
