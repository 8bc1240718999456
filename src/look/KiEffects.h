// The look of Ki: blasts, their muzzle flash and impact, the beam with its head and
// first-contact explosion, the sparks where two beams clash, and the one-frame
// flash of a knock-out.
//
// All are renderers to put on the objects the fight makes (blast templates, the
// beam template and its head, the clash point, the battle camera); LookBuilders.h
// has one-line builders. Sizes are arena units, times scaled seconds.
#pragma once

#include <array>

#include "look/ContourBatch.h"
#include "look/EffectRenderer.h"
#include "platform/render/Color.h"

namespace tempest::look {

// A Ki blast: white core, a halo in the thrower's colour and a short tapering trail
// behind it. The blast flies along its local −x, so the trail streams to local +x;
// it grows to full length over the first 0.06 s.
class KiBlastLook : public ComponentOf<KiBlastLook, EffectRenderer> {
 public:
  Color color = Color::hex(0xffe35a);
  float radius = 1.4f;  // the core
  float trail = 9.0f;   // trail length at full size

  void draw(Painter& painter) const override;
};

// A quick four-and-four-ray star at the hand that throws, 0.12 s.
class MuzzleFlashLook : public ComponentOf<MuzzleFlashLook, EffectRenderer> {
 public:
  Color color = Color::hex(0xffe35a);
  float size = 3.2f;

  MuzzleFlashLook() { lifetime = 0.12f; }
  void draw(Painter& painter) const override;
};

// An impact: a ring that expands and fades in 0.2 s over a burst of light. With a
// bigger `size` and debris it is the beam's first-contact explosion.
class ImpactLook : public ComponentOf<ImpactLook, EffectRenderer> {
 public:
  Color color = Color::hex(0xffe35a);
  float size = 6.0f;   // the ring's final radius
  int debris = 0;      // sparks flung out

  ImpactLook() { lifetime = 0.2f; }
  void draw(Painter& painter) const override;
};

// The beam's body: a white-hot core inside a wider glow in the owner's colour, from
// `start` to `end` with a slight width flicker and energy twisting along it.
// The ends are world points: read each frame from `from` and `to` when those are
// set (the beam's rear and head objects), else whatever code last put in
// `setPositions`. `inset` shortens the drawn segment at both ends, `headInset` more
// at the head end.
class BeamLook : public ComponentOf<BeamLook, EffectRenderer> {
 public:
  Ref<GameObject> from, to;
  Color color = Color::hex(0xffe35a);
  float width = 3.2f;  // the glow's radius; the core is a third of it
  float inset = 0;
  float headInset = 0;

  void setPositions(Vec3 startWorld, Vec3 endWorld);
  Vec3 startWorld() const;
  Vec3 endWorld() const;
  void draw(Painter& painter) const override;

 private:
  std::array<Vec3, 2> points_{Vec3{0}, Vec3{0}};
  mutable ContourBatch dashes_;  // drawing scratch
};

// The beam's head: a bright sphere with a pulsing rim and turning rays.
class BeamHeadLook : public ComponentOf<BeamHeadLook, EffectRenderer> {
 public:
  Color color = Color::hex(0xffe35a);
  float radius = 3.4f;

  void draw(Painter& painter) const override;
};

// Where two beams meet: a light pulsing between both colours, lightning and sparks
// flung out, re-struck every 0.05 s.
class ClashSparksLook : public ComponentOf<ClashSparksLook, EffectRenderer> {
 public:
  Color colorA = Color::hex(0xffe35a);
  Color colorB = Color::hex(0x8fb0ff);
  float size = 7.0f;

  void draw(Painter& painter) const override;
};

// A white flash over the whole view for the frame after trigger() (and a short
// fade, `fadeFrames`, after it). Put it on the camera object: it covers that
// camera's view. Drawn in the Foreground sorting layer, under the HUD.
class ScreenFlash : public ComponentOf<ScreenFlash, Renderer> {
 public:
  Color color = Color::white();
  int fadeFrames = 0;  // 0: exactly one frame

  ScreenFlash() {
    sortingLayer = "Foreground";
    orderInLayer = 1000;
  }
  void trigger();
  // The flash's opacity in the frame being drawn (0 when none).
  float strength() const;
  void draw(Painter& painter) const override;

 private:
  std::int64_t frame_ = -1000;
};

}  // namespace tempest::look
