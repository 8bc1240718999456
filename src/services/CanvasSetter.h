// Fits a canvas to wide screens: when made, a screen whose width over height,
// rounded to two decimals, is at least 1.9 (2160×1080 is 2.0) makes the canvas on
// the same object match the height; narrower screens (1920×1080 is 1.78) leave it.
#pragma once

#include "platform/core/Component.h"

namespace tempest {

class CanvasSetter : public ComponentOf<CanvasSetter> {
 public:
  static bool IsWide(int widthPx, int heightPx);
  void Awake() override;
};

// Destroys its own object `time_delay` seconds of game time after it starts.
class DestroyAfterSeconds : public ComponentOf<DestroyAfterSeconds> {
 public:
  float time_delay = 1;  // scene data
  void Start() override;
};

}  // namespace tempest
