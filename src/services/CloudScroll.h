// Two components that animate the material of the renderer on their object (a UI
// image or a world renderer, platform/render/Material.h).
//
// CloudScroll: scrolling clouds. Each frame the "_MainTex" offset becomes (seconds of
// game time since it started × scrollSpeed, 0), so the picture drifts sideways and
// wraps around.
//
// C_ky_matControl: a material float tied to a particle effect on the same object.
// When made it reads the property `prpName` (its start value); each frame the value
// grows by prpValueDynSpd a second while it is at most prpValueMax, and when the
// effect stops playing or starts a new cycle it falls back to the start value.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/ui/ParticleSystem.h"

namespace tempest {

// The material of the image or the renderer on `object`, or nullptr.
Material* MaterialOf(GameObject& object);

class CloudScroll : public ComponentOf<CloudScroll> {
 public:
  float scrollSpeed = 0.1f;  // picture widths a second
  Vec3 startPos{0.0f};       // not used

  void Start() override;
  void Update() override;

 private:
  Material* rend = nullptr;  // found at Start; lives with this object
  double startedAt_ = 0;
};

class C_ky_matControl : public ComponentOf<C_ky_matControl> {
 public:
  std::string prpName = Material::kAlpha;  // scene data
  float prpValue = 0, prpValueBck = 0;
  float prpValueDynSpd = 1;
  float prpValueMax = 1;
  float particleTimeBck = 0;
  bool resetFlg = false;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Material* thisMat = nullptr;  // the renderer's material, found when made
  Ref<ParticleSystem> thisPS;
};

}  // namespace tempest
