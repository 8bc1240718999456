// The effects around a fighter: sparks of hits and blocks, the charge aura and its
// ground ring, landing dust, the full-gauge crackle, the movement streak, the stun
// stars and the menu shadow.
//
// Each is a renderer on an object the fighter shows and hides (or a template it
// copies); the look builders (LookBuilders.h) make those objects. Sizes are arena
// units, times scaled seconds from the moment the effect is shown. Effects that
// follow the figure (aura, stars) hold a Ref to its FighterLook and read the posed
// skeleton; without one they centre on their own object.
#pragma once

#include "look/EffectRenderer.h"
#include "look/FighterLook.h"
#include "platform/render/Color.h"

namespace tempest::look {

// A 6–8-ray star where a melee hit lands: white core, hot rim, 0.2 s.
class HitSparkLook : public ComponentOf<HitSparkLook, EffectRenderer> {
 public:
  int rays = 7;
  float size = 4.2f;  // ray length at its longest
  Color core = Color::white();
  Color hot = Color::hex(0xffd23a);
  Color rim = Color::hex(0xff6a1a);

  HitSparkLook() {
    lifetime = 0.2f;
    destroyWhenDone = true;
  }
  void draw(Painter& painter) const override;
};

// A bright arc in front of a blocker (the object's local −x side), 0.2 s.
class BlockSparkLook : public ComponentOf<BlockSparkLook, EffectRenderer> {
 public:
  float radius = 3.5f;
  Color color = Color::hex(0x9fe8ff);

  BlockSparkLook() {
    lifetime = 0.2f;
    destroyWhenDone = true;
  }
  void draw(Painter& painter) const override;
};

// The charge aura: flickering flame-shaped ellipses round the body at ≈ 8 Hz, in the
// fighter's aura colour. One object carries two: the body of the flame behind the
// figure and a faint shimmer with rising sparks in front (`front`).
class ChargeAuraLook : public ComponentOf<ChargeAuraLook, EffectRenderer> {
 public:
  Ref<FighterLook> fighter;
  Color color = Color::hex(0xffe35a);
  bool front = false;
  float flickerHz = 8;

  void draw(Painter& painter) const override;
};

// Under the fighter: while it charges, a flattened pulsing ring with dust specks
// rising; otherwise (the fighter has landed) two puffs of dust, 0.35 s.
class GroundAuraLook : public ComponentOf<GroundAuraLook, EffectRenderer> {
 public:
  Ref<FighterLook> fighter;
  Color color = Color::hex(0xffe35a);
  Color dust = Color::hex(0xd8c8a8);
  // Charging without a fighter to ask (previews).
  bool charging = false;

  void draw(Painter& painter) const override;
  bool showsRing() const;
};

// The full gauge: small lightning crackles round the body in the aura colour,
// re-struck every 0.07 s, and a soft pulse.
class FullGaugeLook : public ComponentOf<FullGaugeLook, EffectRenderer> {
 public:
  Ref<FighterLook> fighter;
  Color color = Color::hex(0xffe35a);

  void draw(Painter& painter) const override;
};

// Speed lines and a wisp of dust trailing behind a moving fighter. The lines point
// away from the way its root moves (measured frame to frame), so the streak reads
// right whichever anchor it was placed at.
class MovementStreakLook : public ComponentOf<MovementStreakLook, EffectRenderer> {
 public:
  Color color = Color::white();
  float length = 9;

  void LateUpdate() override;
  void draw(Painter& painter) const override;
  // -1: the fighter moves toward world −x, +1 toward +x (0 before it has moved).
  float motion() const { return motion_; }

 private:
  Vec3 last_{0};
  bool haveLast_ = false;
  float motion_ = 0;
};

// Three small stars circling over the head of a stunned fighter.
class StunStarsLook : public ComponentOf<StunStarsLook, EffectRenderer> {
 public:
  Ref<FighterLook> fighter;
  Color color = Color::hex(0xfff27a);
  float turnsPerSecond = 0.9f;

  void draw(Painter& painter) const override;
};

// A soft dark ellipse under a fighter (shown in menus, hidden in a fight).
class ShadowLook : public ComponentOf<ShadowLook, EffectRenderer> {
 public:
  Vec2 radii{6, 1.3f};
  float alpha = 0.35f;

  ShadowLook() { sortingLayer = "Default"; }
  void draw(Painter& painter) const override;
};

}  // namespace tempest::look
