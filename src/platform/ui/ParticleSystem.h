// A small particle effect drawn in a widget: sparks that leave the centre of the
// rectangle, grow faint and vanish, `rate` a second for `duration` seconds of game
// time, again and again when it loops.
//
// The particles follow from the time alone (each one's direction from its number),
// so the effect is the same on every run and needs no random source. `time()` is the
// effect's time within its current cycle: it drops back to 0 when a looping effect
// starts over, which is how components tied to the effect see that it looped.
// Time is scaled game time: the effect freezes while the game is paused.
#pragma once

#include "platform/ui/Graphic.h"

namespace tempest {

class ParticleSystem : public ComponentOf<ParticleSystem, Graphic> {
 public:
  float duration = 2;      // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  float rate = 12;         // particles a second
  float lifetime = 0.8f;   // seconds each particle lives
  float speed = 0.5f;      // fractions of the rectangle's half size a second
  float size = 10;         // radius at birth, canvas units

  ParticleSystem() { raycastTarget = false; }

  void Play();
  // Stops emitting; the effect's time stays where it is.
  void Stop();
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }
  // Advances the effect by `dtSec` (what Update does with the frame's time).
  void advance(float dtSec);

  void Awake() override;
  void Update() override;
  void drawIn(Painter& painter, const Rect& rect, Color tint) const override;

 private:
  bool playing_ = false;
  float time_ = 0;
};

}  // namespace tempest
